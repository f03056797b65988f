#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct stat;

namespace oradb {

// Where the local driver looks for repository files: NAME.db answers to the TNS
// name NAME (case-insensitively). By default the per-user folder
// ($XDG_DATA_HOME or ~/.local/share)/sennavik/repositories, then the bundled
// "demo" folder beside the executable. The program and tests may replace it.
void setRepositoryFolders(std::vector<std::filesystem::path> folders);
const std::vector<std::filesystem::path>& repositoryFolders();

// The default folders, from the environment as it is now.
std::vector<std::filesystem::path> defaultRepositoryFolders();

// The file that answers to a TNS name, or nothing. A name holding a path
// separator or ".." never matches. Whatever is named so answers, a regular
// file before anything else of the same name in the same folder: a FIFO, a
// folder or a link loop named NAME.db is refused when it is opened
// (repositoryFileFault), with its reason, rather than passed over.
std::optional<std::filesystem::path> findRepository(const std::string& tnsName);

// Why the path is no file a repository can be read from, or nothing for a
// regular file (or a link to one): "the file does not exist", "it is a FIFO
// (named pipe), not a file", "it is a folder, not a file", "it is a device,
// not a file", ... Asked without opening the path, which for a FIFO would
// wait for a writer and for a device may act on it.
std::optional<std::string> repositoryFileFault(const std::filesystem::path& file);

// A rollback journal left beside the file by a write that was cut short (a
// "hot" journal, NAME-journal, not empty): why the file cannot be read until
// it is rolled back, with the command that does it; nothing when there is
// none. The engine must play such a journal back before the file can be
// read, which needs write access neither the driver nor the rewrite tool
// takes. Something other than a file under the journal's name is named for
// what it is (besideFileFault).
std::optional<std::string> hotJournalFault(const std::filesystem::path& file);

// What stands beside the file under the name the engine gives its journal
// or WAL file (suffix "-journal" or "-wal"), when that is no regular file:
// "NAME.db-journal beside it is a FIFO (named pipe), not a file (...)";
// nothing when nothing stands there (a link leading nowhere included, which
// the engine passes over alike) or a regular file does, whose size `size`
// then receives (0 otherwise). One `stat`, following links as the engine's
// open does: nothing is opened.
std::optional<std::string> besideFileFault(const std::filesystem::path& file, const char* suffix,
                                           std::uintmax_t* size = nullptr);

// A file name as a command the program prints for the user to run in the
// file's folder must hold it for a POSIX shell to take it as one word: a
// name of letters, digits and `_ . - + , : @ % =` alone as it is
// (`NAME.db`); any other in single quotes, each quote in it written '\''
// (`'リポジトリ 1.db'`, `'O'\''Brien.db'`). A name beginning with `-` is
// given as `./-NAME.db`, which no command takes for an option.
std::string shellWord(const std::string& fileName);

// What a file's status (stat) shows it to be when it is no regular file:
// "a folder, not a file", "a FIFO (named pipe), not a file", "a device, not
// a file", "a socket, not a file" or "not a regular file"; nothing for a
// regular file.
std::optional<std::string> notARegularFile(const struct stat& status);

} // namespace oradb
