#pragma once

// What a file must be before the local driver reads it, and the log-on that
// checks it: the header, a WAL or hot journal beside it, the marks and the
// schema (RepositoryCheck.cpp), under the call time-out.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;

namespace oradb::local {

// What tells the file: the device and inode it lives on, its size, its
// time of last modification and of last change (which no `touch -r`
// puts back; all zero once it cannot be read).
struct FileIdentity {
    std::uintmax_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
    bool operator==(const FileIdentity&) const = default;
    bool sameFile(const FileIdentity& o) const { return device == o.device && inode == o.inode && inode != 0; }
};
// One `stat` of the path.
FileIdentity fileIdentity(const std::filesystem::path& file);

// The reason a file is refused once it changed under an open connection in
// a way no check can follow (another file under the name, a shorter one).
inline constexpr const char* kRewritten = "the file was rewritten while it was open: log on again to read it";
// The reason a log-on gives up on a file that moved under each of its
// tries (a loader beside it committing back to back, copies landing over
// it): the file was never open to the user.
inline constexpr const char* kChangedAtLogOn = "the file kept changing while it was being opened: log on again";

struct Opened {
    sqlite3* db;
    bool immutable;        // opened without locks (a file in WAL mode)
    FileIdentity identity; // the file as its checks found it
    std::uint32_t counter; // the header's change counter as its checks found it
};

// Opens the file and checks it; thenRead reads what else the log-on needs
// in the same read transaction, so that a lock taken by another program
// meets the log-on once, at its first read, and never half-way.
Opened openChecked(const std::filesystem::path& file, const std::function<void(sqlite3*)>& thenRead = {});

// The refusal of a file in WAL mode that the connection cannot read as it
// is (its header says WAL, or a -wal file lies beside it), with the command
// that leaves it in rollback-journal mode; nothing otherwise. Asked where
// the engine could not open the file's WAL: the connection opens none (it
// would create NAME.db-wal and NAME.db-shm beside the file). A -wal is
// named only when one holds something (walBesideFault), as in WAL mode or
// as left behind beside a file that is not, as the header says.
std::optional<std::string> walFault(const std::filesystem::path& file);

// What lies beside the file under the name of its WAL: a -wal holding
// something (a writer's changes, live or left behind), refused as the
// log-on refuses a file in WAL mode with one, or, beside a file not in WAL
// mode (walMode false: its header says rollback journal), as a WAL file
// left behind, which the engine would read through all the same; something
// other than a file, for what it is; nothing for no -wal or an empty one,
// which the engine passes over. One `stat`: a file read without locks
// (opened immutable) is looked at so at each read's beginning, where the
// engine, taking no locks, would read on past a writer's commits.
std::optional<std::string> walBesideFault(const std::filesystem::path& file, bool walMode = true);

// The log-on's checks of the file's marks and schema (after its header),
// inside the read transaction the caller holds.
void checkRepositoryFile(sqlite3* db, const std::filesystem::path& file);

// The log-on's checks of an open connection's file, its header included
// (read through the connection's own handle of the file, under the read
// lock the caller's transaction holds), then its marks and schema.
void checkOpenRepositoryFile(sqlite3* db, const std::filesystem::path& file);

// The engine's change counter as the file's header now holds it (0 when it
// cannot be read): a copy of the same size whose times the file system
// cannot tell apart (made within the same tick of its clock as the file's
// last change) still moves it, unless it keeps it. Read through the
// connection's own handle of the file, as the look is made while the
// connection holds its lock: a descriptor of the file opened and closed
// beside the engine's would let go of every lock this process holds on it
// (POSIX record locks belong to the process and the file), and a writer
// could commit in the middle of the read.
std::uint32_t changeCounter(sqlite3* db);

} // namespace oradb::local
