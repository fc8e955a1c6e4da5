#pragma once

#include "merge/base/merge_settings.h"
#include "merge/listing/listing_order.h"

#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>


namespace quorvel {

// What the main window remembers between starts. Each value read from
// settings that is missing or not one the window could have written is
// left at its default.
struct WindowMemory {
    enum class Header { None, All, AfterFirst };
    enum class Spacing { None, Between };

    QString directory; // empty: none remembered
    Header header = Header::None;
    QString headerCount; // up to three digits
    Spacing spacing = Spacing::None;
    QString spacingCount;
    QString filePattern;     // the kind of file the list shows; empty: text files
    QString outputDirectory; // empty: beside the files
    bool fileNames = false;  // a name line before each file's text
    LineEnd lineEnds = LineEnd::CrLf;
    // The window's frame position and client size.
    std::optional<QPoint> position;
    std::optional<QSize> size;
    bool includeSubfolders = false; // the list shows the subfolders' files too
    ListingOrder order = ListingOrder::Name; // the sort chosen last
    bool reversed = false;                   // and turned round
};

// The program's settings: quorvel/quorvel.conf in the freedesktop
// configuration directory ($XDG_CONFIG_HOME, else ~/.config).
std::unique_ptr<QSettings> ProgramSettings();

// An unreadable or corrupt file reads as the defaults.
WindowMemory ReadWindowMemory(QSettings &settings);
void WriteWindowMemory(QSettings &settings, const WindowMemory &memory);

} // namespace quorvel
