#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OraError.h"

namespace oradb {

class OraDatabase;

// The Oracle client driver: a live Oracle database through the Oracle Call
// Interface. The client library (libclntsh.so) is loaded with dlopen when a
// logon first needs it, so the program builds and runs without any client.
//
// Where the library is looked for, first hit wins:
//   1. $SENNAVIK_OCI_LIBRARY, the full path of the library (nothing else is
//      tried when it is set);
//   2. $ORACLE_HOME/lib/libclntsh.so (a full client);
//   3. libclntsh.so and its versioned names (libclntsh.so.11.1 ...) through
//      the dynamic loader's own search, i.e. LD_LIBRARY_PATH (an Instant
//      Client folder) and the system's library folders.
std::vector<std::string> ociLibraryCandidates();

// No usable client library: the name cannot be resolved (ORA-12154). reason()
// says what was tried, where, and which setting points at a client.
class OciClientUnavailable : public OraError {
public:
    explicit OciClientUnavailable(std::string reason);
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Logs on to the database the TNS name resolves to (through the client's own
// tnsnames.ora / EZConnect) with user and password. Throws OraError: the
// client's ORA- text when the logon is refused, or OciClientUnavailable when
// no usable client library is found.
std::shared_ptr<OraDatabase> openOracleClient(const std::string& tnsName, const std::string& user,
                                              const std::string& password);

} // namespace oradb
