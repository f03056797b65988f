#include "clsinitParameters.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// VALUE is text and is compared as text: a parameter's value is shown as
// changed when its text changed.
constexpr std::string_view kParameters = R"(select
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
)";

const std::string kParametersAll = section::sqlLines(kParameters);
const std::string kParametersKeyed = section::keyedLines(kParameters, 4, 1, ") Z where Z.PARAMETER_NAME = :B5");

constexpr Statement kShapes[] = {
    section::withText({"getINIT_PARAMETERS_ALL", {}, Fetch::AllRows}, kParametersAll),
    section::withText({"getINIT_PARAMETERS_COL", {}, Fetch::KeyedRow}, kParametersKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsinitParameters", section::Kind::RowSet, kBinds,
                                      clsinitParameters::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsinitParameters::clsinitParameters() : SectionData(kClass) {}

const section::ClassDescriptor& clsinitParameters::descriptor() { return kClass; }

bool clsinitParameters::getINIT_PARAMETERS_ALL(int pair) { return fetch(kStatements(S("getINIT_PARAMETERS_ALL")), pair); }
bool clsinitParameters::getINIT_PARAMETERS_COL(int pair) { return fetch(kStatements(S("getINIT_PARAMETERS_COL")), pair); }
