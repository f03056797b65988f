#pragma once

#include <memory>

namespace oradb { class OraDatabase; class OraSession; }
class clsSnapId;
class clsSnapRange;
class clsDbInstance;

// The objects that live for the whole run (all on the UI thread).
extern std::shared_ptr<oradb::OraSession> gOraSession;
extern std::shared_ptr<oradb::OraDatabase> gOraDatabase;
extern std::unique_ptr<clsSnapId> gSnapId;         // defined with clsSnapId
extern std::unique_ptr<clsSnapRange> gSnapRange;   // defined with clsSnapRange
extern std::unique_ptr<clsDbInstance> gDbInstance; // defined with clsDbInstance
