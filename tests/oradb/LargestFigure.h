#pragma once

// The largest figure of STATS$SYSSTAT as a first statement on an opened
// repository reads it, or the statement's error: the tests that land a copy
// of other figures over a file tell by it which file the statement read.

#include <string>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"

inline std::string errorOrLargest(oradb::OraDatabase& db)
{
    try {
        return db.DbCreateDynaset("select max(value) AS V from stats$sysstat", 28)->FieldValue("V");
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}
