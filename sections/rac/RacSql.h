#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sections/common/MetricTable.h"

// Pieces of the RAC figures whose statements cross one-row inputs: each input
// a subquery written four blanks in, its text the lines inside its
// parentheses, every line followed by one blank.
namespace racsql {

// The growth of one statistic between the pair's snapshots, as `alias`: of
// stats$sysstat (aliases syb, sye), or of stats$dlm_misc (sdb, sde) where dlm.
std::string statisticGrowth(std::string_view alias, std::string_view name, bool dlm = false);

// A class's inputs by name (the alias of the column each one gives).
struct Input {
    std::string_view name;
    std::string text;
};

// "from ( <input> ), ( <input> ) ": the inputs `names` names, in that
// order. std::logic_error for a name not in `inputs`.
std::string fromInputs(std::span<const Input> inputs, section::Inputs names);

} // namespace racsql
