#include "clsSegmentsby.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

using section::Fetch;
using section::Statement;

// The statistics of STATS$SEG_STAT the statements compute, in the order in
// which a global cache text lists them behind its ranking statistic.
enum Stat {
    kGcBufferBusy,
    kGcCrReceived,
    kGcCurrentReceived,
    kGcCrServed,
    kGcCuServed,
    kLogicalReads,
    kBlockChanges,
    kPhysicalReads,
    kPhysicalWrites,
    kDirectReads,
    kDirectWrites,
    kBufferBusy,
    kRowLockWaits,
    kItlWaits,
};

constexpr std::string_view kStatName[] = {
    "GC_BUFFER_BUSY",        "GC_CR_BLOCKS_RECEIVED",  "GC_CURRENT_BLOCKS_RECEIVED", "GLOBAL_CACHE_CR_BLOCKS_SERVED",
    "GLOBAL_CACHE_CU_BLOCKS_SERVED", "LOGICAL_READS",  "DB_BLOCK_CHANGES",           "PHYSICAL_READS",
    "PHYSICAL_WRITES",       "DIRECT_PHYSICAL_READS",  "DIRECT_PHYSICAL_WRITES",     "BUFFER_BUSY_WAITS",
    "ROW_LOCK_WAITS",        "ITL_WAITS",
};

// One ordering: the getters' stem, its ranking statistic and the statistics
// that follow PCT_TOTAL, in the order of its select lists.
struct Ordering {
    std::string_view stem;
    Stat ranking;
    std::vector<Stat> others;
};

const std::vector<Ordering>& orderings()
{
    static const std::vector<Ordering> all = {
        {"SEGMENTS_BY_LOGICAL_READS", kLogicalReads,
         {kBlockChanges, kPhysicalReads, kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy, kRowLockWaits,
          kItlWaits}},
        {"SEGMENTS_BY_PHYSICAL_READS", kPhysicalReads,
         {kPhysicalWrites, kLogicalReads, kBlockChanges, kDirectReads, kDirectWrites, kBufferBusy, kRowLockWaits,
          kItlWaits}},
        {"SEGMENTS_BY_ROW_LOCK_WAITS", kRowLockWaits,
         {kLogicalReads, kBlockChanges, kPhysicalReads, kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy,
          kItlWaits}},
        {"SEGMENTS_BY_ITL_WAITS", kItlWaits,
         {kLogicalReads, kBlockChanges, kPhysicalReads, kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy,
          kRowLockWaits}},
        {"SEGMENTS_BY_BUFFER_BUSY_WAITS", kBufferBusy,
         {kLogicalReads, kBlockChanges, kPhysicalReads, kPhysicalWrites, kDirectReads, kDirectWrites, kRowLockWaits,
          kItlWaits}},
        {"SEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS", kGcBufferBusy,
         {kGcCrReceived, kGcCurrentReceived, kGcCrServed, kGcCuServed, kLogicalReads, kBlockChanges, kPhysicalReads,
          kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy, kRowLockWaits, kItlWaits}},
        {"SEGMENTS_BY_CR_BLOCKS_RECEIVED", kGcCrReceived,
         {kGcBufferBusy, kGcCurrentReceived, kGcCrServed, kGcCuServed, kLogicalReads, kBlockChanges, kPhysicalReads,
          kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy, kRowLockWaits, kItlWaits}},
        {"SEGMENTS_BY_CURRENT_BLOCKS_RECEIVED", kGcCurrentReceived,
         {kGcBufferBusy, kGcCrReceived, kGcCrServed, kGcCuServed, kLogicalReads, kBlockChanges, kPhysicalReads,
          kPhysicalWrites, kDirectReads, kDirectWrites, kBufferBusy, kRowLockWaits, kItlWaits}},
    };
    return all;
}

// Each piece of a statement is followed by one blank.
struct Text {
    std::string s;
    Text& operator<<(std::string_view piece)
    {
        s.append(piece);
        s.push_back(' ');
        return *this;
    }
    Text& join(std::initializer_list<std::string_view> parts)
    {
        for (std::string_view p : parts)
            s.append(p);
        s.push_back(' ');
        return *this;
    }
};

std::string_view comma(bool last) { return last ? "" : ","; }

void outputLine(Text& t, Stat st, bool last)
{
    const std::string_view n = kStatName[st];
    if (st == kGcCrServed || st == kGcCuServed)
        t.join({"DECODE(r.", n, ",null,' ',r.", n, ") AS ", n, comma(last)});
    else
        t.join({"r.", n, " AS ", n, comma(last)});
}

void intervalLine(Text& t, Stat st, bool last)
{
    const std::string_view n = kStatName[st];
    t.join({"e.", n, " - nvl(b.", n, st == kLogicalReads ? ", 0)" : ",0)", " AS ", n, comma(last)});
}

