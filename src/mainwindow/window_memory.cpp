#include "mainwindow/window_memory.h"

#include <QRegularExpression>
#include <QSettings>

namespace quorvel {

namespace {

// Names of the keys and of the choices, as the file holds them.
constexpr char DirectoryKey[] = "directory";
constexpr char HeaderKey[] = "options/header";
constexpr char HeaderCountKey[] = "options/headerLines";
constexpr char SpacingKey[] = "options/spacing";
constexpr char SpacingCountKey[] = "options/spacingLines";
constexpr char PositionKey[] = "window/position";
constexpr char SizeKey[] = "window/size";

QString HeaderName(WindowMemory::Header header)
{
    switch (header) {
    case WindowMemory::Header::All:
        return QStringLiteral("all");
    case WindowMemory::Header::AfterFirst:
        return QStringLiteral("afterFirst");
    case WindowMemory::Header::None:
        break;
    }
    return QStringLiteral("none");
}

WindowMemory::Header HeaderNamed(const QString &name)
{
    if (name == HeaderName(WindowMemory::Header::All))
        return WindowMemory::Header::All;
    if (name == HeaderName(WindowMemory::Header::AfterFirst))
        return WindowMemory::Header::AfterFirst;
    return WindowMemory::Header::None;
}

QString SpacingName(WindowMemory::Spacing spacing)
{
    return spacing == WindowMemory::Spacing::Between ? QStringLiteral("between")
                                                     : QStringLiteral("none");
}

// A count as a count box could hold it, else empty.
QString CountFrom(const QVariant &value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    const QString text = value.toString();
    return digits.match(text).hasMatch() ? text : QString();
}

// Sizes and positions a window could have had; anything else is dropped.
constexpr int LargestCoordinate = 1 << 16;

std::optional<QPoint> PositionFrom(const QVariant &value)
{
    if (!value.canConvert<QPoint>())
        return std::nullopt;
    const QPoint point = value.toPoint();
    if (std::abs(point.x()) > LargestCoordinate || std::abs(point.y()) > LargestCoordinate)
        return std::nullopt;
    return point;
}

std::optional<QSize> SizeFrom(const QVariant &value)
{
    if (!value.canConvert<QSize>())
        return std::nullopt;
    const QSize size = value.toSize();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > LargestCoordinate
        || size.height() > LargestCoordinate)
        return std::nullopt;
    return size;
}

} // namespace

std::unique_ptr<QSettings> ProgramSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("quorvel"), QStringLiteral("quorvel"));
}

WindowMemory ReadWindowMemory(QSettings &settings)
{
    WindowMemory memory;
    if (settings.status() != QSettings::NoError)
        return memory;
    memory.directory = settings.value(DirectoryKey).toString();
    memory.header = HeaderNamed(settings.value(HeaderKey).toString());
    memory.headerCount = CountFrom(settings.value(HeaderCountKey));
    memory.spacing = settings.value(SpacingKey).toString() == SpacingName(WindowMemory::Spacing::Between)
                         ? WindowMemory::Spacing::Between
                         : WindowMemory::Spacing::None;
    memory.spacingCount = CountFrom(settings.value(SpacingCountKey));
    memory.position = PositionFrom(settings.value(PositionKey));
    memory.size = SizeFrom(settings.value(SizeKey));
    return memory;
}

void WriteWindowMemory(QSettings &settings, const WindowMemory &memory)
{
    settings.setValue(DirectoryKey, memory.directory);
    settings.setValue(HeaderKey, HeaderName(memory.header));
    settings.setValue(HeaderCountKey, memory.headerCount);
    settings.setValue(SpacingKey, SpacingName(memory.spacing));
    settings.setValue(SpacingCountKey, memory.spacingCount);
    if (memory.position)
        settings.setValue(PositionKey, *memory.position);
    if (memory.size)
        settings.setValue(SizeKey, *memory.size);
    settings.sync();
}

} // namespace quorvel
