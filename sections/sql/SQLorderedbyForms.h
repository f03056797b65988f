#pragma once

#include <string>
#include <string_view>

#include "SQLorderedbyTexts.h"

// The two families of ranking statements, each assembled in its own file:
// the Oracle 11 form (statement deltas over the interval's snapshots, an
// instance total, a ranking layer) and the Oracle 10 and 9 form (the end
// snapshot's statements paired with the start snapshot's). statementText
// keeps what they return.
namespace sqlorderedby {

// The text of `o` and `k` on Oracle 11, or "" where the ordering has none.
std::string oracle11Text(Ordering o, Kind k);

// The same on Oracle 10, or on Oracle 9 where release9.
std::string oracle10Text(bool release9, Ordering o, Kind k);

// The end snapshot's limit `column` (SHARABLE_MEM_TH, VERSION_COUNT_TH), as
// the threshold filters and the statement deltas' keep filter compare with it.
std::string snapshotLimit(std::string_view column);

} // namespace sqlorderedby
