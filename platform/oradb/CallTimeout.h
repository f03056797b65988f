#pragma once

#include <string>

namespace oradb {

// How long one call may take, for the Oracle client and the local
// repository alike: SENNAVIK_CALL_TIMEOUT seconds (fractions allowed; 0 waits
// for ever), 60 when unset or not a number. In milliseconds.
unsigned callTimeoutMs();

// A time-out as messages and the log give it: "60 s", "0.3 s".
std::string secondsText(unsigned ms);

} // namespace oradb
