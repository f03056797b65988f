#pragma once

#include "sections/common/SqlText.h"

// What both I/O-by-function sections read: each function's row at the begin
// and at the end snapshot, for the functions whose read requests grew, which
// closes the inner select of their statements.
namespace iostatsql {

inline constexpr section::SqlText kFunctionPair{R"(from STATS$IOSTAT_FUNCTION b, STATS$IOSTAT_FUNCTION e, STATS$IOSTAT_FUNCTION_NAME n
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.function_id = e.function_id
and n.function_id = e.function_id
and (e.small_read_reqs + e.large_read_reqs) - (b.small_read_reqs + b.large_read_reqs) > 0
)
)"};

} // namespace iostatsql
