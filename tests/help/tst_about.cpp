// The About box, driven offscreen as a user would: what it shows, where, and
// how it answers the keyboard.
#include "help/author.h"
#include "help/frm_about.h"
#include "controls/focus_ring.h"
#include "controls/twips.h"
#include "support/named_control.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using quorvel::frmAbout;
using quorvel::TwipsToPixels;

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void showsItsTexts();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void labelsHoldTheirWrappedLines_data();
    void labelsHoldTheirWrappedLines();
    void isFixedWithCloseBoxOnly();
    void opensCentredWithFocusOnOkAndTextAtTop();
    void keyPressesOk_data();
    void keyPressesOk();
    void escapeLeavesItOpen();
    void tabSkipsTheLabels();
    void disclaimerIsReadOnlyButCopies();
    void reopensAfresh();
    void screenReadersReadItsTexts();
    void screenReadersMeetADialogInScreenOrder();

private:
    QPointer<frmAbout> open();
    template <typename T> T *control(const char *name);

    QPointer<frmAbout> box;
};

// A screen reader names the disclaimer's box and reads the labels' texts.
void TestAbout::screenReadersReadItsTexts()
{
    open();
    const auto spoken = [this](const char *name) {
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(name));
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QCOMPARE(spoken("txtAbout"), QStringLiteral("Disclaimer"));
    QVERIFY(QAccessible::queryAccessibleInterface(control<QWidget>("txtAbout"))
                ->text(QAccessible::Value)
                .startsWith(QStringLiteral("1. Disclaimer of Warranties")));
    for (const char *label : {"Label2", "Label3", "Label4", "Label5"})
        QCOMPARE(spoken(label), control<QLabel>(label)->text());
    QCOMPARE(spoken("cmdOK"), QStringLiteral("OK"));
}

// The box is a dialog, and its controls are read top to bottom as they
// stand, with nothing empty or unnamed among them (the focus ring that
// follows Tab included).
void TestAbout::screenReadersMeetADialogInScreenOrder()
{
    quorvel::ShowFocusRings(*qApp); // as the program does
    open();
    QTest::keyClick(box.data(), Qt::Key_Tab);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(box.data());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QStringList read;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(child->object()->objectName()));
        read.append(child->object()->objectName());
    }
    QCOMPARE(read, (QStringList{"txtAbout", "Label2", "Label4", "Label3", "Label5", "cmdOK"}));
}

QPointer<frmAbout> TestAbout::open()
{
    box = new frmAbout;
    box->show();
    if (!QTest::qWaitForWindowActive(box))
        qFatal("About box was not activated");
    return box;
}

template <typename T> T *TestAbout::control(const char *name)
{
    return quorvel::test::NamedControl<T>(*box, name);
}

void TestAbout::cleanup()
{
    if (box)
        box->close();
    QTRY_VERIFY(box.isNull());
}

void TestAbout::showsItsTexts()
{
    open();
    QCOMPARE(box->windowTitle(), QStringLiteral("Quorvel - About"));
    QCOMPARE(control<QPushButton>("cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(control<QLabel>("Label1")->text(), QString());
    QCOMPARE(control<QLabel>("Label3")->text(),
             QStringLiteral("If you like this product I will not turn down $5 for my time."));
    QCOMPARE(control<QLabel>("Label4")->text(),
             QStringLiteral("You can also send any questions or comments through the tech "
                            "support form found under the help menu."));
    QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("-") + quorvel::help::kAuthorName);

    // One sentence naming the author and an address on a reserved example domain.
    const QString label2 = control<QLabel>("Label2")->text();
    QVERIFY2(label2.contains(QLatin1String(quorvel::help::kAuthorName)), qPrintable(label2));
    QVERIFY2(label2.contains(QRegularExpression(
                 QStringLiteral("[\\w.]+@example\\.(com|org|net)\\b"))),
             qPrintable(label2));
    QVERIFY(label2.contains(QLatin1String("this and other products")));
    QVERIFY(label2.endsWith(QLatin1Char('.')));

    // The disclaimer, with one paragraph per line, starts at the top.
    const auto *text = control<QPlainTextEdit>("txtAbout");
    QVERIFY(text->toPlainText().startsWith(QLatin1String("1. Disclaimer of Warranties \n\n1.1 ")));
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        QVERIFY2(control<QLabel>(name)->wordWrap(), name);
}

void TestAbout::controlsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("cmdOK") << "cmdOK" << QRect(2280, 4560, 1575, 735);
    QTest::newRow("txtAbout") << "txtAbout" << QRect(600, 360, 4815, 1575);
    QTest::newRow("Label1") << "Label1" << QRect(720, 2160, 4575, 375);
    QTest::newRow("Label2") << "Label2" << QRect(720, 2520, 4575, 375);
    QTest::newRow("Label3") << "Label3" << QRect(720, 3480, 4575, 375);
    QTest::newRow("Label4") << "Label4" << QRect(720, 3000, 4575, 375);
    QTest::newRow("Label5") << "Label5" << QRect(720, 3840, 4575, 375);
}

