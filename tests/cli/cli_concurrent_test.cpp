// Two to four quorvel-merge processes started together in one directory,
// round after round: each must create its own new output, none may
// overwrite or cut another's, and every output must hold all of its bytes.
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

class CliConcurrentTest : public QObject {
    Q_OBJECT

private slots:
    void mergesStartedTogether();
};

void CliConcurrentTest::mergesStartedTogether()
{
    constexpr int kRounds = 30;
    QTemporaryDir dir;
    // Larger than one write block, so outputs are written in several steps.
    const QByteArray first = QByteArray("first file line\n").repeated(20000);
    const QByteArray second = QByteArray("second\r\n").repeated(5000);
    quorvel::test::WriteFile(dir.filePath("first.txt"), first);
    quorvel::test::WriteFile(dir.filePath("second.txt"), second);
    QByteArray expected = first;
    expected.replace("\n", "\r\n");
    expected += second;

    QSet<QString> reported;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < 2 + round % 3; ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(QStringLiteral(QUORVEL_MERGE_PATH),
                                    {"--directory", dir.path(), "first.txt", "second.txt"});
        }
        for (const auto &process : processes) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
            const QString out = QString::fromUtf8(process->readAllStandardOutput());
            const QString prefix = "All selected text files have been merged to " + dir.path() + "/";
            QVERIFY2(out.startsWith(prefix), qPrintable(out));
            const QString name = out.mid(prefix.size()).chopped(1);
            QVERIFY2(!reported.contains(name), qPrintable(name + " reported twice"));
            reported.insert(name);
        }
    }

    QStringList outputs = QDir(dir.path()).entryList({"merged file*.txt"}, QDir::Files);
    QCOMPARE(outputs.size(), reported.size());
    QCOMPARE(QSet<QString>(outputs.begin(), outputs.end()), reported);
    for (int number = 0; number < outputs.size(); ++number) {
        // Every number used once, lowest first: no gap, no name taken twice.
        QFile file(dir.filePath(QStringLiteral("merged file%1.txt").arg(number)));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY2(file.readAll() == expected, qPrintable(file.fileName() + " is not complete"));
    }
}

QTEST_GUILESS_MAIN(CliConcurrentTest)
#include "cli_concurrent_test.moc"
