#pragma once

#include <QString>

class QWebEngineLoadingInfo;

namespace quorvel {

// "Cannot open <address>: <reason>", the one way the Tech Support window
// says that it could not open an address. The address is shown as the
// window shows a name: what would act in it (a line break, a control
// character, a turn of direction) is written as an escape.
QString CannotOpenText(const QString &address, const QString &reason);

// Why a load failed, in words; the engine's own code where it has no words.
QString LoadFailureReason(const QWebEngineLoadingInfo &info);

// The page the window shows in place of one that failed to load: its title
// "Cannot open <address>", its text CannotOpenText. Light or dark as the
// user prefers.
QString FailurePage(const QString &address, const QString &reason);

} // namespace quorvel
