#pragma once

#include "mainwindow/window_preview.h"
#include "merge/base/merge_settings.h"
#include "merge/merge_preview.h"

#include <QStringList>
#include <QWidget>

class QLabel;

namespace quorvel {

class NamedLinesView;

// "Quorvel - Preview": the first lines of exactly what Merge would write
// now, in the desktop's fixed-width font, each line's file named at its
// left; read-only, selectable and copyable. A count or a file the merge
// could not use shows as one line of message instead. Modeless, owned by
// the main window, which it follows: it closes when the main window goes,
// and deletes itself on close. Escape closes it.
class frmPreview final : public QWidget {
    Q_OBJECT

public:
    explicit frmPreview(QWidget *owner);

    // Makes the preview of `settings` anew, off the GUI thread; a request
    // still being made is stopped and its result dropped.
    void follow(const MergeSettings &settings);

    // A preview is being made.
    bool working() const { return m_preview.working(); }

signals:
    // A preview has been shown (its text or its message).
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPreview(const MergePreview &preview, const MergeSettings &settings);
    void showMessage(const std::string &text);

    NamedLinesView *txtPreview;
    QLabel *lblPreviewMessage;
    WindowPreview m_preview;
};

// The lines of the preview's text as the window shows them: without the
// byte-order mark and line ends, decoded as UTF-8.
QStringList PreviewLines(const std::string &text);

} // namespace quorvel
