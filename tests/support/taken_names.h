#pragma once

#include <QString>

namespace quorvel::test {

// Creates "merged file0.txt" to "merged file32767.txt" in `directory`: every
// name a merge may give its output, so the next merge finds none free. A name
// that cannot be created ends the test run.
void TakeEveryMergedFileName(const QString &directory);

} // namespace quorvel::test