// Across as designed; down, a label may be taller than designed, as its
// wrapped lines need, and what stands below it moves down as far.
void TestAbout::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    open();
    const auto *widget = control<QWidget>(name.toLatin1().constData());
    const QRect designed = quorvel::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    QCOMPARE(widget->x(), designed.x());
    QCOMPARE(widget->width(), designed.width());
    // A screen lower than the box (a high scale) has it give up room; the
    // fit to the screen is labelsHoldTheirWrappedLines'.
    const int room = box->screen()->availableGeometry().height();
    if (box->height() >= room) {
        QCOMPARE(box->height(), room); // offscreen windows have no frame
        return;
    }
    QVERIFY(widget->y() >= designed.y());
    if (name == QLatin1String("txtAbout") || name == QLatin1String("cmdOK"))
        QCOMPARE(widget->height(), designed.height());
    else
        QVERIFY(widget->height() >= designed.height());
}

// At any font from 7 to 16 points every label is as tall as its wrapped
// lines, nothing overlaps what stands below it, and all is inside the box.
void TestAbout::labelsHoldTheirWrappedLines_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    for (const QString &face : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
        for (const double points : {7.0, 10.0, 14.0, 16.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(face).arg(points)))
                << face << points;
}

void TestAbout::labelsHoldTheirWrappedLines()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    const QFont before = QApplication::font();
    QFont font(face);
    font.setPointSizeF(points);
    QApplication::setFont(font);
    open();
    QApplication::setFont(before);

    // What each control shows: a label its wrapped lines (the design lets
    // labels reach under the next one, which their text must not).
    const auto shown = [](const QWidget *widget) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        if (label == nullptr)
            return widget->geometry();
        const QRect lines = label->fontMetrics().boundingRect(
            label->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
        return lines.translated(label->pos());
    };
    QList<QWidget *> byTop; // Label1 is empty
    for (const char *name : {"txtAbout", "Label2", "Label4", "Label3", "Label5", "cmdOK"})
        byTop.append(control<QWidget>(name));
    // On the screen whole; a box taller than the room scrolls, with OK in view.
    const QRect available = box->screen()->availableGeometry();
    QVERIFY(box->height() <= available.height());
    QRect content = box->rect();
    if (const auto *scroll = box->findChild<QScrollBar *>("aboutScroller"); scroll && scroll->isVisible()) {
        content.adjust(0, -scroll->value(), 0, scroll->maximum() - scroll->value());
        content.setRight(scroll->x() - 1);
    }
    QVERIFY(box->rect().contains(control<QWidget>("cmdOK")->geometry()));
    for (qsizetype i = 0; i < byTop.size(); ++i) {
        const QWidget *widget = byTop.at(i);
        QVERIFY2(content.contains(widget->geometry()), qPrintable(widget->objectName()));
        QVERIFY2(widget->geometry().contains(shown(widget)), qPrintable(widget->objectName()));
        if (i + 1 < byTop.size())
            QVERIFY2(shown(widget).bottom() < shown(byTop.at(i + 1)).top(),
                     qPrintable(widget->objectName()));
    }
    // The button's caption in its own font.
    const auto *ok = control<QPushButton>("cmdOK");
    QVERIFY(ok->fontMetrics().boundingRect(ok->text()).height() < ok->height());
}

void TestAbout::isFixedWithCloseBoxOnly()
{
    open();
    QCOMPARE(box->width(), TwipsToPixels(6045));
    QVERIFY(box->height() >= TwipsToPixels(5655));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(box->parentWidget() == nullptr);
    QVERIFY(!box->windowIcon().isNull());

    // The button's own font; everything else uses the window's.
    const QFont font = control<QPushButton>("cmdOK")->font();
    QCOMPARE(font.pointSizeF(), 13.5);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    QCOMPARE(control<QLabel>("Label2")->font(), box->font());
    QCOMPARE(control<QPlainTextEdit>("txtAbout")->font(), box->font());
}

void TestAbout::opensCentredWithFocusOnOkAndTextAtTop()
{
    open();
    const QPoint screenCentre = box->screen()->availableGeometry().center();
    // Centred with its frame; offscreen there is no frame, and the check
    // under a real window manager is help_window_manager.
    const QRect frame = box->frameGeometry();
    QVERIFY2((frame.center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4, screen centre %5,%6")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(screenCentre.x()).arg(screenCentre.y())));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("cmdOK"));

    auto *text = control<QPlainTextEdit>("txtAbout");
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QVERIFY2(text->verticalScrollBar()->maximum() > 0, "the text should need scrolling");
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestAbout::keyPressesOk_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

void TestAbout::keyPressesOk()
{
    QFETCH(Qt::Key, key);
    open();
    QTest::keyClick(QApplication::focusWidget(), key);
    QTRY_VERIFY(box.isNull());
}

void TestAbout::escapeLeavesItOpen()
{
    open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(control<QWidget>("txtAbout"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(box);
    QVERIFY(box->isVisible());
}

void TestAbout::tabSkipsTheLabels()
{
    open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("txtAbout"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("cmdOK"));
}

void TestAbout::disclaimerIsReadOnlyButCopies()
{
    open();
    auto *text = control<QPlainTextEdit>("txtAbout");
    const QString before = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("typed"));
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), before);

    // The caret moves and selects from the keyboard; the selection copies.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("1. Disclaimer of Warranties "));
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1. Disclaimer of Warranties "));
}

void TestAbout::reopensAfresh()
{
    open();
    auto *text = control<QPlainTextEdit>("txtAbout");
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    box->move(0, 0);
    QTest::mouseClick(control<QPushButton>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(box.isNull());

    open();
    QCOMPARE(control<QPlainTextEdit>("txtAbout")->verticalScrollBar()->value(), 0);
    QVERIFY(box->pos() != QPoint(0, 0));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("cmdOK"));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
