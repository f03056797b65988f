#pragma once

#include "../OraError.h"

#include <string>

namespace oradb::xlate {

// A statement the translator cannot take: "ORA-00900: cannot translate <what> at line L, column C".
inline OraError translationError(const std::string& what, int line, int column)
{
    return OraError::ora(900, "cannot translate " + what + " at line " + std::to_string(line) + ", column "
                                  + std::to_string(column));
}

} // namespace oradb::xlate
