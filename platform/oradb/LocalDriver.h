#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "LocalOpenSettings.h" // applyRepositoryPlanSettings, repositoryFileUri, for the tools

namespace oradb {

class OraDatabase;
namespace xlate { struct TranslateOptions; }

// The local repository driver: a STATSPACK repository in an SQLite file,
// opened read-only (never created), with the Oracle SQL of the callers
// translated to SQLite.

// Opens a repository file as its owner: user and password must match the
// account stored in the file. Throws OraError: ORA-01122 for a file that is
// missing, not SQLite, truncated or not a repository of this schema version;
// ORA-01017 for a wrong user or password or a repository without an account.
std::shared_ptr<OraDatabase> openLocalRepository(const std::filesystem::path& file, const std::string& user,
                                                 const std::string& password);

// Opens a repository file WITHOUT the account check. Only for sennavik-sql,
// which is given a file path by whoever can read the file anyway, and for
// tests. The program itself always goes through OraSession::OpenDatabase.
std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file);

// The same, its statements translated with `options` (without the
// translation cache): for tests that compare a rewrite's rows with the
// statement's as written.
std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file, const xlate::TranslateOptions& options);

} // namespace oradb
