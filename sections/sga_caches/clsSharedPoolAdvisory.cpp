#include "clsSharedPoolAdvisory.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kAdvice = R"(select
shared_pool_size_for_estimate      AS SHARED_POOL_SIZE_MB,
ROUND(shared_pool_size_factor,1)   AS SP_SIZE_FACTR,
estd_lc_size                       AS EST_LC_SIZE_MB,
estd_lc_memory_objects             AS EST_LC_MEM_OBJ,
estd_lc_time_saved                 AS EST_LC_TIME_SAVED_SEC,
ROUND(estd_lc_time_saved_factor,1) AS EST_LC_TIME_SAVED_FACTR,
estd_lc_load_time                  AS EST_LC_LOAD_TIME_SEC,
ROUND(estd_lc_load_time_factor,1)  AS EST_LC_LOAD_TIME_FACTR,
estd_lc_memory_object_hits         AS EST_LC_MEM_OBJ_HITS
from stats$shared_pool_advice
where snap_id           = :B4
and dbid                = :B1
and instance_number     = :B2
order by shared_pool_size_for_estimate
)";

// Oracle 9: the same without the load time and its factor.
constexpr std::string_view kAdvice9 = R"(select
shared_pool_size_for_estimate      AS SHARED_POOL_SIZE_MB,
ROUND(shared_pool_size_factor,1)   AS SP_SIZE_FACTR,
estd_lc_size                       AS EST_LC_SIZE_MB,
estd_lc_memory_objects             AS EST_LC_MEM_OBJ,
estd_lc_time_saved                 AS EST_LC_TIME_SAVED_SEC,
ROUND(estd_lc_time_saved_factor,1) AS EST_LC_TIME_SAVED_FACTR,
estd_lc_memory_object_hits         AS EST_LC_MEM_OBJ_HITS
from stats$shared_pool_advice
where snap_id           = :B4
and dbid                = :B1
and instance_number     = :B2
order by shared_pool_size_for_estimate
)";

const std::string kAdviceAll = section::sqlLines(kAdvice);
const std::string kAdviceKeyed =
    section::keyedLines(kAdvice, 1, 1, ") Z where Z.SHARED_POOL_SIZE_MB = :B5 and Z.SP_SIZE_FACTR = :B6");
const std::string kAdvice9All = section::sqlLines(kAdvice9);
const std::string kAdvice9Keyed =
    section::keyedLines(kAdvice9, 1, 1, ") Z where Z.SHARED_POOL_SIZE_MB = :B5 and Z.SP_SIZE_FACTR = :B6");

constexpr auto kFields9 = section::fieldsOf(clsSharedPoolAdvisory::kColumns9);

constexpr Statement kShapes[] = {
    section::withText({"getSHARED_POOL_ADVISORY_ALL", {}, Fetch::AllRows, {}, true, "11"}, kAdviceAll),
    section::withText({"getSHARED_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, {}, true, "11"}, kAdviceKeyed),
    section::withText({"getSHARED_POOL_ADVISORY_ALL", {}, Fetch::AllRows, {}, true, "10"}, kAdviceAll),
    section::withText({"getSHARED_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, {}, true, "10"}, kAdviceKeyed),
    section::withText({"getSHARED_POOL_ADVISORY_ALL", {}, Fetch::AllRows, kFields9, true, "9"}, kAdvice9All),
    section::withText({"getSHARED_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, kFields9, true, "9"}, kAdvice9Keyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_NUMBER},
};

const section::ClassDescriptor kClass{"clsSharedPoolAdvisory", section::Kind::RowSet, kBinds,
                                      clsSharedPoolAdvisory::kRecord, kStatements.all()};

bool knownVersion(const std::string& v) { return v == "9" || v == "10" || v == "11"; }

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsSharedPoolAdvisory::descriptor, "getSHARED_POOL_ADVISORY_ALL"};
const section::NamedGetter kColGetter{&clsSharedPoolAdvisory::descriptor, "getSHARED_POOL_ADVISORY_COL"};

} // namespace

clsSharedPoolAdvisory::clsSharedPoolAdvisory() : SectionData(kClass) {}

const section::ClassDescriptor& clsSharedPoolAdvisory::descriptor() { return kClass; }

bool clsSharedPoolAdvisory::getSHARED_POOL_ADVISORY_ALL(int pair)
{
    if (!knownVersion(version()))
        return true;
    return fetch(statement(kAllGetter, version()), pair);
}

bool clsSharedPoolAdvisory::getSHARED_POOL_ADVISORY_COL(int pair)
{
    if (!knownVersion(version()))
        return true;
    return fetch(statement(kColGetter, version()), pair);
}
