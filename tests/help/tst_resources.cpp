// The pictures and texts the help windows ship with, and the support page
// that the build puts beside the program.
#include "help/author.h"
#include "help/program_icon.h"
#include "merge/base/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void disclaimerHasItsStructure();
    void toolbarPictures_data();
    void toolbarPictures();
    void programIconHasBothSizes();
    void supportPageSitsBesideTheProgram();
    void supportPageExplainsEveryMessage_data();
    void supportPageExplainsEveryMessage();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QString supportPage()
{
    return QString::fromUtf8(
        readAll(QCoreApplication::applicationDirPath() + QStringLiteral("/techsupport.htm")));
}

} // namespace

void TestResources::disclaimerHasItsStructure()
{
    const QByteArray text = readAll(QStringLiteral(":/quorvel/about_disclaimer.txt"));
    QVERIFY2(text.size() > 3800 && text.size() < 4200, QByteArray::number(text.size()));
    // Every line ends with CR LF, and the text ends with exactly one line end.
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QCOMPARE(text.count('\r'), text.count("\r\n"));
    QVERIFY(text.endsWith("\r\n") && !text.endsWith("\r\n\r\n"));

    const QList<QByteArray> paragraphs = text.chopped(2).split('\n');
    QList<QByteArray> kept;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QByteArray line = paragraphs.at(i).chopped(paragraphs.at(i).endsWith('\r') ? 1 : 0);
        // Paragraphs alternate with single empty lines.
        QCOMPARE(line.isEmpty(), i % 2 == 1);
        if (!line.isEmpty())
            kept.append(line);
    }
    const QList<QByteArray> numbers = {"1.", "1.1", "1.2", "1.3", "1.4", "2.",
                                       "2.1", "2.2", "2.3", "3.", "3.1"};
    QCOMPARE(kept.size(), numbers.size());
    QCOMPARE(kept.at(0), QByteArray("1. Disclaimer of Warranties "));
    QCOMPARE(kept.at(5), QByteArray("2. Limitation of Liability"));
    QCOMPARE(kept.at(9), QByteArray("3. Third Party Software"));
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QVERIFY2(kept.at(i).startsWith(numbers.at(i) + ' '), kept.at(i).left(20));
        if (numbers.at(i).size() == 3) {
            // Clauses are in capitals; only their item numbers (i) to (v) are not.
            const QString clause = QString::fromLatin1(kept.at(i))
                                       .remove(QRegularExpression(QStringLiteral("\\((i|ii|iii|iv|v)\\)")));
            QVERIFY2(clause == clause.toUpper(), kept.at(i).left(20));
        }
    }
    QVERIFY(kept.at(2).contains("(v)") && kept.at(6).contains("(v)"));
}

void TestResources::toolbarPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"back", "forward", "stop", "refresh", "home", "search"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestResources::toolbarPictures()
{
    QFETCH(QString, name);
    const QImage picture(QStringLiteral(":/quorvel/toolbar/%1.png").arg(name));
    QCOMPARE(picture.size(), QSize(24, 24));
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QVERIFY(picture.colorCount() <= 20);
    // Drawn on the mask colour: the corners are background, the middle is not.
    const QRgb mask = qRgb(192, 192, 192);
    for (const QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23)})
        QCOMPARE(picture.pixel(corner), mask);
    QVERIFY(picture.pixel(12, 12) != mask);
}

void TestResources::programIconHasBothSizes()
{
    const QIcon icon = quorvel::ProgramIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    const QImage large(QStringLiteral(":/quorvel/quorvel-32.png"));
    // A cyan title bar over a white window body.
    QCOMPARE(large.pixelColor(16, 6), QColor(Qt::cyan));
    QCOMPARE(large.pixelColor(16, 18), QColor(Qt::white));
}

void TestResources::supportPageSitsBesideTheProgram()
{
    const QString page = supportPage();
    QVERIFY(page.contains(QLatin1String("<title>Quorvel Tech Support</title>")));
    QVERIFY(page.contains(QLatin1String(quorvel::help::kAuthorName)));
    QVERIFY(page.contains(QLatin1String("mailto:") + quorvel::help::kAuthorEmail));
    // Offline: the page loads nothing from elsewhere.
    QVERIFY(!page.contains(QRegularExpression(QStringLiteral("(src|href)=\"(https?:)?//"))));
}

void TestResources::supportPageExplainsEveryMessage_data()
{
    QTest::addColumn<QString>("message");
    for (const char *message : quorvel::kReportedMessages)
        QTest::newRow(message) << QString::fromLatin1(message);
}

// Each message has a row of its own: a whole message fills its cell, and
// one that goes on with a path or a reason is followed by its placeholder.
void TestResources::supportPageExplainsEveryMessage()
{
    QFETCH(QString, message);
    const QString cell = message.endsWith(QLatin1Char(' ')) ? message + QStringLiteral("<i>")
                                                            : message + QStringLiteral("</td>");
    QVERIFY(supportPage().contains(QStringLiteral("<tr><td>") + cell));
}

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
