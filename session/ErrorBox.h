#pragma once

#include <string_view>

// The "(owner){member} Error" box of a guarded procedure (critical icon, no
// title of its own).
void showErrorBox(std::string_view owner, std::string_view member);

// The same box for the failure being handled, after writing it, with the
// exception's own text (the ORA- message of a database failure), to the
// program's error log. Call it from inside the catch block.
void logFailureAndShowBox(std::string_view owner, std::string_view member);
