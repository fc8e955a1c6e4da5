#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include "merge/progress_estimate.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

// The bar beside the progress label while a merge runs: how many marked
// files are checked, then the percentage of the copy done (by bytes and by
// entries, whichever is further behind) and, once it can be guessed, the
// time left, e.g. "37 % - about 12 s left". It shows only when a merge lasts longer
// than about half a second, so short merges do not flicker.
class MergeProgressBar final : public QProgressBar {
    Q_OBJECT

public:
    explicit MergeProgressBar(QWidget *parent = nullptr);

    // A merge begins copying: the bar starts at 0 and appears if the
    // merge is still running after kShowAfterMs.
    void begin();
    // Before the copy: `checked` of the `total` marked files checked, for a
    // check that takes a while on a slow disk; the bar appears, with the
    // count, as it does for the copy.
    void checking(std::size_t checked, std::size_t total);
    // How far the copy is, by bytes and by entries.
    void report(const MergeProgress &progress);
    // The merge has stopped copying: the bar goes.
    void end();

    static constexpr int kShowAfterMs = 500;

private:
    // The bar's format ("%p" the value) and value, told to a screen reader
    // when its text changes.
    void showText(const QString &format, int percent);

    QTimer m_showTimer;
    QElapsedTimer m_sinceBegin;
};

} // namespace quorvel
