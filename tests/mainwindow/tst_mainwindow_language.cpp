// The person's language: the window, its messages and the About box in
// German in the German run and in exact English otherwise; access keys that
// do not clash in either; and both programs' command lines in the language
// each locale setting asks for.
#include "main_window_test.h"
#include "controls/directory_listing.h"
#include "controls/file_list.h"
#include "controls/visible_name.h"
#include "help/frm_about.h"
#include "help/tech_support.h"
#include "mainwindow/merge_text.h"
#include "merge/base/messages.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cerrno>

using namespace quorvel::test;

namespace {

// The access key of a caption ("E&xit": X), or none.
QChar AccessKey(const QString &caption)
{
    // Stopping one short of the end keeps caption[i + 1] in range. An empty caption, or one that
    // ends in a lone '&', gives no key. "A && &B" passes over the pair and returns B.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            // The first marked letter is returned and later ones are ignored. Upper case makes
            // "&order" and "&Order" count as the same key.
            if (caption[i + 1] != '&')
                return caption[i + 1].toUpper();
            // The second '&' must be skipped as well: in "&&x" it would otherwise be read as a
            // mark of its own and give X, where the caption has no key.
            ++i; // "&&" is an ampersand
        }
    }
    // A default QChar is null, which is how Clashing() tells a caption without a key and leaves it
    // out.
    return {};
}

// The captions among `captions` whose access key another one has too.
QStringList Clashing(const QStringList &captions)
{
    // Captions without a key never enter the map, so two of them do not count as a clash. The map
    // is sorted by key, which keeps the order of the reported groups stable.
    QMap<QChar, QStringList> byKey;
    for (const QString &caption : captions)
        if (const QChar key = AccessKey(caption); !key.isNull())
            byKey[key] << caption;
    QStringList clashing;
    // Each group of two or more becomes one entry: "&Open", "E&xit" and "&Order" give the single
    // entry "&Open / &Order". A caption passed in twice clashes with itself, so callers must
    // gather each one once.
    for (const QStringList &same : byKey)
        if (same.size() > 1)
            clashing << same.join(" / ");
    return clashing;
}

// Takes the menu's own entries only. A submenu counts by the caption that opens it, and its
// entries are not followed, since they are a separate set of keys.
QStringList Captions(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

} // namespace

// Qt Test runs each private slot as a test, after the slot of the same name ending in _data has
// filled its rows. Tests of the window choose their expected words by RunsInGerman(), so one run
// checks one language. toolOutcomes() and commandLines() start other processes with a locale of
// their own and check both languages in every run.
class TestMainWindowLanguage : public MainWindowTest {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void mergeIsReadAsWords();
    void messagesOfTheWindow();
    void outcomesOfAMerge_data();
    void outcomesOfAMerge();
    void headerQuestion();
    void accessKeysDoNotClash();
    void aboutBox();
    void everyEngineTextHasItsGerman();
    void hostileNamesInEngineTexts_data();
    void hostileNamesInEngineTexts();
    void supportPageInTheLanguage();
    void toolOutcomes_data();
    void toolOutcomes();
    void commandLines_data();
    void commandLines();
};

