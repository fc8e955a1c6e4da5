/*
 * Answers browser requests on a loopback port from the event loop of the thread that owns it. Each
 * accepted socket feeds its request line to answer(), which logs the path, then either replies and
 * closes or parks the socket in the held list. url() is meaningful only after start() has
 * succeeded, since the port is chosen then.
 */
#include "test_http_server.h"

namespace quorvel::test {

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &TestHttpServer::acceptConnection);
}

bool TestHttpServer::start()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
}

QString TestHttpServer::titleFor(const QString &path)
{
    // Matches are exact, so "/search?q=a" gets an empty title, which answer() turns into a 404.
    if (path == QLatin1String("/served"))
        return QStringLiteral("Served Page");
    if (path == QLatin1String("/home"))
        return QStringLiteral("Home Page");
    if (path == QLatin1String("/search"))
        return QStringLiteral("Search Page");
    return {};
}

void TestHttpServer::dropHeldConnections()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(held)) {
        // A client that hung up first has had its socket deleted, leaving a null entry here.
        if (socket)
            socket->abort();
    }
    held.clear();
}

void TestHttpServer::acceptConnection()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    }
}

void TestHttpServer::answer(QTcpSocket *socket)
{
    // The request line is enough; the test pages take no body.
    if (!socket->canReadLine())
        return;
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    socket->readAll();
    // "GET /home HTTP/1.1" splits into three parts, and part 1 is "/home".
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requested.append(path);

    if (path == QLatin1String("/slow")) {
        held.append(socket);
        return;
    }
    const QString title = titleFor(path);
    const QByteArray status = title.isEmpty() ? "404 Not Found" : "200 OK";
    const QByteArray body = QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head>"
                                           "<body><p>%1</p></body></html>")
                                .arg(title.isEmpty() ? QStringLiteral("Not Found") : title)
                                .toUtf8();
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\n"
                  "Content-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending reply is written; abort() would discard it.
    socket->disconnectFromHost();
}

} // namespace quorvel::test
