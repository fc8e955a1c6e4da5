/*
 * Shows a merge's progress as a percentage with a text, and appears only once the merge has lasted
 * a while. begin resets the bar and starts both the clock and the delay timer, so it must come
 * before report, which reads that clock. checking and report pass their text and percentage
 * through showText, which tells assistive tools when the visible text changes; end stops the timer
 * and hides the bar.
 */
#include "mainwindow/merge_progress_bar.h"

#include "merge/progress_estimate.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace quorvel {

namespace {

// A screen reader hears the bar's text ("37 % - about 12 s left") as its
// value, not only the number. Qt's bridge to Linux screen readers carries no
// text value, so the description carries the same text there.
class MergeProgressAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MergeProgressAccessible(QProgressBar *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return bar()->text();
        return QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the value interface lies at another address than
        // the object, and a bare `this` turned into void * would point to the wrong part.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &) override {} // read only
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    QProgressBar *bar() const { return static_cast<QProgressBar *>(widget()); }
};

// Null leaves an object to Qt's other factories. The string must match the class name with its
// namespace; after a rename the bar would silently lose its spoken text.
QAccessibleInterface *ProgressWithItsText(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::MergeProgressBar") || !object
        || !object->isWidgetType())
        return nullptr;
    return new MergeProgressAccessible(static_cast<QProgressBar *>(object));
}

} // namespace

MergeProgressBar::MergeProgressBar(QWidget *parent) : QProgressBar(parent)
{
    // A static initializer runs once, so further bars do not install the factory again.
    static const bool readable = (QAccessible::installFactory(ProgressWithItsText), true);
    Q_UNUSED(readable);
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
    // Starting a running timer restarts it, so the delay counts from the latest begin.
    m_showTimer.start();
}

void MergeProgressBar::checking(std::size_t checked, std::size_t total)
{
    showText(tr("Checking %1 of %2").arg(QString::number(checked), QString::number(total)),
             PercentDone(checked, total));
}

void MergeProgressBar::report(const MergeProgress &progress)
{
    // The format's "%p" is the value, "%" alone stays as it is.
    QString format = QStringLiteral("%p %");
    const double elapsed = static_cast<double>(m_sinceBegin.elapsed()) / 1000.0;
    // Without an estimate the text stays at the percentage alone.
    if (const std::optional<double> left = SecondsLeft(progress, elapsed))
        format += QStringLiteral(" - ")
                  + tr("about %1 left").arg(QString::fromStdString(DurationLeft(*left)));
    showText(format, PercentDone(progress));
}

void MergeProgressBar::showText(const QString &format, int percent)
{
    // The shown text is compared, not the format: going from 37 to 38 changes the text under the
    // same format, while a report that changes neither raises no event.
    const QString before = text();
    setFormat(format);
    setValue(percent);
    if (text() != before) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void MergeProgressBar::end()
{
    // A timer left running would show the bar after the merge has ended.
    m_showTimer.stop();
    hide();
}

} // namespace quorvel