// The first column is an object name, except that captions() treats "frmMain" as the window
// itself. The rows take in each kind of object captions() can read, so a new kind needs a branch
// there too.
void TestMainWindowLanguage::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("window") << "frmMain" << "Quorvel" << "Quorvel";
    QTest::newRow("frame") << "fraWorking" << "Working &Directory" << "Arbeits&ordner";
    QTest::newRow("merge") << "cmdMerge" << "&Merge Selected Text Files"
                           << "Auswahl &zusammen\u00adführen";
    QTest::newRow("exit") << "cmdExit" << "E&xit" << "&Beenden";
    QTest::newRow("option") << "OptStripHeaderAfter" << "Strip header information &after first file"
                            << "Kopfzeilen nach der er&sten Datei entfernen";
    QTest::newRow("label") << "Label2" << "Number of lines &between text files"
                           << "Leerzeilen &dazwischen";
    // The 2 is the number of text files captions() writes into the directory; change both
    // together.
    QTest::newRow("counter") << "lblWorkingTotal" << "Total Files: 2" << "Dateien: 2";
    QTest::newRow("menu") << "mnuOrder" << "&Order" << "&Reihenfolge";
    QTest::newRow("menu command") << "mnuOrderByDate" << "Sort by Date &Modified"
                                  << "Nach Änderungs&datum sortieren";
    QTest::newRow("help command") << "mnuHelpTechSupport" << "Tech Support"
                                  << "Technischer Support";
    QTest::newRow("where merged files go") << "lblOutputDirectory"
                                           << "Merged files are saved in the working directory"
                                           << "Zusammengeführte Dateien werden im Arbeitsordner gespeichert";
}

void TestMainWindowLanguage::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QVERIFY(QDir().mkpath(at("work")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));

    QString shown;
    // findChild() searches descendants only and would not find the window by its own name, hence
    // the separate case. The cast gives both arms of the conditional the same type.
    QObject *named = control == "frmMain" ? static_cast<QObject *>(m_window.get())
                                          : m_window->findChild<QObject *>(control);
    QVERIFY2(named, qPrintable(control));
    // The two special names come before the tests by type, because lblOutputDirectory would
    // otherwise be read by its visible text. An object of a type not listed leaves `shown` empty,
    // and the comparison below fails.
    if (control == "frmMain")
        shown = m_window->windowTitle();
    else if (control == "lblOutputDirectory") // its whole text, however narrow it is
        shown = static_cast<QWidget *>(named)->toolTip();
    else if (auto *button = qobject_cast<QAbstractButton *>(named))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(named))
        shown = label->text();
    else if (auto *frame = qobject_cast<QGroupBox *>(named))
        shown = frame->title();
    else if (auto *menu = qobject_cast<QMenu *>(named))
        shown = menu->title();
    else if (auto *action = qobject_cast<QAction *>(named))
        shown = action->text();
    QCOMPARE(shown, RunsInGerman() ? german : english);
}

