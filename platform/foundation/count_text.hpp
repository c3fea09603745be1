// A whole number written the way German running text writes counts: thousands grouped
// with a full stop ("12.345 offen", "+ 1.100 weitere"). Every text that inserts a count
// into words goes through here, so no view groups one number and not the next.
//
//   foundation::countText(1176)    // "1.176"
//   foundation::countText(-2500)   // "-2.500"
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

/// `value` in German decimal digits with thousands grouped ("1.100", "999", "-12.345").
std::string countText(std::int64_t value);

}  // namespace foundation
