#include "clsinitParameters.h"

#include "sections/common/KeyedSql.h"

namespace {

using section::Fetch;
using section::Statement;

// VALUE is text and is compared as text: a parameter's value is shown as
// changed when its text changed.
constexpr section::SqlLines kParameters{R"(select
e.name AS PARAMETER_NAME,
DECODE(b.value,null,' ',b.value) AS BEGIN_VALUE,
DECODE(e.value,null,' ',DECODE(b.value, e.value, ' ', e.value)) AS END_VALUE
from stats$parameter b, stats$parameter e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and b.dbid(+)            = :B1
and e.dbid               = :B1
and b.instance_number(+) = :B2
and e.instance_number    = :B2
and b.name(+)            = e.name
and translate(e.name, '_', '#') not like '##%'
and (
       nvl(b.isdefault, 'X')   = 'FALSE'
    or nvl(b.ismodified,'X')  != 'FALSE'
    or     e.ismodified       != 'FALSE'
    or nvl(e.value,0)         != nvl(b.value,0)
)
order by e.name
)"};

constexpr auto kAll = section::allRowsSql<kParameters>();
constexpr auto kKeyed = section::keyedSql<kParameters, 4, 1, ") Z where Z.PARAMETER_NAME = :B5">();

constexpr Statement kStatements[] = {
    {"getINIT_PARAMETERS_ALL", kAll.view(), Fetch::AllRows},
    {"getINIT_PARAMETERS_COL", kKeyed.view(), Fetch::KeyedRow},
};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr section::ClassDescriptor kClass{"clsinitParameters", section::Kind::RowSet, kBinds,
                                          clsinitParameters::kRecord, kStatements};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsinitParameters::clsinitParameters() : SectionData(kClass) {}

const section::ClassDescriptor& clsinitParameters::descriptor() { return kClass; }

bool clsinitParameters::getINIT_PARAMETERS_ALL(int pair) { return fetch(S("getINIT_PARAMETERS_ALL"), pair); }
bool clsinitParameters::getINIT_PARAMETERS_COL(int pair) { return fetch(S("getINIT_PARAMETERS_COL"), pair); }
