#pragma once

#include <string>
#include <vector>

namespace quorvel {

// The orders a listing of text files can be put in.
enum class ListingOrder {
    Name,         // the natural order of names (NaturalLess)
    DateModified, // oldest first, so that logs merge in time order
    Size,         // smallest first
};

// Puts `names`, entries of `directory`, in `order`. Entries that compare
// equal keep the order of their names; an entry whose status cannot be read
// goes last (the merge's check then names it and the reason).
void SortListing(const std::string &directory, std::vector<std::string> &names,
                 ListingOrder order);

} // namespace quorvel
