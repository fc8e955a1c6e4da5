/*
 * Carries the main window's remembered choices between a WindowMemory and a QSettings store.
 * ProgramSettings opens the store, WriteWindowMemory fills it and ReadWindowMemory takes it back,
 * both through the same keys. Choices are stored as words, not enum numbers, so reordering an enum
 * does not change what a saved file means. The helpers above them turn words, counts and geometry
 * back into values and fall back to a default for what they do not accept.
 */
#include "mainwindow/window_memory.h"

#include <QRegularExpression>
#include <QSettings>

namespace quorvel {

namespace {

// Names of the keys and of the choices, as the file holds them.
constexpr char kDirectoryKey[] = "directory";
// The part before the slash becomes a section of the settings file, here [options]. A renamed key
// no longer finds the value saved under the old name, which then reads as its default.
constexpr char kHeaderKey[] = "options/header";
constexpr char kHeaderCountKey[] = "options/headerLines";
constexpr char kSpacingKey[] = "options/spacing";
constexpr char kSpacingCountKey[] = "options/spacingLines";
constexpr char kFilePatternKey[] = "files/pattern";
constexpr char kOutputDirectoryKey[] = "files/outputDirectory";
constexpr char kFileNamesKey[] = "output/fileNames";
constexpr char kLineEndsKey[] = "output/lineEnds";
constexpr char kPositionKey[] = "window/position";
constexpr char kSizeKey[] = "window/size";
constexpr char kSubfoldersKey[] = "files/subfolders";
constexpr char kOrderKey[] = "files/order";
constexpr char kReversedKey[] = "files/reversed";

// The words returned here are what saved files contain, and HeaderNamed compares against them, so
// changing one makes earlier files read as None.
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

// Inverse of HeaderName; a missing key arrives as an empty string and ends as None, like an
// unknown word.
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

QString OrderName(ListingOrder order)
{
    switch (order) {
    case ListingOrder::DateModified:
        return QStringLiteral("date");
    case ListingOrder::Size:
        return QStringLiteral("size");
    case ListingOrder::Name:
        break;
    }
    return QStringLiteral("name");
}

// Tries the orders other than Name by their stored word: "size" fails against "date", then matches
// Size. An order added to OrderName must join this list too, or it reads back as Name.
ListingOrder OrderNamed(const QString &name)
{
    for (const ListingOrder order : {ListingOrder::DateModified, ListingOrder::Size})
        if (name == OrderName(order))
            return order;
    return ListingOrder::Name;
}

// A count as a count box could hold it, else empty.
QString CountFrom(const QVariant &value)
{
    // Static, so the pattern is built once. "12" is kept, while "1000" and "-1" give an empty
    // string; an empty text also matches and stays empty.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    const QString text = value.toString();
    return digits.match(text).hasMatch() ? text : QString();
}

// Sizes and positions a window could have had; anything else is dropped.
constexpr int kLargestCoordinate = 1 << 16;

std::optional<QPoint> PositionFrom(const QVariant &value)
{
    // A missing key yields an invalid QVariant, which cannot convert; without this test toPoint()
    // would answer (0, 0), and that would pass for a remembered position.
    if (!value.canConvert<QPoint>())
        return std::nullopt;
    const QPoint point = value.toPoint();
    // Negative coordinates are accepted, since a screen may lie left of or above the primary one:
    // (-1920, 0) is kept, (70000, 0) exceeds 65536 and is dropped.
    if (std::abs(point.x()) > kLargestCoordinate || std::abs(point.y()) > kLargestCoordinate)
        return std::nullopt;
    return point;
}

std::optional<QSize> SizeFrom(const QVariant &value)
{
    if (!value.canConvert<QSize>())
        return std::nullopt;
    const QSize size = value.toSize();
    // Unlike a position, a size must be above zero both ways: 800 x 0 is dropped whole, not just
    // its height.
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kLargestCoordinate
        || size.height() > kLargestCoordinate)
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
    // Tested before any value is read, so a file that failed to load gives the complete set of
    // defaults and not a mixture.
    if (settings.status() != QSettings::NoError)
        return memory;
    memory.directory = settings.value(kDirectoryKey).toString();
    memory.header = HeaderNamed(settings.value(kHeaderKey).toString());
    memory.headerCount = CountFrom(settings.value(kHeaderCountKey));
    memory.spacing = settings.value(kSpacingKey).toString() == SpacingName(WindowMemory::Spacing::Between)
                         ? WindowMemory::Spacing::Between
                         : WindowMemory::Spacing::None;
    memory.spacingCount = CountFrom(settings.value(kSpacingCountKey));
    memory.filePattern = settings.value(kFilePatternKey).toString();
    memory.outputDirectory = settings.value(kOutputDirectoryKey).toString();
    // Compared as text because the settings file holds a bool as the word true, and a bool still
    // in memory converts to the same word. Anything else, a missing key or "1" included, reads as
    // false.
    memory.fileNames = settings.value(kFileNamesKey).toString() == QLatin1String("true");
    // Only "lf" selects Lf; a missing or unknown word gives CrLf, the default in WindowMemory.
    memory.lineEnds = settings.value(kLineEndsKey).toString() == QLatin1String("lf") ? LineEnd::Lf
                                                                                     : LineEnd::CrLf;
    memory.position = PositionFrom(settings.value(kPositionKey));
    memory.size = SizeFrom(settings.value(kSizeKey));
    memory.includeSubfolders = settings.value(kSubfoldersKey).toString() == QLatin1String("true");
    memory.order = OrderNamed(settings.value(kOrderKey).toString());
    memory.reversed = settings.value(kReversedKey).toString() == QLatin1String("true");
    return memory;
}

void WriteWindowMemory(QSettings &settings, const WindowMemory &memory)
{
    settings.setValue(kDirectoryKey, memory.directory);
    settings.setValue(kHeaderKey, HeaderName(memory.header));
    settings.setValue(kHeaderCountKey, memory.headerCount);
    settings.setValue(kSpacingKey, SpacingName(memory.spacing));
    settings.setValue(kSpacingCountKey, memory.spacingCount);
    settings.setValue(kFilePatternKey, memory.filePattern);
    settings.setValue(kOutputDirectoryKey, memory.outputDirectory);
    settings.setValue(kFileNamesKey, memory.fileNames);
    settings.setValue(kLineEndsKey, memory.lineEnds == LineEnd::Lf ? QStringLiteral("lf")
                                                                   : QStringLiteral("crlf"));
    // Without a position the key is left alone, so one saved earlier remains and is read next
    // time; the size below works the same way.
    if (memory.position)
        settings.setValue(kPositionKey, *memory.position);
    if (memory.size)
        settings.setValue(kSizeKey, *memory.size);
    settings.setValue(kSubfoldersKey, memory.includeSubfolders);
    settings.setValue(kOrderKey, OrderName(memory.order));
    settings.setValue(kReversedKey, memory.reversed);
    // Writes the changes out now instead of leaving them to the event loop or the destructor of
    // the settings object.
    settings.sync();
}

} // namespace quorvel
