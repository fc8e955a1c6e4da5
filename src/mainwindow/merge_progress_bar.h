#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <cstdint>

namespace quorvel {

// The bar beside the progress label while a merge runs: the percentage of
// the marked files' bytes read and, once it can be guessed, the time left,
// e.g. "37 % - about 12 s left". It shows only when a merge lasts longer
// than about half a second, so short merges do not flicker.
class MergeProgressBar final : public QProgressBar {
    Q_OBJECT

public:
    explicit MergeProgressBar(QWidget *parent = nullptr);

    // A merge begins copying: the bar starts at 0 and appears if the
    // merge is still running after kShowAfterMs.
    void begin();
    // `done` bytes of `total` read.
    void report(std::uint64_t done, std::uint64_t total);
    // The merge has stopped copying: the bar goes.
    void end();

    static constexpr int kShowAfterMs = 500;

private:
    QTimer m_showTimer;
    QElapsedTimer m_sinceBegin;
};

} // namespace quorvel
