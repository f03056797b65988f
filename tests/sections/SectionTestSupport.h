#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sections/common/SectionData.h"
#include "session/clsSnapId.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/MessageRecorder.h"

namespace sectiontest {

// Records every message box while it lives.
using Messages = MessageRecorder;

// The bind names of the data classes that are on the database right now.
std::vector<std::string> boundNames(oradb::OraDatabase& db);

// The interval list of an instance, loaded from the repository by the shell's
// own list (statuses included).
std::unique_ptr<clsSnapId> loadPairs(const std::shared_ptr<oradb::OraDatabase>& db, long long dbid = 1,
                                     int instanceNumber = 1);

// A STATS$SYSSTAT row.
void sysstat(fixture::FixtureRepository& fx, long long snapId, const std::string& name, long long value,
             long long dbid = 1, int instanceNumber = 1);

// The value of a field of the class's record, found by its name:
// value(row, pair, field) as the recipes read it.
std::string valueOf(const section::SectionData& data, std::string_view field, int row, int pair);

// x rounded to two decimals as Oracle's ROUND(x, 2) does (half away from zero).
inline double round2(double x) { return std::round(x * 100.0) / 100.0; }

// A number as Oracle renders it: no trailing zeros, no leading zero before
// the point ("0.5" is ".5"), integers in full.
std::string ora(double x);

} // namespace sectiontest
