#include "AppGlobals.h"

#include "clsSnapId.h"
#include "platform/oradb/OraDatabase.h"

// Completed by the shell: the range and instance list own their objects too.
std::shared_ptr<oradb::OraSession> gOraSession;
std::shared_ptr<oradb::OraDatabase> gOraDatabase;
