#include "clsJavaPoolAdvisory.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kAdvice = R"(select
java_pool_size_for_estimate        AS JAVA_POOL_SIZE_MB,
ROUND(java_pool_size_factor,1)     AS JP_SIZE_FACTR,
estd_lc_size                       AS EST_LC_SIZE_MB,
estd_lc_memory_objects             AS EST_LC_MEM_OBJ,
estd_lc_time_saved                 AS EST_LC_TIME_SAVED_SEC,
ROUND(estd_lc_time_saved_factor,1) AS EST_LC_TIME_SAVED_FACTR,
estd_lc_load_time                  AS EST_LC_LOAD_TIME_SEC,
ROUND(estd_lc_load_time_factor,1)  AS EST_LC_LOAD_TIME_FACTR,
estd_lc_memory_object_hits         AS EST_LC_MEM_OBJ_HITS
from stats$java_pool_advice
where snap_id                = :B4
and   dbid                   = :B1
and   instance_number        = :B2
and   estd_lc_memory_objects > 0
order by java_pool_size_for_estimate
)";

const std::string kAdviceAll = section::sqlLines(kAdvice);
const std::string kAdviceKeyed =
    section::keyedLines(kAdvice, 4, 1, ") Z where Z.JAVA_POOL_SIZE_MB = :B5 and Z.JP_SIZE_FACTR = :B6");

constexpr Statement kShapes[] = {
    section::withText({"getJAVA_POOL_ADVISORY_ALL", {}, Fetch::AllRows}, kAdviceAll),
    section::withText({"getJAVA_POOL_ADVISORY_COL", {}, Fetch::KeyedRow}, kAdviceKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_NUMBER},
};

const section::ClassDescriptor kClass{"clsJavaPoolAdvisory", section::Kind::RowSet, kBinds,
                                      clsJavaPoolAdvisory::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsJavaPoolAdvisory::clsJavaPoolAdvisory() : SectionData(kClass) {}

const section::ClassDescriptor& clsJavaPoolAdvisory::descriptor() { return kClass; }

bool clsJavaPoolAdvisory::getJAVA_POOL_ADVISORY_ALL(int pair) { return fetch(kStatements(S("getJAVA_POOL_ADVISORY_ALL")), pair); }
bool clsJavaPoolAdvisory::getJAVA_POOL_ADVISORY_COL(int pair) { return fetch(kStatements(S("getJAVA_POOL_ADVISORY_COL")), pair); }
