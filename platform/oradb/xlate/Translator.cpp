#include "Translator.h"

#include "../OraError.h"

namespace oradb::xlate {

// Placeholder until the translator lands: refuses everything.
const Translation& translate(std::string_view)
{
    throw OraError(0, "translator not built yet");
}

void registerOracleFunctions(sqlite3*) {}

} // namespace oradb::xlate