// The top-ten text of an ordering (`top`), or the body of its one-segment text.
std::string orderingText(const Ordering& o, bool top)
{
    const std::string_view s = kStatName[o.ranking];
    Text t;
    if (!top)
        t << "select * from (";
    t << "select"
      << "n.OWNER AS OWNER,"
      << "n.TABLESPACE_NAME AS TABLESPACE,"
      << "n.OBJECT_NAME AS OBJECT_NAME,"
      << "NVL(n.SUBOBJECT_NAME,' ') AS SUBOBJECT_NAME,"
      << "n.OBJECT_TYPE AS OBJECT_TYPE,";
    outputLine(t, o.ranking, false);
    t << "ROUND(r.RATIO * 100,1) AS PCT_TOTAL,";
    for (std::size_t k = 0; k < o.others.size(); ++k)
        outputLine(t, o.others[k], k + 1 == o.others.size());
    t << "from stats$seg_stat_obj n,"
      << "("
      << "select"
      << "*"
      << "from ("
      << "select"
      << "e.dataobj#,"
      << "e.obj#,"
      << "e.ts#,"
      << "e.dbid,";
    intervalLine(t, o.ranking, false);
    t.join({"ratio_to_report(e.", s, " - nvl(b.", s, ", 0)) OVER () AS RATIO,"});
    for (std::size_t k = 0; k < o.others.size(); ++k)
        intervalLine(t, o.others[k], k + 1 == o.others.size());
    t << "from stats$seg_stat e, stats$seg_stat b"
      << "where b.snap_id(+) = :B3"
      << "and e.snap_id = :B4"
      << "and b.dbid(+) = :B1"
      << "and e.dbid = :B1"
      << "and b.instance_number(+) = :B2"
      << "and e.instance_number = :B2"
      << "and b.ts#(+) = e.ts#"
      << "and b.obj#(+) = e.obj#"
      << "and b.dataobj#(+) = e.dataobj#";
    t.join({"and e.", s, " - nvl(b.", s, ", 0) > 0"});
    if (top)
        t.join({"order by ", s, " desc"});
    t << ") d";
    if (top)
        t << "where rownum <= 10";
    t << ") r"
      << "where n.dataobj# = r.dataobj#"
      << "and n.obj# = r.obj#"
      << "and n.ts# = r.ts#"
      << "and n.dbid = r.dbid"
      // The level of the pair's own start snapshot: other databases and
      // instances keep snapshots under the same id.
      << "and 7 <= (select snap_level from stats$snapshot where snap_id = :B3 and dbid = :B1 and instance_number = :B2)";
    if (top)
        t.join({"order by r.", s, " desc"});
    else
        t << ") Z where Z.OWNER = :B5 and Z.OBJECT_NAME = :B6 and Z.SUBOBJECT_NAME = :B7 and Z.OBJECT_TYPE = :B8";
    return std::move(t.s);
}

// The fifteen columns an instance-wide getter copies; a global cache getter copies all twenty.
constexpr std::string_view kInstanceWideColumns[] = {
    "OWNER",           "TABLESPACE",        "OBJECT_NAME",          "SUBOBJECT_NAME",         "OBJECT_TYPE",
    "LOGICAL_READS",   "DB_BLOCK_CHANGES",  "PHYSICAL_READS",       "PHYSICAL_WRITES",        "DIRECT_PHYSICAL_READS",
    "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS", "ITL_WAITS",             "PCT_TOTAL",
};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},   {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},   {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
    {"B7", oradb::ORATYPE_VARCHAR2}, {"B8", oradb::ORATYPE_VARCHAR2},
};

// The sixteen texts, assembled once at start-up, and the statements that run them.
struct Catalogue {
    std::vector<std::string> members;
    std::vector<std::string> texts;
    std::vector<Statement> statements;
    section::ClassDescriptor descriptor;
};

const Catalogue& catalogue()
{
    static const Catalogue c = [] {
        Catalogue out;
        const auto& all = orderings();
        out.members.reserve(all.size() * 2);
        out.texts.reserve(all.size() * 2);
        for (const Ordering& o : all) {
            for (bool top : {true, false}) {
                out.members.push_back("get" + std::string(o.stem) + (top ? "_ALL" : "_COL"));
                out.texts.push_back(orderingText(o, top));
            }
        }
        for (std::size_t i = 0; i < out.texts.size(); ++i) {
            const bool globalCache = orderings()[i / 2].ranking <= kGcCuServed;
            const std::span<const std::string_view> columns =
                globalCache ? std::span<const std::string_view>() : std::span<const std::string_view>(kInstanceWideColumns);
            out.statements.push_back({out.members[i], out.texts[i], i % 2 == 0 ? Fetch::AllRows : Fetch::KeyedRow, columns});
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
    std::vector<std::string> k = keys;
    k.resize(4);
    if (k[2].empty())
        k[2].assign(1, ' ');
    return SectionData::bindPair(pair, k);
}

#define SEGMENTS_GETTER(name) \
    bool clsSegmentsby::get##name(int pair) { return fetch(statement("get" #name), pair); }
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
