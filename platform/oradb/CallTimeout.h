#pragma once

namespace oradb {

// How long one call may take, for the Oracle client and the local
// repository alike: SENNAVIK_CALL_TIMEOUT seconds (fractions allowed; 0 waits
// for ever), 60 when unset or not a number. In milliseconds.
unsigned callTimeoutMs();

} // namespace oradb
