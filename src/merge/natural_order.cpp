#include "merge/natural_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Appends the bytes whose plain byte order is NaturalLess's order before its
// tie-break: every character but a digit folded to lower case, and every run
// of digits as the number of its significant digits, then those digits. The
// count starts with a byte from '0' to '9', so a run still sorts where a
// digit would among other characters; a count of 9 or more is '9' and the
// count in eight bytes, most significant first.
void AppendKey(std::string_view name, std::string &key)
{
    std::size_t i = 0;
    while (i < name.size()) {
        if (!IsDigit(name[i])) {
            key += LowerAscii(name[i++]);
            continue;
        }
        while (i < name.size() && name[i] == '0')
            ++i;
        const std::size_t first = i;
        while (i < name.size() && IsDigit(name[i]))
            ++i;
        const std::size_t length = i - first;
        if (length < 9) {
            key += static_cast<char>('0' + length);
        } else {
            key += '9';
            for (int shift = 56; shift >= 0; shift -= 8)
                key += static_cast<char>((static_cast<std::uint64_t>(length) >> shift) & 0xff);
        }
        key.append(name.substr(first, length));
    }
}

struct KeyedName {
    std::string_view key;
    std::string *name;
};

bool KeyedLess(const KeyedName &left, const KeyedName &right)
{
    if (const int order = left.key.compare(right.key))
        return order < 0;
    return *left.name < *right.name;
}

} // namespace

void SortNaturally(std::vector<std::string> &names)
{
    // All keys in one string, so a long list costs no allocation per name.
    std::string keys;
    std::vector<std::size_t> ends;
    ends.reserve(names.size());
    for (const std::string &name : names) {
        AppendKey(name, keys);
        ends.push_back(keys.size());
    }
    std::vector<KeyedName> keyed;
    keyed.reserve(names.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        keyed.push_back({std::string_view(keys).substr(start, ends[i] - start), &names[i]});
        start = ends[i];
    }

    if (std::is_sorted(keyed.begin(), keyed.end(), KeyedLess))
        return;
    std::sort(keyed.begin(), keyed.end(), KeyedLess);
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const KeyedName &entry : keyed)
        sorted.push_back(std::move(*entry.name));
    names = std::move(sorted);
}

} // namespace quorvel
