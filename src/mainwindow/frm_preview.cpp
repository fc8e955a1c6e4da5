/*
 * Shows the beginning of a merge's text in a window of its own. follow hands the settings to
 * m_preview, and when its made signal comes, showPreview either fills the text view with lines and
 * their file names or puts a message in its place, then emits shown. The label and the view take
 * turns: showing one hides the other. The window also filters its owner's events, so it can close
 * when the owner is hidden.
 */
#include "mainwindow/frm_preview.h"

#include "controls/directory_listing.h"
#include "controls/named_lines_view.h"
#include "controls/visible_name.h"
#include "mainwindow/merge_text.h"
#include "merge/base/outcome_text.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <string_view>

namespace quorvel {

QStringList PreviewLines(const std::string &text)
{
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    QStringList lines;
    // A final line end opens no further line: "a\r\n\nb\n" gives "a", "" and "b", and an empty
    // text gives an empty list.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // Without a further line end `end` is npos, and substr then takes all that is left.
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

frmPreview::frmPreview(QWidget *owner)
    : QWidget(owner, Qt::Window), txtPreview(new NamedLinesView(this)),
      lblPreviewMessage(new QLabel(this))
{
    setObjectName(QStringLiteral("frmPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quorvel - Preview"));

    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setAccessibleName(tr("Merged text"));
    txtPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblPreviewMessage->setObjectName(QStringLiteral("lblPreviewMessage"));
    // Messages can carry file paths, and a name with "<b>" in it must not be read as markup.
    lblPreviewMessage->setTextFormat(Qt::PlainText);
    lblPreviewMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Read and copied like the text it stands for.
    lblPreviewMessage->setTextInteractionFlags(Qt::TextSelectableByMouse
                                               | Qt::TextSelectableByKeyboard);
    lblPreviewMessage->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPreviewMessage);
    layout->addWidget(txtPreview, 1);

    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    connect(&m_preview, &WindowPreview::made, this, &frmPreview::showPreview);

    // About 80 columns and 25 lines beside the names, where the screen has
    // room for them; a large font or scale gets what the screen holds.
    const QFontMetrics metrics(txtPreview->font());
    QSize wanted(txtPreview->nameColumnWidth() + metrics.horizontalAdvance(QLatin1Char('M')) * 82,
                 metrics.lineSpacing() * 27);
    if (const QScreen *screen = owner->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(wanted);
    // The owner must not be null: its screen is read above, and eventFilter compares the watched
    // object with parent(), which is this same owner.
    owner->installEventFilter(this);
}

void frmPreview::follow(const MergeSettings &settings)
{
    m_preview.request(settings);
}

// The main window hidden by the program (closed, or the program ending),
// not by the window system (minimized): the preview goes with it.
bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    // The base class returns false, so the owner still receives its own event. Deletion on close
    // is deferred, which leaves this object alive for the call.
    return QWidget::eventFilter(watched, event);
}

void frmPreview::showPreview(const MergePreview &preview, const MergeSettings &settings)
{
    switch (preview.end) {
    case MergeOutcome::End::NotStarted:
        showMessage(CountProblemText(preview.countProblem, WindowWording()));
        break;
    case MergeOutcome::End::Failed:
        showMessage(ProblemText(preview.problem, WindowWording()));
        break;
    case MergeOutcome::End::Cancelled:
        // What the window showed before stays, and shown is not emitted.
        return;
    case MergeOutcome::End::Completed:
    case MergeOutcome::End::HeadersDiffer: {
        QStringList names;
        names.reserve(static_cast<qsizetype>(preview.lineEntries.size()));
        // Each element is an index into settings.Entries and is not range-checked, so `settings`
        // must be the ones this preview was made from.
        for (const std::size_t entry : preview.lineEntries)
            names << VisibleName(FromFileSystemPath(settings.Entries[entry].FileName));
        lblPreviewMessage->hide();
        txtPreview->setLines(PreviewLines(preview.text), names);
        txtPreview->show();
        break;
    }
    }
    emit shown();
}

// One line, instead of the text.
void frmPreview::showMessage(const std::string &text)
{
    // Texts from the merge carry paths in the file system's encoding.
    lblPreviewMessage->setText(QString::fromLocal8Bit(text));
    lblPreviewMessage->show();
    txtPreview->hide();
    // Emptied as well as hidden, so no lines of an earlier preview stay behind the message.
    txtPreview->setLines({}, {});
}

} // namespace quorvel
