#include "mainwindow/merge_progress_bar.h"

#include "merge/progress_estimate.h"

namespace quorvel {

MergeProgressBar::MergeProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setFormat(QStringLiteral("%p %"));
    setAccessibleName(tr("Merge progress"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kShowAfterMs);
    connect(&m_showTimer, &QTimer::timeout, this, &QWidget::show);
}

void MergeProgressBar::begin()
{
    setValue(0);
    setFormat(QStringLiteral("%p %"));
    m_sinceBegin.start();
    m_showTimer.start();
}

void MergeProgressBar::report(std::uint64_t done, std::uint64_t total)
{
    // The format's "%p" is the value, "%" alone stays as it is.
    QString format = QStringLiteral("%p %");
    const double elapsed = static_cast<double>(m_sinceBegin.elapsed()) / 1000.0;
    if (const std::optional<double> left = SecondsLeft(done, total, elapsed))
        format += QStringLiteral(" - ")
                  + tr("about %1 left").arg(QString::fromStdString(DurationLeft(*left)));
    setFormat(format);
    setValue(PercentDone(done, total));
}

void MergeProgressBar::end()
{
    m_showTimer.stop();
    hide();
}

} // namespace quorvel
