#include "clsSQLorderedby.h"

#include <deque>
#include <vector>

#include "SQLorderedbyTexts.h"

namespace {

using section::Fetch;
using section::Statement;
using sqlorderedby::Kind;
using sqlorderedby::Ordering;

// The fields a getter of ordering `o` fills on `version`, in record order, each
// from the result column of the same name. Oracle 9 has no OLD_HASH_VALUE and
// no user I/O wait; Oracle 11 has the interval's largest and last sharable
// memory and version count where 10 and 9 have the end snapshot's value.
std::vector<std::string_view> copyList(std::string_view version, Ordering o)
{
    const std::string_view total = sqlorderedby::ranking(o).totalField;
    std::vector<std::string_view> c;
    for (const section::FieldDef& f : clsSQLorderedby::kRecord) {
        const std::string_view n = f.name;
        if (n.starts_with("TOTAL_") || n == "SHARED_POOL_SIZE") {
            if (!total.empty() && (n == total || n == "TOTAL_PRE"))
                c.push_back(n);
            continue;
        }
        if (n.starts_with("CLUSTER_WAIT")) {
            if (o == Ordering::Cluster)
                c.push_back(n);
            continue;
        }
        if (n == "OLD_HASH_VALUE" || n == "IO_WAIT_TIME" || n == "IO_WAIT_TIME_PEXEC") {
            if (version != "9")
                c.push_back(n);
            continue;
        }
        const bool gauge11 = n.starts_with("MAX_") || n.starts_with("LAST_") || n == "DELTA_VERSION_COUNT";
        if (gauge11 != (version == "11") && (gauge11 || n == "SHARABLE_MEM" || n == "VERSION_COUNT"))
            continue;
        c.push_back(n);
    }
    return c;
}

struct Built {
    std::deque<std::string> members;
    std::deque<std::vector<std::string_view>> columns;
    std::vector<Statement> statements;
    section::ClassDescriptor descriptor;
};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},  {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},  {"PAR", oradb::ORATYPE_NUMBER},
    {"TOP_NUM", oradb::ORATYPE_NUMBER},
};
static_assert(section::keysFollow<clsSQLorderedby::Keys>(kBinds));

const Built& built()
{
    static const Built b = [] {
        Built out;
        constexpr Kind kinds[] = {Kind::Total, Kind::Exec, Kind::Time};
        for (std::string_view version : {"11", "10", "9"}) {
            for (Ordering o : sqlorderedby::kOrderings) {
                for (Kind k : kinds) {
                    const std::string_view sql = sqlorderedby::statementText(version, o, k);
                    if (sql.empty())
                        continue;
                    out.members.push_back("getSQL_ORDERED_BY_" + std::string(sqlorderedby::orderingName(o)) + "_" +
                                          std::string(sqlorderedby::kindName(k)));
                    out.columns.push_back(copyList(version, o));
                    Statement s{out.members.back(), sql, k == Kind::Time ? Fetch::KeyedRow : Fetch::AllRows,
                                out.columns.back()};
                    s.form = version;
                    out.statements.push_back(s);
                }
            }
        }
        out.descriptor = {"clsSQLorderedby", section::Kind::RowSet, kBinds, clsSQLorderedby::kRecord,
                          out.statements};
        return out;
    }();
    return b;
}

} // namespace

clsSQLorderedby::clsSQLorderedby() : SectionData(descriptor()) {}

const section::ClassDescriptor& clsSQLorderedby::descriptor() { return built().descriptor; }

// Each getter runs its version's form; its name is resolved with every other
// when the catalogue is built.
#define SQLORDEREDBY_GETTER(NAME)                                                      \
    namespace {                                                                        \
    const section::NamedGetter k_##NAME{&clsSQLorderedby::descriptor, #NAME};          \
    }                                                                                  \
    bool clsSQLorderedby::NAME(int pair) { return fetchForVersion(k_##NAME, pair, NoVariant::Skip); }

SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CPU_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CPU_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CPU_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_ELAPSED_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_ELAPSED_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_ELAPSED_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_GETS_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_GETS_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_GETS_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_READS_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_READS_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_READS_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_EXECUTIONS_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_EXECUTIONS_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_PARSE_CALLS_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_PARSE_CALLS_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_SHARABLE_MEMORY_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_SHARABLE_MEMORY_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_VERSION_COUNT_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_VERSION_COUNT_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CLUSTER_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CLUSTER_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_CLUSTER_TIME)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_IO_WAIT_TOTAL)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_IO_WAIT_EXEC)
SQLORDEREDBY_GETTER(getSQL_ORDERED_BY_IO_WAIT_TIME)

#undef SQLORDEREDBY_GETTER
