#pragma once

// The local driver's errors in Oracle's words: a refused file, a lock, the
// call time-out, the memory bound, and whatever else the engine answers.

#include <filesystem>
#include <string>

#include "OraError.h"

struct sqlite3;

namespace oradb::local {

// ORA-01122 naming the file and the reason it is refused.
OraError badFile(const std::filesystem::path& file, const std::string& reason);
bool isBusy(int rc);
OraError busyError();
OraError timedOut();
bool isInterrupt(int rc);
OraError outOfMemory(const std::string& message);
bool isNoMemory(int rc);
// SQLite's complaint about the statement it prepares or runs.
OraError queryError(sqlite3* db, int rc, bool preparing);

} // namespace oradb::local
