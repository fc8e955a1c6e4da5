#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::test {

// Writes a fixture file, replacing what is there. A fixture that cannot be
// written ends the test run: every check after it would be void.
void WriteFile(const QString &path, const QByteArray &bytes);

// Makes a directory and any missing parents; one that cannot be made ends
// the test run.
void MakeDirectory(const QString &path);

// A file's bytes, or "<missing>" when it cannot be read, so a comparison
// shows what went wrong.
QByteArray ReadFile(const QString &path);

// The text the C library gives for `errorNumber` in the running program's
// language, as the program shows it after a failed call.
QString ReasonFor(int errorNumber);

} // namespace quorvel::test
