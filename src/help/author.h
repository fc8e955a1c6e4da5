#pragma once

namespace quorvel::help {

// The made-up author whom the About box and the Tech Support page name.
// The address is on a domain reserved for examples; no mail reaches anyone.
inline constexpr char kAuthorName[] = "Corin Vale";
inline constexpr char kAuthorEmail[] = "cvale@example.com";

} // namespace quorvel::help
