#pragma once

// How a repository file is opened and planned: for the driver's file gate
// and for the tools that open a repository through a connection of their own.

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace oradb {

// The engine settings the driver plans its statements under (temporary
// storage in memory, no Bloom filters), for a connection of a tool's own
// that is to plan and count them as the driver does.
void applyRepositoryPlanSettings(sqlite3* db);

// The file as an SQLite URI ("file:" and its absolute path, each byte but
// letters, digits and "/._-~" percent-encoded), followed by query, e.g.
// "?mode=ro".
std::string repositoryFileUri(const std::filesystem::path& file, std::string_view query);

} // namespace oradb
