// Names in the tool's messages as a terminal gets them: plain names as they
// are, the others quoted as coreutils quotes them, judged in the locale.
#include "cli/terminal_quoting.h"

#include <QtTest>

#include <clocale>
#include <string>

class CliQuotingTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void quoted_data();
    void quoted();
};

void CliQuotingTest::cleanup()
{
    std::setlocale(LC_CTYPE, "C");
}

void CliQuotingTest::quoted_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("shown");

    const QByteArray utf8 = "C.UTF-8";
    QTest::newRow("plain, spaces and all") << utf8 << QByteArray("my notes (1).txt")
                                           << QByteArray("my notes (1).txt");
    QTest::newRow("title and clear screen")
        << utf8 << QByteArray("\x1b]0;TITLE\a\x1b[2Jmissing.txt")
        << QByteArray("''$'\\033'']0;TITLE'$'\\a\\033''[2Jmissing.txt'");
    QTest::newRow("carriage return") << utf8 << QByteArray("a\rb.txt") << QByteArray("'a'$'\\r''b.txt'");
    QTest::newRow("line feed at the end") << utf8 << QByteArray("a\n") << QByteArray("'a'$'\\n'");
    QTest::newRow("tab and DEL") << utf8 << QByteArray("\t\x7f") << QByteArray("''$'\\t\\177'");
    // coreutils 9.1 puts an empty '' before this one, and for "\033a'\033"
    // writes '\033' inside plain quotes, which names another file; the form
    // here is the one it gives wherever its result is right.
    QTest::newRow("a quote before an escape")
        << utf8 << QByteArray("it's\x1b") << QByteArray("'it'\\''s'$'\\033'");
    QTest::newRow("a quote right after an escape")
        << utf8 << QByteArray("\x1b'x") << QByteArray("''$'\\033'\\''x'");
    QTest::newRow("Latin-1 in UTF-8") << utf8 << QByteArray("caf\xe9.txt")
                                      << QByteArray("'caf'$'\\351''.txt'");
    QTest::newRow("UTF-8 in UTF-8") << utf8 << QByteArray("caf\xc3\xa9.txt")
                                    << QByteArray("caf\xc3\xa9.txt");
    QTest::newRow("cut-off UTF-8") << utf8 << QByteArray("x\xc3") << QByteArray("'x'$'\\303'");
    QTest::newRow("C1 control in UTF-8") << utf8 << QByteArray("\xc2\x9b" "2J")
                                         << QByteArray("''$'\\302\\233''2J'");
    QTest::newRow("UTF-8 in the C locale") << QByteArray("C") << QByteArray("caf\xc3\xa9")
                                           << QByteArray("'caf'$'\\303\\251'");
    QTest::newRow("plain in the C locale") << QByteArray("C") << QByteArray("a-b_c.txt")
                                           << QByteArray("a-b_c.txt");
}

void CliQuotingTest::quoted()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);
    QVERIFY2(std::setlocale(LC_CTYPE, locale.constData()) != nullptr, locale.constData());
    QCOMPARE(QByteArray::fromStdString(quorvel::QuotedForTerminal(name.toStdString())), shown);
}

QTEST_GUILESS_MAIN(CliQuotingTest)
#include "cli_quoting_test.moc"
