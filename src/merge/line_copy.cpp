#include "merge/line_copy.h"

#include "merge/input_file.h"
#include "merge/line_copier.h"
#include "merge/merged_file.h"

namespace quorvel {

bool CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount, char *buffer)
{
    return CopyTextLines(input, output, dropCount, buffer);
}

} // namespace quorvel
