#include "BesideVfs.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oradb {
namespace {

// A journal opened to be read only: its descriptor and nothing else. The
// engine reads its first byte and closes it; a read-only connection never
// plays a journal back.
struct ReadOnlyFile {
    sqlite3_file base;
    int fd;
};

int fdOf(sqlite3_file* f) { return reinterpret_cast<ReadOnlyFile*>(f)->fd; }

int closeFile(sqlite3_file* f)
{
    ::close(fdOf(f));
    return SQLITE_OK;
}

int readFile(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    ssize_t got = 0;
    do
        got = ::pread(fdOf(f), buffer, static_cast<std::size_t>(amount), offset);
    while (got < 0 && errno == EINTR);
    if (got == amount)
        return SQLITE_OK;
    if (got < 0)
        return SQLITE_IOERR_READ;
    // As the system's VFS answers a short read: the rest zeroed.
    std::memset(static_cast<char*>(buffer) + got, 0, static_cast<std::size_t>(amount - got));
    return SQLITE_IOERR_SHORT_READ;
}

int writeFile(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int truncateFile(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int syncFile(sqlite3_file*, int) { return SQLITE_OK; }

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    struct stat st {};
    if (::fstat(fdOf(f), &st) != 0)
        return SQLITE_IOERR_FSTAT;
    *size = st.st_size;
    return SQLITE_OK;
}

int lockFile(sqlite3_file*, int) { return SQLITE_OK; }
int checkReservedLock(sqlite3_file*, int* reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}
int fileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int sectorSize(sqlite3_file*) { return 4096; }
int deviceCharacteristics(sqlite3_file*) { return 0; }

const sqlite3_io_methods kReadOnlyMethods = {
    .iVersion = 1,
    .xClose = closeFile,
    .xRead = readFile,
    .xWrite = writeFile,
    .xTruncate = truncateFile,
    .xSync = syncFile,
    .xFileSize = fileSize,
    .xLock = lockFile,
    .xUnlock = lockFile,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

bool isRegular(const char* name)
{
    struct stat st {};
    return ::stat(name, &st) != 0 || S_ISREG(st.st_mode); // nothing there: the open says so
}

sqlite3_vfs* g_system = nullptr;

int openGuarded(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    return openBesideFile(g_system, vfs, name, file, flags, outFlags);
}

} // namespace

int openBesideFile(sqlite3_vfs* system, sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                   int* outFlags)
{
    file->pMethods = nullptr;
    if (!name || !(flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)))
        return system->xOpen(vfs, name, file, flags, outFlags);
    if (!isRegular(name))
        return SQLITE_CANTOPEN;
    if (!(flags & SQLITE_OPEN_READONLY) || !(flags & SQLITE_OPEN_MAIN_JOURNAL))
        return system->xOpen(vfs, name, file, flags, outFlags);
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return SQLITE_CANTOPEN;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return SQLITE_CANTOPEN;
    }
    auto* opened = reinterpret_cast<ReadOnlyFile*>(file);
    opened->fd = fd;
    opened->base.pMethods = &kReadOnlyMethods;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

const char* registerSystemVfsAs(sqlite3_vfs& vfs, const char* name,
                                int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*),
                                sqlite3_vfs*& system)
{
    system = sqlite3_vfs_find(nullptr);
    vfs = *system;
    vfs.zName = name;
    vfs.xOpen = open;
    vfs.pNext = nullptr;
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
}

const char* besideSafeVfs()
{
    static const char* const name = [] {
        static sqlite3_vfs vfs;
        return registerSystemVfsAs(vfs, "sennavik-beside", &openGuarded, g_system);
    }();
    return name;
}

} // namespace oradb
