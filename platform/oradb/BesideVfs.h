#pragma once

// The engine's files beside a database (its rollback journal, its WAL),
// opened so that nothing standing under their names is ever waited on.

#include <sqlite3.h>

namespace oradb {

// The open of a file through `system`, the VFS `vfs` wraps: a journal or
// WAL file that is no regular file (a FIFO, a socket, a device, or a link
// to one) is refused (SQLITE_CANTOPEN) before anything opens it: a FIFO's
// open waits for a writer, a read of it for its data, and a device's open
// may act on it. A journal opened read-only (the engine's look for a hot
// journal: its first byte) is opened here without waiting and checked
// again on the descriptor it opened, so that a FIFO put under the name
// after the look is refused too. The database file itself, a temporary
// and any other open go to `system` as they are.
int openBesideFile(sqlite3_vfs* system, sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                   int* outFlags);

// The system's VFS (the default one), copied into `vfs` with its own data
// (the unix VFS finds its locking style there) and registered, not as the
// default, under `name`, its opens going to `open`; `system` receives the
// system's VFS, to which `open` passes what it does not handle itself.
// Returns `name`. Once for each `vfs`, which lives as long as the engine.
const char* registerSystemVfsAs(sqlite3_vfs& vfs, const char* name,
                                int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*),
                                sqlite3_vfs*& system);

// The name of the system's VFS whose opens go through openBesideFile
// (registered at the first call, not as the default), for a connection of
// the program's own to a repository file it reads.
const char* besideSafeVfs();

} // namespace oradb
