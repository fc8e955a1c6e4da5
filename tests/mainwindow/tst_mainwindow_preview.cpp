// The preview of the merged text: F8 or the file list's menu opens it,
// Escape closes it; it follows marks and options, shows the merge's own
// count and read messages in place of the text, names each line's file
// plainly, is the text the merge then writes, and goes without harm while
// it is still being made.
#include "controls/directory_listing.h"
#include "controls/named_lines_view.h"
#include "controls/visible_name.h"
#include "main_window_test.h"
#include "mainwindow/frm_preview.h"
#include "mainwindow/window_preview.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/skip_report.h"
#include "support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace quorvel::test;

namespace {

// Generous bounds: the preview follows within a blink, but a loaded
// machine must not fail the test.
constexpr int kFollowTimeoutMs = 10000;

} // namespace

class TestMainWindowPreview : public MainWindowTest {
    Q_OBJECT

private slots:
    void opensWithF8AndClosesWithEscape();
    void opensFromTheFileListMenu();
    void followsMarksAndOptions();
    void isWhatTheMergeWrites();
    void namesEachLinesFilePlainly_data();
    void namesEachLinesFilePlainly();
    void goesWhileBeingMade();

private:
    quorvel::frmPreview *preview() const
    {
        return m_window->findChild<quorvel::frmPreview *>(QStringLiteral("frmPreview"));
    }
    quorvel::NamedLinesView *previewText() const
    {
        return NamedControl<quorvel::NamedLinesView>(*preview(), "txtPreview");
    }
    QLabel *previewMessage() const
    {
        return NamedControl<QLabel>(*preview(), "lblPreviewMessage");
    }
    // F8 in the main window, and the preview shown for what it asked.
    void openPreview()
    {
        QTest::keyClick(m_window.get(), Qt::Key_F8);
        QTRY_VERIFY_WITH_TIMEOUT(preview() != nullptr && preview()->isVisible()
                                     && !preview()->working(),
                                 kFollowTimeoutMs);
    }
};

