#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rewrite {

struct RewriteOptions {
    std::filesystem::path from; // a repository of an earlier form (or holding the planner's statistics)
    std::filesystem::path to;   // the file to write in the form written now
    bool force = false;         // replace `to` when it exists
};

// sennavik-rewrite [--force] OLD_FILE NEW_FILE. Nothing, with a message in
// error, when it cannot be used.
std::optional<RewriteOptions> parseRewriteArguments(const std::vector<std::string>& args, std::string& error);
std::string rewriteUsage();

struct RewriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `to` in the form createRepositorySchema writes now, with every row
// of `from` (the owner account included) and no planner statistics. `from`
// must hold the repository's tables with their columns and keys (a file the
// log-on refuses only for its form, its indexes or its statistics); it is
// only read. A row the form written now refuses (a text, a blob, a number
// or date outside Oracle's range, in any column) stops the rewrite, naming
// the table, the column and the row's key. The rows go to a temporary file
// beside `to`, renamed to it once complete: on any failure nothing is left
// at `to` and the temporary is removed. Returns the rows written; throws
// RewriteError.
long long rewriteRepository(const RewriteOptions& options);

} // namespace rewrite
