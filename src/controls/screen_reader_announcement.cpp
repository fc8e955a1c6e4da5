#include "controls/screen_reader_announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

namespace quorvel {

namespace {

// Long enough for a screen reader to ask for the text after the event.
constexpr int kKeptMs = 10'000;

// An empty, zero-sized widget: only its accessible side exists.
class ScreenReaderAnnouncement final : public QWidget {
    Q_OBJECT

public:
    static constexpr char kName[] = "screenReaderAnnouncement";

    explicit ScreenReaderAnnouncement(QWidget &window) : QWidget(&window)
    {
        setObjectName(QString::fromLatin1(kName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        m_hideLater.setSingleShot(true);
        m_hideLater.setInterval(kKeptMs);
        connect(&m_hideLater, &QTimer::timeout, this, &QWidget::hide);
    }

    void say(const QString &text)
    {
        // Shown again, so that the same words said twice are heard twice.
        hide();
        setAccessibleName(text);
        show();
        m_hideLater.start();
    }

private:
    QTimer m_hideLater;
};

QAccessibleInterface *AnnouncementAccessible(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::ScreenReaderAnnouncement") || !object
        || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

} // namespace

void AnnounceToScreenReader(QWidget &source, const QString &text)
{
    static const bool installed = (QAccessible::installFactory(AnnouncementAccessible), true);
    Q_UNUSED(installed);
    QWidget *window = source.window();
    auto *announcement = window->findChild<ScreenReaderAnnouncement *>(
        QString::fromLatin1(ScreenReaderAnnouncement::kName), Qt::FindDirectChildrenOnly);
    if (announcement == nullptr)
        announcement = new ScreenReaderAnnouncement(*window);
    announcement->say(text);
}

} // namespace quorvel

#include "screen_reader_announcement.moc"
