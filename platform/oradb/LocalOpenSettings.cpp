#include "LocalOpenSettings.h"

#include <cctype>
#include <cstdio>

#include <sqlite3.h>

namespace oradb {

void applyRepositoryPlanSettings(sqlite3* db)
{
    // Views the engine materialises (grouped subqueries, automatic indexes)
    // stay in memory: a temporary file per statement costs more than the
    // whole interval query.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // No Bloom filters: the engine builds one by reading the table it guards
    // on every run, so a statement over one interval that joins many
    // per-snapshot views (Instance CPU, the RAC statistics) would read the
    // whole repository each time. The keys already reach every table.
    constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000; // the engine's optimisation bits
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
}

std::string repositoryFileUri(const std::filesystem::path& file, std::string_view query)
{
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri.append(query);
}

} // namespace oradb
