#include "LocalErrors.h"
#include "OraText.h"

#include <charconv>
#include <string_view>

#include <sqlite3.h>

#include "CallTimeout.h"
#include "EngineMemory.h"

namespace oradb::local {

OraError badFile(const std::filesystem::path& file, const std::string& reason)
{
    return OraError::ora(1122, "database file " + file.filename().string() + " failed verification check: " + reason);
}

// A file another connection holds locked (a writer updating it) past the
// busy time-out: Oracle's words for a lock, and who holds it.
bool isBusy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY;
}

OraError busyError()
{
    return OraError::ora(54, "resource busy and acquire with NOWAIT specified or timeout expired: another program is "
                             "writing this file; try again when it is done");
}

// A statement, or the log-on's checks, still running at the call time-out.
OraError timedOut()
{
    return OraError::ora(1013, "user requested cancel of current operation (the statement ran past the"
                               " call time-out of " + secondsText(callTimeoutMs()) + ", SENNAVIK_CALL_TIMEOUT)");
}

bool isInterrupt(int rc)
{
    return (rc & 0xff) == SQLITE_INTERRUPT;
}

// The engine's memory bound (EngineMemory.h), or the C library's own, met by
// a statement or by the log-on's checks: Oracle's words for the process
// running out of memory, never a damaged file.
OraError outOfMemory(const std::string& message)
{
    if (takeEngineMemoryRefusal())
        return OraError::ora(4030, "out of process memory (the statement's engine memory passed its bound of "
                                       + std::to_string(engineMemoryLimit() >> 20) + " MB)");
    return OraError::ora(4030, "out of process memory (" + message + ")");
}

bool isNoMemory(int rc)
{
    return (rc & 0xff) == SQLITE_NOMEM;
}

// "no such column: a.b" -> "A"."B", as Oracle names an invalid identifier.
std::string oracleIdentifier(std::string_view name)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        out += '"';
        out += upperAscii(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
        out += '"';
        if (dot == std::string_view::npos)
            break;
        out += ".";
        start = dot + 1;
    }
    return out;
}

// SQLite's complaint in Oracle's words; a message that already is Oracle's
// (raised by one of the registered Oracle functions) passes unchanged.
OraError queryError(sqlite3* db, int rc, bool preparing)
{
    const std::string message = sqlite3_errmsg(db);
    if (message.starts_with("ORA-")) {
        int code = 0;
        std::from_chars(message.data() + 4, message.data() + message.size(), code);
        return OraError(code, message);
    }
    if (message.starts_with("no such table"))
        return OraError::ora(942, "table or view does not exist");
    if (message.starts_with("no such column: "))
        return OraError::ora(904, oracleIdentifier(std::string_view(message).substr(16)) + ": invalid identifier");
    switch (rc & 0xff) {
    case SQLITE_BUSY:
        return busyError();
    case SQLITE_INTERRUPT:
        // Only the deadline interrupts a statement (LocalBackend::Deadline).
        return timedOut();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OraError::ora(1578, "ORACLE data block corrupted: the repository file is damaged (" + message + ")");
    case SQLITE_IOERR:
        return OraError::ora(1115, "IO error reading block from the repository file (" + message + ")");
    case SQLITE_NOMEM:
        return outOfMemory(message);
    default:
        break;
    }
    if (preparing)
        return OraError::ora(900, "invalid SQL statement: the local engine rejected it (" + message + ")");
    return OraError::ora(600, "internal error code, arguments: [local engine], [" + message + "]");
}

} // namespace oradb::local
