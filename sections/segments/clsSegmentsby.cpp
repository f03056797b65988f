#include "clsSegmentsby.h"

#include <array>
#include <vector>

#include "session/clsSnapId.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::sqlJoin;
using section::sqlLines;
using section::Statement;
using segmentsby::Ordering;
using segmentsby::Statistic;

// An ordering's statistics as a select list, each in its `line` form: the
// ranking statistic, then `share`, then the others.
std::string selectList(const Ordering& o, std::string_view Statistic::*line, std::string_view share)
{
    std::string out;
    for (std::size_t k = 0; k < o.statistics.size(); ++k) {
        out += segmentsby::statistic(o.statistics[k]).*line;
        out += k + 1 < o.statistics.size() ? ", " : " ";
        if (k == 0)
            out += sqlJoin({share, ", "});
    }
    return out;
}

// The text of an ordering: its ten segments that grew most (`top`), or the
// segment of :B5 to :B8, which wraps the same select without the ranking's
// order and limit.
std::string orderingText(const Ordering& o, bool top)
{
    const std::string_view ranked = o.statistics.front();
    const std::string growth = sqlJoin({"e.", ranked, " - nvl(b.", ranked, ", 0)"});
    std::string t = top ? "" : "select * from ( ";
    t += sqlLines(R"(select
n.OWNER AS OWNER,
n.TABLESPACE_NAME AS TABLESPACE,
n.OBJECT_NAME AS OBJECT_NAME,
NVL(n.SUBOBJECT_NAME,' ') AS SUBOBJECT_NAME,
n.OBJECT_TYPE AS OBJECT_TYPE,
)");
    t += selectList(o, &Statistic::shown, "ROUND(r.RATIO * 100,1) AS PCT_TOTAL");
    t += sqlLines(R"(from stats$seg_stat_obj n,
(
select
*
from (
select
e.dataobj#,
e.obj#,
e.ts#,
e.dbid,
)");
    t += selectList(o, &Statistic::grown, sqlJoin({"ratio_to_report(", growth, ") OVER () AS RATIO"}));
    t += sqlLines(R"(from stats$seg_stat e, stats$seg_stat b
where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.dbid(+) = :B1
and e.dbid = :B1
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.ts#(+) = e.ts#
and b.obj#(+) = e.obj#
and b.dataobj#(+) = e.dataobj#
)");
    t += sqlJoin({"and ", growth, " > 0 "});
    if (top)
        t += sqlJoin({"order by ", ranked, " desc "});
    t += ") d ";
    if (top)
        t += "where rownum <= 10 ";
    // The level is the pair's own start snapshot's: other databases and
    // instances keep snapshots under the same id.
    t += sqlLines(R"() r
where n.dataobj# = r.dataobj#
and n.obj# = r.obj#
and n.ts# = r.ts#
and n.dbid = r.dbid
and 7 <= (select snap_level from stats$snapshot where snap_id = :B3 and dbid = :B1 and instance_number = :B2)
)");
    if (top)
        t += sqlJoin({"order by r.", ranked, " desc "});
    else
        t += sqlLines(R"() Z
where Z.OWNER = :B5
and Z.OBJECT_NAME = :B6
and Z.SUBOBJECT_NAME = :B7
and Z.OBJECT_TYPE = :B8
)");
    return t;
}

// The fields an ordering's statements fill: the segment's names, its
// statistics and the share.
std::vector<std::string_view> fieldsOf(const Ordering& o)
{
    std::vector<std::string_view> out;
    for (const section::Column& c : segmentsby::kSegmentColumns)
        out.push_back(c.field);
    out.insert(out.end(), o.statistics.begin(), o.statistics.end());
    out.push_back(segmentsby::kShareColumn.field);
    return out;
}

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},   {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},   {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
    {"B7", oradb::ORATYPE_VARCHAR2}, {"B8", oradb::ORATYPE_VARCHAR2},
};
static_assert(section::keysFollow<clsSegmentsby::Keys>(kBinds));

// Per ordering its two statements, "get<stem>_ALL" (the top ten) and
// "get<stem>_COL" (one segment), assembled once at start-up.
struct Catalogue {
    static constexpr std::size_t kCount = std::size(segmentsby::kOrderings);
    std::array<std::vector<std::string_view>, kCount> fields;
    std::array<std::string, 2 * kCount> members, texts;
    std::vector<Statement> statements;
    section::ClassDescriptor descriptor;
};

const Catalogue& catalogue()
{
    static const Catalogue c = [] {
        Catalogue out;
        for (std::size_t i = 0; i < Catalogue::kCount; ++i) {
            const Ordering& o = segmentsby::kOrderings[i];
            out.fields[i] = fieldsOf(o);
            for (bool top : {true, false}) {
                const std::size_t k = out.statements.size();
                out.members[k] = sqlJoin({"get", o.stem, top ? "_ALL" : "_COL"});
                out.texts[k] = orderingText(o, top);
                out.statements.push_back(
                    {out.members[k], out.texts[k], top ? Fetch::AllRows : Fetch::KeyedRow, out.fields[i]});
            }
        }
        out.descriptor = {"clsSegmentsby", section::Kind::RowSet, kBinds, clsSegmentsby::kRecord, out.statements};
        return out;
    }();
    return c;
}

} // namespace

clsSegmentsby::clsSegmentsby() : SectionData(catalogue().descriptor) {}

const section::ClassDescriptor& clsSegmentsby::descriptor() { return catalogue().descriptor; }

bool clsSegmentsby::setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber,
                                   const std::string& startSnapId, const std::string& endSnapId,
                                   const std::string& owner, const std::string& objectName,
                                   const std::string& subobjectName, const std::string& objectType)
{
    return bind({dbid, instanceNumber, startSnapId, endSnapId, owner, objectName,
                 subobjectName.empty() ? std::string(" ") : subobjectName, objectType});
}

bool clsSegmentsby::bindPair(int pair, const std::vector<std::string>& keys)
{
    using section::keyValue;
    const clsSnapId& s = snapId();
    return setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                          s.END_SNAP_ID(pair), keyValue<&Keys::owner>(keys), keyValue<&Keys::objectName>(keys),
                          keyValue<&Keys::subobjectName>(keys), keyValue<&Keys::objectType>(keys));
}

// Each getter's name is resolved with every other when the catalogue is built.
#define SEGMENTS_GETTER(name)                                                          \
    namespace {                                                                        \
    const section::NamedGetter k_##name{&clsSegmentsby::descriptor, "get" #name};      \
    }                                                                                  \
    bool clsSegmentsby::get##name(int pair) { return fetch(statement(k_##name), pair); }
SEGMENTS_GETTER(SEGMENTS_BY_LOGICAL_READS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_LOGICAL_READS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_PHYSICAL_READS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_PHYSICAL_READS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_ROW_LOCK_WAITS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_ROW_LOCK_WAITS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_ITL_WAITS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_ITL_WAITS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_BUFFER_BUSY_WAITS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_BUFFER_BUSY_WAITS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_COL)
SEGMENTS_GETTER(SEGMENTS_BY_CR_BLOCKS_RECEIVED_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_CR_BLOCKS_RECEIVED_COL)
SEGMENTS_GETTER(SEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_ALL)
SEGMENTS_GETTER(SEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_COL)
#undef SEGMENTS_GETTER