// A screen reader hears Merge's caption as words, without the soft hyphen
// that lets the German one break, and can press it once a file is marked.
void TestMainWindowLanguage::mergeIsReadAsWords()
{
    QVERIFY(QDir().mkpath(at("work")));
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    // Marks the one file, so that Merge has something to act on when its press action is looked
    // for.
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface *merge = QAccessible::queryAccessibleInterface(child<QPushButton>("cmdMerge"));
    QVERIFY(merge);
    QCOMPARE(merge->role(), QAccessible::Button);
    // The expected name has neither the '&' of the access key nor the soft hyphen, so it differs
    // from the button's text() in both languages.
    QCOMPARE(merge->text(QAccessible::Name),
             QString(RunsInGerman() ? "Auswahl zusammenführen" : "Merge Selected Text Files"));
    // An interface without actions returns null here, so this has to be checked before the names
    // are asked for.
    QVERIFY(merge->actionInterface());
    QVERIFY(merge->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// The window's own messages, and Qt's buttons in them.
void TestMainWindowLanguage::messagesOfTheWindow()
{
    QVERIFY(QDir().mkpath(at("work")));
    openWindowIn(at("work"));
    {
        // The inner block ends the driver's life before the Exit question opens, because the test
        // reads and answers that box itself.
        MessageBoxDriver driver;
        m_window->openStartDirectory(at("work/gone"));
        QTRY_COMPARE(driver.seen().size(), size_t(1));
        // The reason is built from the error number, not written out, so it comes in the language
        // of the run like the rest of the message.
        const QString reason = ReasonFor(ENOENT);
        QCOMPARE(driver.seen()[0].text,
                 (RunsInGerman() ? "Fehler beim Öffnen von " : "Cannot open ") + at("work/gone")
                     + ": " + reason);
    }

    // The Exit question with Qt's own Yes and No, read while it is open.
    child<QPushButton>("cmdExit")->click();
    // click() has returned with the question still open, so the box can be fetched at once as the
    // active modal widget.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    // The texts are copied before No is clicked, as the box need not outlive its answer. Comparing
    // only afterwards also means that a wrong text does not leave the question open.
    const QString text = box->text();
    const QString title = box->windowTitle();
    const QString yes = box->button(QMessageBox::Yes)->text();
    box->button(QMessageBox::No)->click();
    if (RunsInGerman()) {
        QCOMPARE(text, QString("Möchten Sie das Programm wirklich beenden?"));
        QCOMPARE(title, QString("Beenden?"));
        QCOMPARE(yes, QString("&Ja"));
    } else {
        QCOMPARE(text, QString("Are you sure you want to exit the program?"));
        QCOMPARE(title, QString("Exit?"));
        QCOMPARE(yes, QString("&Yes"));
    }
}

// One message of each kind a merge ends with, as the window words the
// engine's outcome; the caption that blinks meanwhile.
void TestMainWindowLanguage::outcomesOfAMerge_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("english"); // %1 is the directory of the files
    QTest::addColumn<QString>("german");
    QTest::newRow("completed") << "completed"
                               << "All selected text files have been merged to %1/merged file0.txt"
                               << "Alle ausgewählten Textdateien wurden zusammengeführt in "
                                  "%1/merged file0.txt";
    QTest::newRow("not started") << "not started" << "Number of lines in header cannot be null"
                                 << "Die Anzahl der Kopfzeilen darf nicht leer sein";
    // ReasonFor() gives the same reason in both columns, in the language of the run. That does no
    // harm, since only the column of that language is compared.
    QTest::newRow("failed") << "failed" << "Cannot read %1/b.txt: " + ReasonFor(ENOENT)
                            << "Fehler beim Lesen von %1/b.txt: " + ReasonFor(ENOENT);
}

void TestMainWindowLanguage::outcomesOfAMerge()
{
    QFETCH(QString, outcome);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QVERIFY(QDir().mkpath(at("work")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    // All three outcomes start from both files marked; the two conditions below then spoil the
    // merge in one way each, and "completed" leaves it alone.
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(child<QLabel>("LblMergeCounter")->text(),
             QString(RunsInGerman() ? "In Arbeit........--" : "Working........--"));
    // The option needs a number of header lines, and none is typed, so the merge is refused before
    // it starts.
    if (outcome == "not started")
        QTest::mouseClick(child<QRadioButton>("OptStripHeaderAll"), Qt::LeftButton);
    // The file is removed after it was listed and marked, so the merge still tries to read it and
    // fails on b.txt. Removing it before the window opens would only give a shorter list.
    if (outcome == "failed") // gone before the list could notice
        QVERIFY(QFile::remove(at("work/b.txt")));

    // The driver must exist before Merge is pressed, so that it is there to answer the closing
    // message while the test waits for the end.
    MessageBoxDriver driver;
    child<QPushButton>("cmdMerge")->click();
    WaitUntilMergeEnds(*m_window);
    // Compared once and not retried: the message has to be seen and answered by the time
    // WaitUntilMergeEnds() returns, and there must be no second one.
    QCOMPARE(driver.seen().size(), size_t(1));
    // The "not started" text has no %1, and arg() then returns it unchanged.
    QCOMPARE(driver.seen()[0].text, (RunsInGerman() ? german : english).arg(at("work")));
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
}

// The question about headers that differ, its lines and its third button
// in the language, which merges without the file whose header differs.
void TestMainWindowLanguage::headerQuestion()
{
    QVERIFY(QDir().mkpath(at("work")));
    // a.txt and b.txt have the same first line, while c.txt has a semicolon for the comma. With
    // one header line to strip, c.txt is the only file the question can be about.
    WriteFile(at("work/a.txt"), "id,name\r\n1\r\n");
    WriteFile(at("work/b.txt"), "id,name\r\n2\r\n");
    WriteFile(at("work/c.txt"), "id;name\r\n3\r\n");
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose("OptStripHeaderAfter");
    typeInto("txtHeaderInfo", "1");

    MessageBoxDriver driver;
    // The '&' belongs to the text: the same string is looked up below among the button texts,
    // which keep their access keys.
    driver.answerText = RunsInGerman() ? "Diese Dateien &auslassen" : "&Leave These Files Out";
    driver.by = MessageBoxDriver::By::Mouse;
    pressMergeAndWait();

    // The first box is the question about the header, the second the message that ends the merge.
    QCOMPARE(driver.seen().size(), size_t(2));
    const MessageBoxDriver::Seen &question = driver.seen()[0];
    if (RunsInGerman()) {
        QCOMPARE(question.text, QString("Die Kopfzeilen von c.txt weichen von denen der ersten "
                                        "Datei ab. Trotzdem zusammenführen?"));
        QCOMPARE(question.informativeText,
                 QString("Zeile 1 der ersten Datei: id,name\nZeile 1 von c.txt: id;name"));
    } else {
        QCOMPARE(question.text,
                 QString("The header of c.txt differs from the first file's. Merge anyway?"));
        QCOMPARE(question.informativeText,
                 QString("Line 1 of the first file: id,name\nLine 1 of c.txt: id;name"));
    }
    QVERIFY(question.buttonTexts.contains(driver.answerText));
    QVERIFY2(Clashing(question.buttonTexts).isEmpty(),
             qPrintable(Clashing(question.buttonTexts).join("; ")));
    // The header of a.txt stays and "1" follows it, b.txt loses its header and gives "2", and
    // c.txt adds nothing.
    QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("id,name\r\n1\r\n2\r\n"));
}

// Within the window (its menu bar, frames, buttons, options and labels, and
// the keys of the two lists without a caption) and within each menu, no
// access key serves twice.
void TestMainWindowLanguage::accessKeysDoNotClash()
{
    QVERIFY(QDir().mkpath(at("work")));
    openWindowIn(at("work"));
    // The two lists have no caption to read, so made-up ones stand in for them. AccessKey() takes
    // V and F from these, and the words in brackets name the list if a clash is reported.
    QStringList window{"&V (drive list)", "&F (file list)"};
    for (const QAction *menu : m_window->menuBar()->actions())
        window << menu->text();
    for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        window << button->text();
    for (const QGroupBox *frame : m_window->findChildren<QGroupBox *>())
        window << frame->title();
    // In a QLabel '&' marks a key only when the label has a buddy; without one it is shown as a
    // plain character and must not be counted.
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        if (label->buddy())
            window << label->text();
    QVERIFY2(Clashing(window).isEmpty(), qPrintable(Clashing(window).join("; ")));

    QStringList contextMenu;
    // The list's actions are checked apart from the window's captions, so a key may serve once in
    // each set.
    for (const QAction *action : child<quorvel::FileList>("FileList")->actions())
        if (!action->isSeparator())
            contextMenu << action->text();
    QVERIFY2(Clashing(contextMenu).isEmpty(), qPrintable(Clashing(contextMenu).join("; ")));
    // Each menu is a set of its own, so one key may occur in two menus. A name that is not found
    // fails here, before Captions() would use the null pointer.
    for (const char *name : {"mnuOrder", "mnuShow", "mnuOutput", "mnuHelp"}) {
        const auto *menu = m_window->findChild<QMenu *>(name);
        QVERIFY2(menu, name);
        QVERIFY2(Clashing(Captions(*menu)).isEmpty(), qPrintable(Clashing(Captions(*menu)).join("; ")));
    }
    // The Help commands have none, in any language.
    for (const QString &caption : Captions(*m_window->findChild<QMenu *>("mnuHelp")))
        QVERIFY2(AccessKey(caption).isNull(), qPrintable(caption));
}

// The About box: its texts, and the disclaimer kept in English with a line
// that says so before it in German.
void TestMainWindowLanguage::aboutBox()
{
    // The box is built directly and never shown. Its texts are set by then, so no main window is
    // needed.
    quorvel::frmAbout about;
    const QString disclaimer = about.findChild<QPlainTextEdit *>("txtAbout")->toPlainText();
    if (RunsInGerman()) {
        QCOMPARE(about.windowTitle(), QString("Über Quorvel"));
        QVERIFY2(disclaimer.startsWith("Der folgende Haftungsausschluss liegt nur auf Englisch "
                                       "vor.\n\n1. Disclaimer of Warranties"),
                 qPrintable(disclaimer.left(80)));
        QCOMPARE(about.findChild<QLabel *>("Label3")->text(),
                 QString("Wenn Ihnen das Programm gefällt, freue ich mich über 5 $ für meine Mühe."));
    } else {
        QCOMPARE(about.windowTitle(), QString("Quorvel - About"));
        QVERIFY2(disclaimer.startsWith("1. Disclaimer of Warranties"), qPrintable(disclaimer.left(80)));
        QCOMPARE(about.findChild<QLabel *>("Label3")->text(),
                 QString("If you like this product I will not turn down $5 for my time."));
    }
}

// Every text of the engine's messages has its German in the window's
// translations, whatever language the test runs in.
void TestMainWindowLanguage::everyEngineTextHasItsGerman()
{
    QTranslator german;
    // The translator is loaded but not installed; the test asks it directly, which is why the
    // language of the run does not matter.
    QVERIFY(german.load("quorvel_de", ":/quorvel/translations"));
    std::vector<const char *> texts(quorvel::kReportedMessages.begin(),
                                    quorvel::kReportedMessages.end());
    // The two progress texts are added by hand, so they are checked by the same rule as the
    // reported messages.
    texts.insert(texts.end(), {quorvel::kProgressDash, quorvel::kProgressBar});
    for (const char *english : texts) {
        const QString translated = german.translate("MergeMessages", english);
        // An empty result means that the context "MergeMessages" has no entry for the text. A
        // result equal to the English means that the entry was never put into German.
        QVERIFY2(!translated.isEmpty() && translated != QLatin1String(english), english);
    }
    // The title is the same in both languages and would fail the rule above, so it is compared by
    // itself.
    QCOMPARE(german.translate("MergeMessages", quorvel::kApplicationTitle), QString("Quorvel"));
}

void TestMainWindowLanguage::hostileNamesInEngineTexts_data()
{
    QTest::addColumn<std::string>("name");
    for (const HostileName &name : HostileNames())
        QTest::newRow(name.label) << name.bytes;
}

// The window words an engine's text with a name and a number as the tool
// does: the translation first, then the one fill, in UTF-8 both ways, so a
// name that holds "%2" or "%1$s" shows as it is (made visible, as the
// window shows every name), in German as in English.
void TestMainWindowLanguage::hostileNamesInEngineTexts()
{
    QFETCH(std::string, name);
    const std::string path = "/d/" + name + ".log";
    // Filling in one value after the other would turn "/d/%2.log" into "/d/7.log", because the
    // second fill would find the mark inside the name. The expected text is joined from its parts,
    // so the name never passes through a pattern there.
    const QString shown = QString::fromUtf8(quorvel::GrownText({path, 7}, quorvel::WindowWording()));
    const QString visible = quorvel::VisibleName(quorvel::FromFileSystemPath(path));
    QCOMPARE(shown, visible
                        + (RunsInGerman() ? " ist während des Zusammenführens gewachsen; "
                                            "zusammengeführt wurde der Stand zu Beginn (7 Bytes)"
                                          : " grew while it was merged; merged as it was when "
                                            "the merge began (7 bytes)"));
}

// Tech Support opens the German page in German, the English one otherwise;
// the German page explains every message in its German words, each in a row
// of its own, as the English page does in English.
void TestMainWindowLanguage::supportPageInTheLanguage()
{
    QCOMPARE(QFileInfo(quorvel::SupportPagePath()).fileName(),
             QString(RunsInGerman() ? "techsupport.de.htm" : "techsupport.htm"));
    // The German page is read in every run, whichever page SupportPagePath() chooses.
    QFile page(QCoreApplication::applicationDirPath() + "/techsupport.de.htm");
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(page.readAll());
    QVERIFY(german.contains("<html lang=\"de\">"));
    QTranslator translator;
    QVERIFY(translator.load("quorvel_de", ":/quorvel/translations"));
    for (const char *english : quorvel::kReportedMessages) {
        const QString message = translator.translate("MergeMessages", english);
        // A message that ends in a space is followed by a varying part, which the page sets in
        // italics; any other must fill its cell to the end. With "<tr><td>" in front, a message
        // that merely occurs inside another row does not count.
        const QString cell = message.endsWith(' ') ? message + "<i>" : message + "</td>";
        QVERIFY2(german.contains("<tr><td>" + cell), qPrintable(message));
    }
}

// quorvel-merge words one outcome of each kind in the language of its
// locale, German or English, whatever the test runs in.
void TestMainWindowLanguage::toolOutcomes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed"); // %1 is the directory; the first line printed
    QTest::newRow("completed, English") << "C.UTF-8" << QStringList{"a.txt"}
                                        << "All selected text files have been merged to "
                                           "%1/merged file0.txt";
    QTest::newRow("completed, German") << "de_DE.UTF-8" << QStringList{"a.txt"}
                                       << "Alle ausgewählten Textdateien wurden zusammengeführt "
                                          "in %1/merged file0.txt";
    QTest::newRow("not started, English") << "C.UTF-8" << QStringList{"--strip-all", "x", "a.txt"}
                                          << "quorvel-merge: Number of lines in header must be a "
                                             "whole number";
    QTest::newRow("not started, German") << "de_DE.UTF-8" << QStringList{"--strip-all", "x", "a.txt"}
                                         << "quorvel-merge: Die Anzahl der Kopfzeilen muss eine "
                                            "ganze Zahl sein";
    QTest::newRow("failed, English") << "C.UTF-8" << QStringList{"a.txt", "gone.txt"}
                                     << "quorvel-merge: Cannot read %1/gone.txt: "
                                        "No such file or directory";
    QTest::newRow("failed, German") << "de_DE.UTF-8" << QStringList{"a.txt", "gone.txt"}
                                    << "quorvel-merge: Fehler beim Lesen von %1/gone.txt: "
                                       "Datei oder Verzeichnis nicht gefunden";
    // QProcess uses no shell, so "*.csv" reaches the tool unexpanded. The directory holds only
    // a.txt, so nothing matches.
    QTest::newRow("nothing to merge, German") << "de_DE.UTF-8" << QStringList{"--pattern", "*.csv"}
                                              << "quorvel-merge: In %1 gibt es keine Datei zum "
                                                 "Zusammenführen, die auf *.csv passt";
}

void TestMainWindowLanguage::toolOutcomes()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    QVERIFY(QDir().mkpath(at("work")));
    WriteFile(at("work/a.txt"), "a\r\n");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG for messages. Left over from the tester's own
    // session, they would decide the language in place of the row.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(name);
    environment.insert("LANG", language);
    process.setProcessEnvironment(environment);
    // The rows name their files without a directory, so the tool has to start in the one that
    // holds them.
    process.setWorkingDirectory(at("work"));
    process.start(QUORVEL_MERGE_PATH, arguments);
    QVERIFY(process.waitForFinished(30000));
    const QByteArray out = process.readAllStandardOutput();
    // Standard error is read only if nothing came on standard output, so one column can serve for
    // results and refusals alike.
    const QString shown = QString::fromUtf8(out.isEmpty() ? process.readAllStandardError() : out);
    // The tool prints the path with links resolved, so the expected one is resolved too; a
    // temporary directory may itself be reached through a link. Only the first line is compared.
    QCOMPARE(shown.section('\n', 0, 0), printed.arg(QDir(at("work")).canonicalPath()));
}

