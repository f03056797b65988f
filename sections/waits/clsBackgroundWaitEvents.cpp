#include "clsBackgroundWaitEvents.h"

#include <string>

#include "EventWaitsSql.h"
#include "sections/common/ComputedBinds.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events of the interval, non-idle first, then by time and waits.
const waitsql::EventWaitsTexts kEvents = waitsql::eventWaitsTexts("stats$bg_event_summary", R"(and   e.total_waits        > nvl(b.total_waits,0)
and   (:TIMSTAT = 'FALSE' or ((e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 ) >= .001)
)");

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"ENAME", oradb::ORATYPE_VARCHAR2}, section::kTIMSTAT,
    section::kTRAN,
};

constexpr Statement kShapes[] = {
    section::kGetTIMSTAT,
    section::kGetTRAN,
    section::withText({"getBACKGROUND_WAIT_EVENTS", {}, Fetch::AllRows}, kEvents.all),
    section::withText({"getT_BACKGROUND_WAIT_EVENTS", {}, Fetch::KeyedRow}, kEvents.keyed),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsBackgroundWaitEvents", section::Kind::RowSet, kBinds, clsBackgroundWaitEvents::kRecord,
                                      kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsBackgroundWaitEvents::clsBackgroundWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsBackgroundWaitEvents::descriptor() { return kClass; }

bool clsBackgroundWaitEvents::getBACKGROUND_WAIT_EVENTS(int pair) { return fetch(kStatements(S("getBACKGROUND_WAIT_EVENTS")), pair); }
bool clsBackgroundWaitEvents::getT_BACKGROUND_WAIT_EVENTS(int pair) { return fetch(kStatements(S("getT_BACKGROUND_WAIT_EVENTS")), pair); }
