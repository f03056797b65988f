#pragma once

#include <memory>
#include <string>

#include "OraError.h"

namespace oradb {

class OraDatabase;

// The Oracle client driver: a live Oracle database through the Oracle Call
// Interface. The client library (libclntsh.so) is loaded with dlopen when a
// logon first needs it, so the program builds and runs without any client.
//
// Where the library is looked for, as Oracle's own drivers (ODPI-C) look,
// first hit wins:
//   1. $SENNAVIK_OCI_LIBRARY: a folder (an Instant Client) or the library
//      file itself; nothing else is tried when it is set;
//   2. the program's own folder;
//   3. the dynamic loader's search (LD_LIBRARY_PATH, the system's folders)
//      for libclntsh.so, then its versioned names, newest first;
//   4. $ORACLE_HOME/lib (a full client).
// In a folder, libclntsh.so and then its versioned names are tried; the
// libraries the client needs from its own folder (libnnz, libclntshcore ...)
// are loaded from there first, as an Instant Client carries no RPATH.

// No usable client library. The message (what()) says what was tried, where,
// what the loader answered, and which setting points at a client.
class OciClientUnavailable : public OraError {
public:
    explicit OciClientUnavailable(std::string reason);
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Logs on to the database the TNS name resolves to (through the client's own
// tnsnames.ora / EZConnect) with user and password. Throws OraError: the
// client's ORA- text when the logon is refused (ORA-12170 when it outlives the
// call time-out), or OciClientUnavailable when no usable client library is
// found. Every call that waits on the server goes through runBlocking() and
// is bounded by the call time-out (SENNAVIK_CALL_TIMEOUT seconds, 60 unless
// set; 0 waits for ever).
std::shared_ptr<OraDatabase> openOracleClient(const std::string& tnsName, const std::string& user,
                                              const std::string& password);

} // namespace oradb