void TestMainWindowLanguage::commandLines_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings"); // LANG, then LANGUAGE if any
    QTest::addColumn<QString>("firstLine");    // of standard output, else of standard error

    const QString window = QUORVEL_PATH;
    const QString tool = QUORVEL_MERGE_PATH;
    const QString windowUsage = "Usage: quorvel [--help] [--version] [DIRECTORY | FILE...]";
    const QString windowGerman = "Aufruf: quorvel [--help] [--version] [ORDNER | DATEI...]";
    const QString toolUsage = "usage: quorvel-merge [--directory DIR]";
    const QString toolGerman = "Aufruf: quorvel-merge [--directory ORDNER]";
    struct Setting {
        const char *name;
        QStringList settings;
        bool german;
    };
    // In the C locale LANGUAGE has no effect, so "de" there still gives English. Otherwise it is a
    // list in order of preference that overrides LANG: "fr:de" passes over French, which has no
    // translation, and ends at German, while "fr" alone falls back to English.
    const Setting settings[] = {
        {"C", {"C"}, false},
        {"C.UTF-8", {"C.UTF-8"}, false},
        {"C, LANGUAGE=de", {"C", "de"}, false},
        {"en_US.UTF-8", {"en_US.UTF-8"}, false},
        {"en_GB.UTF-8", {"en_GB.UTF-8"}, false},
        {"de_DE.UTF-8", {"de_DE.UTF-8"}, true},
        {"de_DE.UTF-8, LANGUAGE=fr:de", {"de_DE.UTF-8", "fr:de"}, true},
        {"de_DE.UTF-8, LANGUAGE=fr", {"de_DE.UTF-8", "fr"}, false},
    };
    // Each setting gives three rows, so the eight settings make 24. newRow() copies the name, so
    // the temporary string behind qPrintable() may go at the end of the statement.
    for (const Setting &setting : settings) {
        QTest::newRow(qPrintable(QString("quorvel --help, ") + setting.name))
            << window << QStringList{"--help"} << setting.settings
            << (setting.german ? windowGerman : windowUsage);
        QTest::newRow(qPrintable(QString("quorvel-merge --help, ") + setting.name))
            << tool << QStringList{"--help"} << setting.settings
            << (setting.german ? toolGerman : toolUsage);
        QTest::newRow(qPrintable(QString("quorvel-merge --bogus, ") + setting.name))
            << tool << QStringList{"--bogus"} << setting.settings
            << (setting.german ? "quorvel-merge: unbekannte Option --bogus"
                               : "quorvel-merge: unknown option --bogus");
    }
}

void TestMainWindowLanguage::commandLines()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(QString, firstLine);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Besides the language variables, the display is taken away: --help of the window's program
    // has to print its usage without a screen to connect to.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("LANG", settings.value(0));
    // LANGUAGE is set only in rows that give it; in the others it stays removed, not empty.
    if (settings.size() > 1)
        environment.insert("LANGUAGE", settings.value(1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(30000));
    // NormalExit only says that the program did not crash. The exit code is not compared, so the
    // --bogus rows pass whatever code the tool returns.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray out = process.readAllStandardOutput();
    const QString printed = QString::fromUtf8(out.isEmpty() ? process.readAllStandardError() : out);
    // Only the start is compared, since the usage line of the tool goes on after the part given in
    // the row.
    QVERIFY2(printed.section('\n', 0, 0).startsWith(firstLine), qPrintable(printed.left(200)));
}

// The macro supplies main() with a QApplication. The moc output is included after it because a
// class with Q_OBJECT declared in a source file needs its generated code in the same file.
QTEST_MAIN(TestMainWindowLanguage)
#include "tst_mainwindow_language.moc"
