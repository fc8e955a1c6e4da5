/*
 * Packs the header and spacing choices into one number and reads each back from it.
 */
#include "merge/merge_mode.h"

namespace quorvel {

MergeMode MergeModeFor(HeaderMode header, SpacingMode spacing)
{
    int h = 0;
    switch (header) {
    case HeaderMode::Keep: h = 0; break;
    case HeaderMode::StripAll: h = 1; break;
    case HeaderMode::StripAfterFirst: h = 2; break;
    }
    const int s = spacing == SpacingMode::Insert ? 1 : 0;
    return 1 + 2 * h + s;
}

bool ModeInsertsSpacing(MergeMode mode)
{
    // Meant for 1 to 6: 0 is even too and gives true.
    return mode % 2 == 0;
}

bool ModeStripsHeaders(MergeMode mode)
{
    return mode >= 3;
}

} // namespace quorvel
