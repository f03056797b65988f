#include "clsWaitEvents.h"

#include <string>

#include "EventWaitsSql.h"
#include "sections/common/ComputedBinds.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events of the interval, non-idle first, then by time and waits.
const waitsql::EventWaitsTexts kEvents = waitsql::eventWaitsTexts("stats$system_event", R"(and   e.total_waits         > nvl(b.total_waits,0)
and   (:TIMSTAT = 'FALSE' or ((e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 ) >= .001)
and   e.event not in ('smon timer','pmon timer','dispatcher timer','dispatcher listen timer','rdbms ipc message')
)");

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"ENAME", oradb::ORATYPE_VARCHAR2}, section::kTIMSTAT,
    section::kTRAN,
};

constexpr Statement kShapes[] = {
    section::kGetTIMSTAT,
    section::kGetTRAN,
    section::withText({"getWAIT_EVENTS", {}, Fetch::AllRows}, kEvents.all),
    section::withText({"getT_WAIT_EVENTS", {}, Fetch::KeyedRow}, kEvents.keyed),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsWaitEvents", section::Kind::RowSet, kBinds, clsWaitEvents::kRecord,
                                      kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsWaitEvents::clsWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsWaitEvents::descriptor() { return kClass; }

bool clsWaitEvents::getWAIT_EVENTS(int pair) { return fetch(kStatements(S("getWAIT_EVENTS")), pair); }
bool clsWaitEvents::getT_WAIT_EVENTS(int pair) { return fetch(kStatements(S("getT_WAIT_EVENTS")), pair); }
