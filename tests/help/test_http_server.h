#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace quorvel::test {

// A small HTTP server on 127.0.0.1 for the browser tests. Each known path
// answers a page whose title names it; "/slow" never answers, so a load of
// it stays busy until it is stopped; anything else is 404.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    explicit TestHttpServer(QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TestHttpServer)

    bool start();
    QUrl url(const QString &path) const;
    QStringList requestedPaths() const { return requested; }
    // Drops the connections that "/slow" holds open.
    void dropHeldConnections();

    // Page titles, by path.
    static QString titleFor(const QString &path);

private:
    void acceptConnection();
    void answer(QTcpSocket *socket);

    QTcpServer server;
    QStringList requested;
    QList<QPointer<QTcpSocket>> held;
};

} // namespace quorvel::test