void TestMainWindowPreview::opensWithF8AndClosesWithEscape()
{
    WriteFile(at("work/a.txt"), "a1\r\na2");
    WriteFile(at("work/b.txt"), "b1\n");
    openWindowIn(at("work"));
    clickFile(0);

    openPreview();
    quorvel::frmPreview *window = preview();
    QCOMPARE(window->windowTitle(), Shown("quorvel::frmPreview", "Quorvel - Preview"));
    QCOMPARE(previewText()->accessibleName(), Shown("quorvel::frmPreview", "Merged text"));
    QCOMPARE(previewText()->toPlainText(), QStringLiteral("a1\na2"));
    QVERIFY(previewText()->isReadOnly());
    QCOMPARE(previewText()->font().family(),
             QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    // About 80 columns where the screen has room for them, never more than it.
    const QRect room = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
             qPrintable(QString("%1x%2 on %3x%4").arg(window->width()).arg(window->height())
                            .arg(room.width()).arg(room.height())));

    // F8 again raises the same window.
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    QCOMPARE(m_window->findChildren<quorvel::frmPreview *>().size(), 1);
    QCOMPARE(preview(), window);

    // The text is selected and copied with the keys.
    previewText()->setFocus();
    QTest::keyClick(previewText(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(previewText(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a1\na2"));

    QTest::keyClick(previewText(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(preview() == nullptr, kFollowTimeoutMs);
    QVERIFY(m_window->isVisible());
}

void TestMainWindowPreview::opensFromTheFileListMenu()
{
    WriteFile(at("work/a.txt"), "a1\n");
    openWindowIn(at("work"));
    clickFile(0);
    // The command's access key in the language the test runs in.
    const QString caption = Shown("quorvel::frmMain", "&Preview Merged Text");
    const QChar key = caption.at(caption.indexOf('&') + 1).toUpper();
    pickFromFileListMenu({static_cast<Qt::Key>(key.unicode())});
    QTRY_VERIFY_WITH_TIMEOUT(preview() != nullptr && previewText()->toPlainText() == "a1",
                             kFollowTimeoutMs);
}

// Each change the person makes is previewed anew: a mark, the spacing and
// its count, the header option; a count the merge would refuse shows the
// merge's own message instead of text.
void TestMainWindowPreview::followsMarksAndOptions()
{
    WriteFile(at("work/a.txt"), "head\na1\n");
    WriteFile(at("work/b.txt"), "head\nb1\n");
    openWindowIn(at("work"));
    clickFile(0);
    openPreview();
    QCOMPARE(previewText()->toPlainText(), QStringLiteral("head\na1"));

    clickFile(1, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(previewText()->toPlainText(), QStringLiteral("head\na1\nhead\nb1"),
                              kFollowTimeoutMs);
    QCOMPARE(previewText()->nameOfLine(3), QStringLiteral("b.txt"));

    choose("OptStripHeaderAll");
    QTRY_VERIFY_WITH_TIMEOUT(previewMessage()->isVisible(), kFollowTimeoutMs);
    QCOMPARE(previewMessage()->text(),
             Shown("MergeMessages", "Number of lines in header cannot be null"));
    QVERIFY(!previewText()->isVisible());

    typeInto("txtHeaderInfo", "1");
    QTRY_VERIFY_WITH_TIMEOUT(previewText()->isVisible(), kFollowTimeoutMs);
    QCOMPARE(previewText()->toPlainText(), QStringLiteral("a1\nb1"));
    QVERIFY(!previewMessage()->isVisible());

    choose("OptLineSpacingYes");
    QTRY_VERIFY_WITH_TIMEOUT(previewMessage()->isVisible(), kFollowTimeoutMs);
    QCOMPARE(previewMessage()->text(),
             Shown("MergeMessages", "Number of lines between text files cannot be null"));
    typeInto("txtLineSpacing", "2");
    QTRY_COMPARE_WITH_TIMEOUT(previewText()->toPlainText(), QStringLiteral("a1\n\n\nb1\n\n"),
                              kFollowTimeoutMs);
    // Spacing belongs to the file it follows.
    QCOMPARE(previewText()->nameOfLine(2), QStringLiteral("a.txt"));
}

// What the preview shows is what Merge then writes, marks and line ends
// aside (they are not shown as characters).
void TestMainWindowPreview::isWhatTheMergeWrites()
{
    WriteFile(at("work/a.txt"), "\xEF\xBB\xBFhead\r\nä1\r\n");
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("head\nb\n"))
        utf16.append(c).append('\0');
    WriteFile(at("work/b.txt"), utf16);
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose("OptStripHeaderAfter");
    typeInto("txtHeaderInfo", "1");
    choose("OptLineSpacingYes");
    typeInto("txtLineSpacing", "1");
    openPreview();
    const QString shown = previewText()->toPlainText();

    MessageBoxDriver driver;
    pressMergeAndWait();
    const QByteArray merged = ReadFile(at("work/merged file0.txt"));
    QVERIFY(merged.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(shown, quorvel::PreviewLines(merged.toStdString()).join('\n'));
    QCOMPARE(shown, QStringLiteral("head\nä1\n\nb\n"));
}

void TestMainWindowPreview::namesEachLinesFilePlainly_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const HostileName &name : HostileNames())
        QTest::newRow(name.label) << QByteArray::fromStdString(name.bytes + ".txt");
}

// A name shows as the list would show it inside a text, never as markup
// or a line break; a file the merge cannot read is named the same way in
// the preview's one message.
void TestMainWindowPreview::namesEachLinesFilePlainly()
{
    QFETCH(QByteArray, name);
    const QString path = at("work/") + QFile::decodeName(name);
    WriteFile(path, "x\n");
    openWindowIn(at("work"));
    clickFile(0);
    openPreview();
    const QString visible = quorvel::VisibleName(quorvel::FromFileSystemPath(name.toStdString()));
    QCOMPARE(previewText()->nameOfLine(0), visible);
    QCOMPARE(previewText()->toPlainText(), QStringLiteral("x"));

    // Text its mark calls UTF-16 that ends in half a character.
    WriteFile(path, "\xFF\xFEx");
    choose("OptLineSpacingYes");
    typeInto("txtLineSpacing", "0");
    QTRY_VERIFY_WITH_TIMEOUT(previewMessage()->isVisible(), kFollowTimeoutMs);
    QCOMPARE(previewMessage()->textFormat(), Qt::PlainText);
    const QString reason =
        Shown("MergeMessages", "not valid %1 text").arg(QStringLiteral("UTF-16"));
    QCOMPARE(previewMessage()->text(),
             Shown("MergeMessages", "Cannot read ")
                 + quorvel::VisibleName(quorvel::FromFileSystemPath(
                     quorvel::ToFileSystemPath(at("work")) + "/" + name.toStdString()))
                 + ": " + reason);
}

// Closed with Escape while it reads, and with the main window: nothing
// waits, nothing crashes, and its thread ends soon after.
void TestMainWindowPreview::goesWhileBeingMade()
{
    // A header longer than a sparse file of many gigabytes: the preview
    // reads all of it before it would have a line.
    const QString big = at("work/big.txt");
    WriteFile(big, "");
    const int fd = ::open(QFile::encodeName(big).constData(), O_WRONLY);
    QVERIFY(fd >= 0);
    const bool grown = ::ftruncate(fd, off_t{64} << 30) == 0;
    ::close(fd);
    if (!grown)
        QUORVEL_SKIP("this file system holds no sparse file of 64 GiB");
    openWindowIn(at("work"));
    clickFile(0);
    choose("OptStripHeaderAll");
    typeInto("txtHeaderInfo", "1");

    QTest::keyClick(m_window.get(), Qt::Key_F8);
    QVERIFY(preview() != nullptr);
    QVERIFY(preview()->working());
    preview()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == preview(), kFollowTimeoutMs);
    QVERIFY(preview()->working());
    QVERIFY(quorvel::WindowPreview::runningThreads() > 0);
    QTest::keyClick(previewText(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(preview() == nullptr, kFollowTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(quorvel::WindowPreview::runningThreads(), 0, kFollowTimeoutMs);

    m_window->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == m_window.get(), kFollowTimeoutMs);
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    QVERIFY(preview() != nullptr);
    QVERIFY(quorvel::WindowPreview::runningThreads() > 0);
    m_window->close();
    QVERIFY(preview() == nullptr || !preview()->isVisible());
    m_window.reset();
    QTRY_COMPARE_WITH_TIMEOUT(quorvel::WindowPreview::runningThreads(), 0, kFollowTimeoutMs);
}

QUORVEL_TEST_MAIN_WITH(QApplication, TestMainWindowPreview)
#include "tst_mainwindow_preview.moc"
