#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

class QWidget;

namespace quorvel {

// The file name of the Tech Support module, without the platform's suffix.
inline constexpr const char *kBrowserModuleName = "quorvel-browser";

// The support page Help, Tech Support opens: techsupport.htm beside the
// program, as in the build tree, or else where an install puts the
// program's shared files (share/quorvel beside lib/quorvel).
QString SupportPagePath();

// Loads the Tech Support module from directory (the program's own directory)
// and opens a new Tech Support window on addressPath. Returns the window, or
// null with error set to a message that names the module and the reason.
// As the administrator the window opens only the local files of the help
// (Browsing::ShippedHelpOnly); for anyone else, any address.
QWidget *OpenTechSupportWindow(const QString &directory, const QString &addressPath,
                               QString &error);

// The effective user the Tech Support window is opened for: the process's
// own, unless a FakeEffectiveUser plays another.
uid_t EffectiveUserId();

// For tests: while it lives, EffectiveUserId() answers userId. The web
// engine's sandbox still follows the real user.
class FakeEffectiveUser {
public:
    explicit FakeEffectiveUser(uid_t userId);
    ~FakeEffectiveUser();
    FakeEffectiveUser(const FakeEffectiveUser &) = delete;
    FakeEffectiveUser &operator=(const FakeEffectiveUser &) = delete;

private:
    std::optional<uid_t> previous;
};

} // namespace quorvel
