#include "AppGlobals.h"

#include "clsDbInstance.h"
#include "clsSnapId.h"
#include "clsSnapRange.h"
#include "platform/oradb/OraDatabase.h"

std::shared_ptr<oradb::OraSession> gOraSession;
std::shared_ptr<oradb::OraDatabase> gOraDatabase;
std::unique_ptr<clsSnapId> gSnapId;
std::unique_ptr<clsSnapRange> gSnapRange;
std::unique_ptr<clsDbInstance> gDbInstance;
