#include "merge/listing/natural_order.h"

#include "merge/listing/letter_case.h"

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

// A name's place in the list and where its key lies among all keys.
struct KeyedName {
    std::uint64_t head; // the key's first eight bytes, the first most significant, 0 past its end
    std::size_t keyStart;
    std::size_t keyEnd;
    std::size_t index;
};

// Two keys whose heads differ are in the order of their heads: the bytes
// before the first difference are equal, and a key that ends there is the
// shorter one. Most comparisons of a sort end there.
std::uint64_t HeadOf(std::string_view key)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// Puts every name where `order` says, following each cycle of the
// permutation, so no second list is made.
void Rearrange(std::vector<std::string> &names, std::vector<KeyedName> &order)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (order[i].index == i)
            continue;
        std::string held = std::move(names[i]);
        std::size_t to = i;
        while (order[to].index != i) {
            const std::size_t from = order[to].index;
            names[to] = std::move(names[from]);
            order[to].index = to;
            to = from;
        }
        names[to] = std::move(held);
        order[to].index = to;
    }
}

// Every character but a digit is lowered (in any script), every run of
// digits becomes the number of its significant digits, then those digits. The
// count starts with a byte from '0' to '9', so a run still sorts where a
// digit would among other characters; a count of 9 or more is '9' and the
// count in eight bytes, most significant first.
void AppendPartKey(std::string_view part, std::string &key)
{
    std::size_t i = 0;
    while (i < part.size()) {
        if (!IsDigit(part[i])) {
            i += AppendLowerCase(part, i, key);
            continue;
        }
        while (i < part.size() && part[i] == '0')
            ++i;
        const std::size_t first = i;
        while (i < part.size() && IsDigit(part[i]))
            ++i;
        const std::size_t length = i - first;
        if (length < 9) {
            key += static_cast<char>('0' + length);
        } else {
            key += '9';
            for (int shift = 56; shift >= 0; shift -= 8)
                key += static_cast<char>((static_cast<std::uint64_t>(length) >> shift) & 0xff);
        }
        key.append(part.substr(first, length));
    }
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// How long the name is without its extension, as GNU ls -v takes it: the
// longest run of parts ".x..." at its end, each a dot, an ASCII letter or
// '~', then letters, digits or '~' ("a.tar.gz" has ".tar.gz"; "1.5.0.7.txt"
// has ".txt"). The first byte always belongs to the stem.
std::size_t StemLength(std::string_view name)
{
    std::size_t stem = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        stem = ++i;
        while (i + 1 < name.size() && name[i] == '.'
               && (IsAsciiLetter(name[i + 1]) || name[i + 1] == '~')) {
            i += 2;
            while (i < name.size()
                   && (IsAsciiLetter(name[i]) || IsDigit(name[i]) || name[i] == '~'))
                ++i;
        }
    }
    return stem;
}

} // namespace

// Each folder of a path, then the name, is compared in turn; within each,
// the stem first, then the extension. A zero byte ends the stem and each
// folder: no byte of a part's key can be zero where a zero could stand in
// the other key (a name holds none, and the eight bytes of a long count
// line up in both keys), so a shorter stem or folder sorts first.
void AppendNaturalKey(std::string_view name, std::string &key)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        const std::string_view part = name.substr(start, end - start);
        const std::size_t stem = StemLength(part);
        AppendPartKey(part.substr(0, stem), key);
        key += '\0';
        AppendPartKey(part.substr(stem), key);
        if (slash == std::string_view::npos)
            return;
        key += '\0';
        start = slash + 1;
    }
}

void SortNaturally(std::vector<std::string> &names)
{
    // All keys in one string, so a long list costs no allocation per name,
    // and no list is copied: every page a long list touches costs a fault.
    std::string keys;
    std::vector<KeyedName> keyed;
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t start = keys.size();
        AppendNaturalKey(names[i], keys);
        keyed.push_back({HeadOf(std::string_view(keys).substr(start)), start, keys.size(), i});
    }
    const auto less = [&keys, &names](const KeyedName &left, const KeyedName &right) {
        if (left.head != right.head)
            return left.head < right.head;
        const std::string_view all = keys;
        const std::string_view leftKey = all.substr(left.keyStart, left.keyEnd - left.keyStart);
        const std::string_view rightKey = all.substr(right.keyStart, right.keyEnd - right.keyStart);
        if (const int order = leftKey.compare(rightKey))
            return order < 0;
        return names[left.index] < names[right.index];
    };
    if (std::is_sorted(keyed.begin(), keyed.end(), less))
        return;
    std::sort(keyed.begin(), keyed.end(), less);
    Rearrange(names, keyed);
}

} // namespace quorvel
