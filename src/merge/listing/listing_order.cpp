/*
 * Sorts a directory's names either directly by name or by keys read from each entry's status. All
 * keys are gathered before the sort, so comparisons stay consistent even if files change
 * meanwhile.
 */
#include "merge/listing/listing_order.h"

#include "merge/listing/natural_order.h"
#include "merge/listing/text_files.h"

#include <sys/stat.h>

#include <algorithm>

namespace quorvel {

namespace {

struct SortKey {
    bool known = false; // the entry's status could be read
    long long primary = 0;
    long long secondary = 0;
    // Points into the caller's vector, which must stay unchanged until the sorted copy is built.
    const std::string *name = nullptr;
};

SortKey KeyOf(const std::string &directory, const std::string &name, ListingOrder order)
{
    SortKey key;
    key.name = &name;
    struct stat status {};
    // Follows links, so a link sorts by its target's size or time.
    if (::stat((directory + '/' + name).c_str(), &status) != 0)
        return key;
    key.known = true;
    if (order == ListingOrder::Size) {
        key.primary = status.st_size;
    } else {
        key.primary = status.st_mtim.tv_sec;
        key.secondary = status.st_mtim.tv_nsec;
    }
    return key;
}

} // namespace

void SortListing(const std::string &directory, std::vector<std::string> &names,
                 ListingOrder order)
{
    if (order == ListingOrder::Name) {
        SortNaturally(names);
        return;
    }
    std::vector<SortKey> keys;
    keys.reserve(names.size());
    for (const std::string &name : names)
        keys.push_back(KeyOf(directory, name, order));
    std::sort(keys.begin(), keys.end(), [](const SortKey &left, const SortKey &right) {
        if (left.known != right.known)
            return left.known;
        if (left.primary != right.primary)
            return left.primary < right.primary;
        // Nanoseconds decide within one second: 10.2 s sorts before 10.7 s. For sizes both sides
        // are 0.
        if (left.secondary != right.secondary)
            return left.secondary < right.secondary;
        // std::sort is not stable, so ties need this; unreadable entries, all zeros, are ordered
        // here too.
        return NaturalLess(*left.name, *right.name);
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const SortKey &key : keys)
        sorted.push_back(*key.name);
    names = std::move(sorted);
}

} // namespace quorvel
