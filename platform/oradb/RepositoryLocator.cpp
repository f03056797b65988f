/*
 * Finds repository files by TNS name across an ordered list of folders, and explains without
 * opening anything why a path, or the journal or WAL name beside it, cannot be read. A mutex
 * guards a process-wide folder list, which is filled from the environment on first read unless
 * setRepositoryFolders stored one earlier. findRepository returns the best match in the first
 * folder that has any. The fault checks stat the path and word non-regular files through
 * notARegularFile. hotJournalFault quotes the file name with shellWord in the command it prints.
 */
#include "RepositoryLocator.h"
#include "OraText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <sys/stat.h>

namespace oradb {
std::vector<std::filesystem::path> defaultRepositoryFolders()
{
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An XDG_DATA_HOME that is set but empty counts as unset, and so does an empty HOME; with
    // neither, only the demo folder can be listed.
    if (dataHome && *dataHome)
        folders.push_back(std::filesystem::path(dataHome) / "sennavik" / "repositories");
    else if (home && *home)
        folders.push_back(std::filesystem::path(home) / ".local" / "share" / "sennavik" / "repositories");
    std::error_code ec;
    // If the executable's link cannot be read, the demo folder is left out and no error is raised.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        folders.push_back(exe.parent_path() / "demo");
    return folders;
}

namespace {

struct FolderList {
    std::mutex mutex;
    // Tells "never set" from "set to an empty list", so an empty list given to
    // setRepositoryFolders is kept rather than replaced by the defaults.
    bool set = false;
    std::vector<std::filesystem::path> folders;
};

FolderList& folderList()
{
    static FolderList list;
    return list;
}

// A TNS name is a name: anything that could steer the look-up to another
// folder is refused before the file system is asked.
bool isPlainName(const std::string& name)
{
    if (name.empty())
        return false;
    // The view's length of 3 puts the NUL in the set; as a plain C string the set would end before
    // it. A name such as "a\0b" is refused.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return false;
    // Any ".." is refused, even inside a name such as "A..B".
    return name.find("..") == std::string::npos;
}

} // namespace

void setRepositoryFolders(std::vector<std::filesystem::path> folders)
{
    FolderList& list = folderList();
    std::lock_guard lock(list.mutex);
    list.folders = std::move(folders);
    list.set = true;
}

const std::vector<std::filesystem::path>& repositoryFolders()
{
    FolderList& list = folderList();
    std::lock_guard lock(list.mutex);
    if (!list.set) {
        list.folders = defaultRepositoryFolders();
        list.set = true;
    }
    return list.folders;
}

std::optional<std::filesystem::path> findRepository(const std::string& tnsName)
{
    if (!isPlainName(tnsName))
        return std::nullopt;
    // For example, "orcl" becomes "ORCL.db".
    const std::string wanted = upperAscii(tnsName) + ".db";
    for (const auto& folder : repositoryFolders()) {
        std::error_code ec;
        std::vector<std::filesystem::path> matches;
        // An error opening or reading a folder, such as a missing folder, ends the scan of that
        // folder quietly and moves on to the next.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const auto name = it->path().filename().string();
            // The extension stays as written ("NAME.db"); only the name ignores case.
            if (name.size() != wanted.size() || !name.ends_with(".db"))
                continue;
            if (upperAscii(name.substr(0, name.size() - 3)) + ".db" != wanted)
                continue;
            matches.push_back(it->path());
        }
        if (!matches.empty()) {
            // Regular files first (stat only: nothing is opened), then by name.
            std::stable_sort(matches.begin(), matches.end());
            // The stable partition keeps name order within each group. With a FIFO "ORCL.db" and a
            // file "orcl.db", the file is returned. A type error counts as not regular and sends
            // the path to the back.
            std::stable_partition(matches.begin(), matches.end(), [](const std::filesystem::path& p) {
                std::error_code typeError;
                return std::filesystem::is_regular_file(p, typeError);
            });
            return matches.front();
        }
    }
    return std::nullopt;
}

std::optional<std::string> repositoryFileFault(const std::filesystem::path& file)
{
    struct stat st {};
    // stat follows links, so a link to a regular file passes and a link leading nowhere reports
    // ENOENT.
    if (::stat(file.c_str(), &st) != 0) {
        // errno is copied at once, before strerror or string building can change it.
        const int error = errno;
        if (error == ENOENT)
            return "the file does not exist";
        if (error == ELOOP)
            return "it is a symbolic link that leads round in a loop";
        return std::string("the file cannot be reached (") + std::strerror(error) + ")";
    }
    if (const auto what = notARegularFile(st))
        return "it is " + *what;
    return std::nullopt;
}

std::optional<std::string> hotJournalFault(const std::filesystem::path& file)
{
    // Something other than a file under the journal name is reported first, before its size is
    // read.
    if (auto fault = besideFileFault(file, "-journal"))
        return fault;
    std::error_code ec;
    std::filesystem::path journal = file;
    journal += "-journal";
    // A missing or empty journal is not hot. A failed file_size sets ec, and the trailing test
    // returns nothing in that case too.
    if (!std::filesystem::exists(journal, ec) || std::filesystem::file_size(journal, ec) == 0 || ec)
        return std::nullopt;
    return "a hot journal " + journal.filename().string()
         + " lies beside it: a write to the repository was cut short and must be rolled back first; run \"sqlite3 "
         + shellWord(file.filename().string())
         + " 'PRAGMA integrity_check'\" in its folder as the file's owner (it rolls the write back), then try again";
}

std::optional<std::string> besideFileFault(const std::filesystem::path& file, const char* suffix,
                                           std::uintmax_t* size)
{
    // Zeroed first so that every return path leaves size defined.
    if (size)
        *size = 0;
    std::filesystem::path beside = file;
    beside += suffix;
    struct stat st {};
    if (::stat(beside.c_str(), &st) != 0) {
        const int error = errno;
        // A missing entry, including a link leading nowhere, is no fault.
        if (error == ENOENT)
            return std::nullopt;
        return beside.filename().string() + " beside it cannot be looked at (" + std::strerror(error) + ")";
    }
    const auto what = notARegularFile(st);
    if (!what) {
        if (size)
            *size = static_cast<std::uintmax_t>(st.st_size);
        return std::nullopt;
    }
    const bool journal = std::strcmp(suffix, "-journal") == 0;
    return beside.filename().string() + " beside it is " + *what + " (the name of the engine's "
         + (journal ? "rollback journal" : "WAL file") + "): remove it, then try again";
}

std::string shellWord(const std::string& fileName)
{
    // "-x.db" becomes "./-x.db", which the plain test below then accepts.
    const std::string name = fileName.starts_with('-') ? "./" + fileName : fileName;
    // An empty name is not plain and comes out as ''.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::strchr("_.-+,:@%=/", c) != nullptr;
    });
    if (plain)
        return name;
    std::string quoted = "'";
    for (const char c : name) {
        // Each quote closes the quoted run, adds an escaped quote and reopens it: O'Brien.db
        // becomes 'O'\''Brien.db'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::optional<std::string> notARegularFile(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "a folder, not a file";
    if (S_ISFIFO(status.st_mode))
        return "a FIFO (named pipe), not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "a device, not a file";
    if (S_ISSOCK(status.st_mode))
        return "a socket, not a file";
    // Any file type not tested above ends here.
    return "not a regular file";
}

} // namespace oradb
