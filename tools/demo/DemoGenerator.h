#pragma once

#include "platform/oradb/RepositorySchema.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// What sennavik-demo is asked to write.
struct DemoOptions {
    std::filesystem::path outFile;
    std::uint64_t seed = 1;
    int days = 14;                 // of hourly snapshots on the Oracle 11 database
    std::string user = "PERFSTAT"; // the demo's documented login
    std::string password = "perfstat";
    bool force = false;            // replace an existing file
    // Tests that generate many repositories take the cheap hash; no option sets it.
    oradb::PasswordCost passwordCost = oradb::PasswordCost::Interactive;
    // The form of the columns' checks; the tests and the fuzzer also write
    // the earlier ones. No option sets it.
    oradb::ColumnTypes columnTypes = oradb::ColumnTypes::Enforced;
    // Told after every snapshot written: the snapshots written so far and the
    // repository's total. Empty: nothing is told.
    std::function<void(long long written, long long total)> progress;
};

// The command line: OUT_FILE [--seed N] [--days N] [--user NAME --password TEXT] [--force].
// Nothing, with a message in error, when it cannot be used.
std::optional<DemoOptions> parseDemoArguments(const std::vector<std::string>& args, std::string& error);
std::string demoUsage();

// Writes the demo repository. The file appears only when complete. Throws
// std::runtime_error when the file exists (without force) or writing fails.
void generateDemoRepository(const DemoOptions& options);

// The progress line sennavik-demo shows on a terminal.
std::string demoProgressLine(long long written, long long total);

// The days of snapshots the Oracle 10 and 9 databases get for a given --days.
int smallDatabaseDays(int days);

} // namespace demo
