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
// only read. A row the form written now refuses (a text or a blob in a
// NUMBER or DATE, a number or date outside Oracle's range, a magnitude below
// 1e-130, a fraction of a second, a blob in a text column, a RAW not of
// upper-case hexadecimal of even length within its size, in any column)
// stops the rewrite, naming the table, the column, the value and the row's
// key. An empty text ('') is written as NULL, as Oracle stores it (in every
// table but the account's); in a NOT NULL column it stops the rewrite the
// same way. `from` may be of any text encoding (UTF-16 included); `to` is
// UTF-8. A `from` that is no regular file is named for what it is, without
// opening it; one with a hot journal beside it with the command that rolls
// it back. Whatever stands under `to`, a link leading nowhere included, is
// replaced only when forced. The rows go to a temporary file beside `to`,
// packed into a second one (each table and index in one piece, in key
// order) that is renamed to `to` once complete, with the mode any new file
// gets (0666 less the umask): on any failure nothing is left at `to` and
// the temporaries are removed, on SIGINT, SIGTERM or SIGHUP too (the
// signal then ends the process by its default action; one ignored when the
// rewrite begins, as under nohup, stays ignored; the handlers there before
// are put back when the rewrite returns). A NUL in a text value named is
// written as char(0). Returns the rows written; throws RewriteError.
long long rewriteRepository(const RewriteOptions& options);

} // namespace rewrite
