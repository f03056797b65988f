#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Pieces of the RAC figures whose statements cross one-row inputs: each input
// a subquery written four blanks in, its text the lines inside its
// parentheses, every line followed by one blank.
namespace racsql {

// The growth of one statistic between the pair's snapshots, as `alias`: of
// stats$sysstat (aliases syb, sye), or of stats$dlm_misc (sdb, sde) where dlm.
std::string statisticGrowth(std::string_view alias, std::string_view name, bool dlm = false);

// "select", the figure's column, then its inputs crossed in the from list.
std::string crossedInputs(std::string_view column, std::initializer_list<std::string_view> inputs);

} // namespace racsql
