#pragma once

// What a file must be before the local driver reads it, and the log-on that
// checks it: the header, a WAL or hot journal beside it, the marks and the
// schema (RepositoryCheck.cpp), under the call time-out.

#include <filesystem>
#include <functional>

struct sqlite3;

namespace oradb::local {

struct Opened {
    sqlite3* db;
    bool immutable; // opened without locks (a file in WAL mode)
};

// Opens the file and checks it; thenRead reads what else the log-on needs
// in the same read transaction, so that a lock taken by another program
// meets the log-on once, at its first read, and never half-way.
Opened openChecked(const std::filesystem::path& file, const std::function<void(sqlite3*)>& thenRead = {});

// The log-on's checks of the file's marks and schema (after its header),
// inside the read transaction the caller holds.
void checkRepositoryFile(sqlite3* db, const std::filesystem::path& file);

} // namespace oradb::local
