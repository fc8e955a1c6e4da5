#include "merge/text_files.h"

#include "merge/directory_entries.h"
#include "merge/hidden_output.h"
#include "merge/natural_order.h"

#include <algorithm>

namespace quorvel {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1, 0 or 1 as the digit run `left` is smaller, equal or larger in value
// than `right`; leading zeros do not count.
int CompareDigitRuns(std::string_view left, std::string_view right)
{
    const auto significant = [](std::string_view run) {
        const std::size_t first = run.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : run.substr(first);
    };
    left = significant(left);
    right = significant(right);
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    const int order = left.compare(right);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string_view DigitRun(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// The order without its tie-break: case-insensitive, digit runs by value.
// A digit run sorts where its first digit would among other characters.
int CompareNatural(std::string_view left, std::string_view right)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (IsDigit(left[i]) && IsDigit(right[j])) {
            const std::string_view leftRun = DigitRun(left, i);
            const std::string_view rightRun = DigitRun(right, j);
            if (const int order = CompareDigitRuns(leftRun, rightRun))
                return order;
            i += leftRun.size();
            j += rightRun.size();
            continue;
        }
        const auto a = static_cast<unsigned char>(LowerAscii(left[i]));
        const auto b = static_cast<unsigned char>(LowerAscii(right[j]));
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < left.size())
        return 1;
    if (j < right.size())
        return -1;
    return 0;
}

} // namespace

bool NaturalLess(std::string_view left, std::string_view right)
{
    if (const int order = CompareNatural(left, right))
        return order < 0;
    return left < right;
}

std::vector<std::string> ListTextFiles(const std::string &directory, const FilePattern &pattern)
{
    std::vector<std::string> names;
    ForEachEntry(directory, [&names, &pattern](const DirectoryEntry &entry) {
        // Links to regular files count; other kinds are not listed.
        if (pattern.matches(entry.name()) && !IsHiddenOutputName(entry.name())
            && entry.isRegularFile())
            names.emplace_back(entry.name());
    });
    SortNaturally(names);
    return names;
}

} // namespace quorvel
