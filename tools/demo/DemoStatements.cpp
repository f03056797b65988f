/*
 * Builds the demo's catalogue of SQL statements, each with a text made from a fixed table list, a
 * workload profile with per-execution costs, random identifiers and, for most kinds, one or two
 * execution plans. makeStatements draws one number per candidate to choose its kind, fills the
 * fields for that kind and drops any candidate whose text was already produced, looping until
 * `count` distinct statements exist. PlanBuilder receives plan lines as depth-first nesting
 * levels, derives each line's parent and position as it goes, and fills costs bottom-up in finish.
 * The caller's nextPlanHash is advanced after every plan, so plan hash values keep increasing
 * across all plans built from it.
 */
#include "tools/demo/DemoStatements.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <span>
#include <string_view>

namespace demo {
namespace {

// Every table has exactly six columns, and columnList wraps its index modulo 6. In each entry
// `key` equals columns[0]. An index line in a plan uses objectNumber + 1 as its object number.
struct TableDef {
    std::string_view owner, name, alias;
    std::string_view key;
    std::string_view columns[6];
    long long rows;
    long long objectNumber;
};

// The order matters: makeStatements takes the first eight entries (the SALES tables) as the tables
// for DML, joins and reports, so the HR entries must stay at the end.
constexpr TableDef kTables[] = {
    {"SALES", "ORDERS", "o", "ORDER_ID",
     {"ORDER_ID", "CUSTOMER_ID", "ORDER_DATE", "STATUS", "TOTAL_AMOUNT", "SALES_REP_ID"}, 48000000, 74211},
    {"SALES", "ORDER_ITEMS", "oi", "ORDER_ID",
     {"ORDER_ID", "LINE_NO", "PRODUCT_ID", "QUANTITY", "UNIT_PRICE", "DISCOUNT"}, 190000000, 74215},
    {"SALES", "CUSTOMERS", "c", "CUSTOMER_ID",
     {"CUSTOMER_ID", "CUST_NAME", "REGION", "CREDIT_LIMIT", "CREATED_AT", "SEGMENT_CODE"}, 2100000, 74202},
    {"SALES", "PRODUCTS", "p", "PRODUCT_ID",
     {"PRODUCT_ID", "PRODUCT_NAME", "CATEGORY", "LIST_PRICE", "SUPPLIER_ID", "STATUS"}, 86000, 74205},
    {"SALES", "INVENTORY", "i", "PRODUCT_ID",
     {"PRODUCT_ID", "WAREHOUSE_ID", "QTY_ON_HAND", "QTY_RESERVED", "LAST_COUNTED", "BIN_CODE"}, 410000, 74208},
    {"SALES", "PAYMENTS", "pm", "PAYMENT_ID",
     {"PAYMENT_ID", "ORDER_ID", "PAID_AT", "AMOUNT", "METHOD", "STATUS"}, 45000000, 74218},
    {"SALES", "SHIPMENTS", "s", "SHIPMENT_ID",
     {"SHIPMENT_ID", "ORDER_ID", "SHIPPED_AT", "CARRIER", "STATUS", "TRACKING_NO"}, 41000000, 74221},
    {"SALES", "AUDIT_LOG", "al", "LOG_ID",
     {"LOG_ID", "TABLE_NAME", "ACTION", "CHANGED_BY", "CHANGED_AT", "ROW_KEY"}, 310000000, 74224},
    {"HR", "EMPLOYEES", "e", "EMPLOYEE_ID",
     {"EMPLOYEE_ID", "LAST_NAME", "DEPARTMENT_ID", "SALARY", "HIRE_DATE", "MANAGER_ID"}, 5200, 73310},
    {"HR", "DEPARTMENTS", "d", "DEPARTMENT_ID",
     {"DEPARTMENT_ID", "DEPARTMENT_NAME", "LOCATION_ID", "MANAGER_ID", "COST_CENTER", "STATUS"}, 120, 73305},
};

// "OrderEntry" is listed three times, so the uniform pick at the module default gives it three
// times the weight of any other module.
constexpr std::string_view kModules[] = {
    "JDBC Thin Client", "OrderEntry", "OrderEntry", "OrderEntry", "Warehouse", "Billing",
    "SQL*Plus", "ReportServer", "DBMS_SCHEDULER", "httpd@web01 (TNS V1-V3)",
};

// Consumed in order, one per statement index 7, 47, 87 and so on, until all seven are used. A text
// starting with "update" gets command type 6, the others 3.
constexpr std::string_view kRecursive[] = {
    "select obj#,type#,ctime,mtime,stime, status, dataobj#, flags, oid$, spare1, spare2 from obj$ "
    "where owner#=:1 and name=:2 and namespace=:3 and remoteowner is null and linkname is null and subname is null",
    "select /*+ rule */ bucket, endpoint, col#, epvalue from histgrm$ where obj#=:1 and intcol#=:2 and row#=:3 "
    "order by bucket",
    "select i.obj#,i.ts#,i.file#,i.block#,i.intcols,i.type#,i.flags,i.property,i.pctfree$,i.initrans,i.maxtrans,"
    "i.blevel,i.leafcnt,i.distkey,i.lblkkey,i.dblkkey,i.clufac,i.cols,i.analyzetime,i.samplesize,i.dataobj#,"
    "nvl(i.degree,1),nvl(i.instances,1),i.rowcnt,mod(i.pctthres$,256),i.indmethod#,i.trunccnt,nvl(c.unicols,0),"
    "nvl(c.deferrable#+c.valid#,0),nvl(i.spare1,i.intcols),i.spare4,i.spare2,i.spare6,decode(i.pctthres$,null,"
    "null,mod(trunc(i.pctthres$/256),256)),ist.cachedblk,ist.cachehit,ist.logicalread from ind$ i, ind_stats$ ist, "
    "(select enabled, min(cols) unicols,min(to_number(bitand(defer,1))) deferrable#,min(to_number(bitand(defer,4))) "
    "valid# from cdef$ where obj#=:1 and enabled > 1 group by enabled) c where i.obj#=c.enabled(+) and "
    "i.obj# = ist.obj#(+) and i.bo#=:1 order by i.obj#",
    "update seq$ set increment$=:2,minvalue=:3,maxvalue=:4,cycle#=:5,order$=:6,cache=:7,highwater=:8,audit$=:9,"
    "flags=:10 where obj#=:1",
    "select job, nvl2(last_date, 1, 0) from sys.job$ where (((:1 <= next_date) and (next_date <= :2)) or "
    "((last_date is null) and (next_date < :3))) and (field1 = :4 or (field1 = 0 and 'Y' = :5)) and "
    "(this_date is null) order by next_date, job",
    "select t.ts#,t.file#,t.block#,nvl(t.bobj#,0),nvl(t.tab#,0),t.intcols,nvl(t.clucols,0),t.audit$,t.flags,"
    "t.pctfree$,t.pctused$,t.initrans,t.maxtrans,t.rowcnt,t.blkcnt,t.empcnt,t.avgspc,t.chncnt,t.avgrln,"
    "t.analyzetime,t.samplesize,t.cols,t.property,nvl(t.degree,1),nvl(t.instances,1),t.avgspc_flb,t.flbcnt,"
    "t.kernelcols,nvl(t.trigflag, 0),nvl(t.spare1,0),nvl(t.spare2,0),t.spare4,t.spare6,ts.cachedblk,"
    "ts.cachehit,ts.logicalread from tab$ t, tab_stats$ ts where t.obj#= :1 and t.obj# = ts.obj# (+)",
    "SELECT COUNT(*) FROM V$SESSION WHERE STATUS = 'ACTIVE' AND TYPE = 'USER'",
};

// Uniform pick by modulo; the span must not be empty.
const TableDef& pick(DemoRandom& rng, std::span<const TableDef> tables)
{
    return tables[rng.next() % tables.size()];
}

// Joins `count` column names starting at `from`, wrapping after the sixth, e.g. from 4 and count 3
// gives columns 4, 5, 0. With `qualified` each name gets the table alias and a dot.
std::string columnList(const TableDef& t, int from, int count, bool qualified)
{
    std::string out;
    for (int k = 0; k < count; ++k) {
        if (k)
            out += ", ";
        if (qualified)
            out += std::string(t.alias) + ".";
        out += t.columns[(from + k) % 6];
    }
    return out;
}

std::string fullName(const TableDef& t)
{
    return std::string(t.owner) + "." + std::string(t.name);
}

// Lines must be added in depth-first order, a child directly after its parent or after an earlier
// sibling's subtree. m_stack holds the ids of the lines still open as possible ancestors.
class PlanBuilder {
public:
    explicit PlanBuilder(Release release) : m_release(release) {}

    // The object fields are set only when `t` is given. `index` switches them to the table's
    // primary-key index. `access` and `filter` become the predicate texts.
    PlanBuilder& line(int depth, std::string op, std::string options = {}, const TableDef* t = nullptr,
                      bool index = false, std::string access = {}, std::string filter = {})
    {
        PlanLine l;
        l.id = static_cast<int>(m_lines.size());
        l.depth = depth;
        l.operation = std::move(op);
        l.options = std::move(options);
        while (!m_stack.empty() && m_lines[m_stack.back()].depth >= depth)
            m_stack.pop_back();
        l.parentId = m_stack.empty() ? -1 : m_stack.back();
        // Position counts earlier lines with the same parent and depth, plus one; the root gets 0.
        // In the join plan the second depth-3 TABLE ACCESS gets position 2.
        int siblings = 0;
        for (const PlanLine& other : m_lines)
            if (other.parentId == l.parentId && other.depth == depth)
                ++siblings;
        l.position = l.parentId < 0 ? 0 : siblings + 1;
        if (t) {
            l.owner = t->owner;
            // The index name is the table name with "_PK" appended, and its object number is the
            // table's plus one.
            l.objectName = index ? std::string(t->name) + "_PK" : std::string(t->name);
            l.objectType = index ? "INDEX (UNIQUE)" : "TABLE";
            l.objectNumber = t->objectNumber + (index ? 1 : 0);
            // A query block alias, the alias's first letter in upper case followed by "@SEL$1", is
            // set for every release except V9.
            if (m_release != Release::V9)
                l.alias = std::string(1, static_cast<char>(std::toupper(t->alias[0]))) + "@SEL$1";
        }
        l.accessPredicates = std::move(access);
        l.filterPredicates = std::move(filter);
        m_stack.push_back(l.id);
        m_lines.push_back(std::move(l));
        return *this;
    }

    // Costs grow towards the root: each line costs its own work plus its children's.
    Plan finish(DemoRandom& rng, long long hash)
    {
        for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
            PlanLine& l = *it;
            long long own = l.objectType == "TABLE" && l.options == "FULL" ? rng.range(900, 42000)
                          : l.objectNumber ? rng.range(1, 4)
                                           : rng.range(0, 30);
            long long children = 0;
            for (const PlanLine& c : m_lines)
                if (c.parentId == l.id)
                    children += c.cost;
            l.cost = own + children;
            l.cardinality = l.options == "FULL" ? rng.range(20000, 4000000) : rng.range(1, 40);
            l.bytes = l.cardinality * rng.range(12, 160);
        }
        Plan p;
        p.hashValue = hash;
        // The plan's cost is the root's, which already includes every line below it; an empty plan
        // costs 0.
        p.cost = m_lines.empty() ? 0 : m_lines.front().cost;
        // The lines are moved out, so a builder gives only one plan.
        p.lines = std::move(m_lines);
        return p;
    }

private:
    Release m_release;
    std::vector<PlanLine> m_lines;
    std::vector<int> m_stack;
};

// Builds a predicate in plan style: qualified for ORDERS gives "O"."ORDER_ID"=:1, unqualified
// gives "ORDER_ID"=:1.
std::string keyPredicate(const TableDef& t, bool qualified)
{
    return "\"" + (qualified ? std::string(1, static_cast<char>(std::toupper(t.alias[0]))) + "\".\"" : std::string())
         + std::string(t.key) + "\"=:1";
}

} // namespace

// Returns exactly `count` statements with distinct texts. The statement's index in the result
// serves as its popularity rank. nextPlanHash is read as the first plan's hash and returned past
// the last one.
std::vector<Statement> makeStatements(DemoRandom& rng, int count, Release release, long long& nextPlanHash)
{
    std::vector<Statement> out;
    std::set<std::string> texts;
    const std::span<const TableDef> tables(kTables);
    // `u` always comes from SALES, so DML, the join's driving table and report data never touch
    // HR.
    const std::span<const TableDef> salesTables = tables.first(8);
    int recursive = 0;

    // Rejected duplicates still use up random numbers, so the output depends on every earlier
    // draw.
    while (static_cast<int>(out.size()) < count) {
        Statement s;
        const double r = rng.unit();
        PlanBuilder pb(release);
        bool withPlan = true;
        bool twoPlans = false;
        // Both tables are drawn on every pass, even by kinds that use neither or only one, so each
        // kind consumes the stream in the same way at this point.
        const TableDef& t = pick(rng, tables);
        const TableDef& u = pick(rng, salesTables);
        const int n = static_cast<int>(out.size());
        // `n` counts accepted statements, so the recursive texts land at fixed ranks regardless of
        // how many duplicates were rejected. They also take precedence over `r`.
        if (recursive < static_cast<int>(std::size(kRecursive)) && n % 40 == 7) {
            s.text = kRecursive[recursive++];
            s.module = "";
            s.profile = Profile::Steady;
            // A starts-with test: "update" texts get 6, the same code the UPDATE kind uses; the
            // selects get 3.
            s.commandType = s.text.rfind("update", 0) == 0 ? 6 : 3;
            s.getsPerExec = rng.between(2, 6);
            s.readsPerExec = 0.001;
            s.rowsPerExec = 1;
            s.cpuPerExec = rng.between(20, 90);
            s.parseRatio = rng.between(0.02, 0.3);
            // Keeps the module empty, because the module default below skips statements with this
            // flag.
            s.hasRecursiveOwner = true;
            pb.line(0, "SELECT STATEMENT").line(1, "TABLE ACCESS", "BY INDEX ROWID", &t).line(2, "INDEX", "UNIQUE SCAN", &t, true,
                                                                                           keyPredicate(t, false));
        } else if (r < 0.30) { // single-row look-up
            // Starting at 1 to 5 keeps the selected list from always opening with the key column.
            const int from = static_cast<int>(rng.range(1, 5));
            s.text = "SELECT " + columnList(t, from, static_cast<int>(rng.range(2, 5)), false) + " FROM " + fullName(t)
                   + " WHERE " + std::string(t.key) + " = :1";
            if (rng.chance(0.5))
                s.text += " AND " + std::string(t.columns[(from + 4) % 6]) + " = :2";
            s.commandType = 3;
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(3, 9);
            s.readsPerExec = rng.between(0.005, 0.15);
            s.rowsPerExec = rng.between(0.6, 1.2);
            s.cpuPerExec = rng.between(40, 260);
            // About 30% of look-ups are parsed at nearly every execution, the rest rarely.
            s.parseRatio = rng.chance(0.3) ? rng.between(0.5, 1.0) : rng.between(0.001, 0.05);
            pb.line(0, "SELECT STATEMENT")
                .line(1, "TABLE ACCESS", "BY INDEX ROWID", &t)
                .line(2, "INDEX", "UNIQUE SCAN", &t, true, keyPredicate(t, false));
        } else if (r < 0.50) { // join for a screen
            // Joins t's key to u's second column and filters u by its key. ORDER BY names a
            // select-list position from 1 to 3.
            s.text = "SELECT " + columnList(t, 0, 3, true) + ", " + columnList(u, 1, 2, true) + " FROM " + fullName(t) + " "
                   + std::string(t.alias) + ", " + fullName(u) + " " + std::string(u.alias) + " WHERE "
                   + std::string(t.alias) + "." + std::string(t.key) + " = " + std::string(u.alias) + "."
                   + std::string(u.columns[1]) + " AND " + std::string(u.alias) + "." + std::string(u.key)
                   + " = :1 ORDER BY " + std::to_string(rng.range(1, 3));
            s.commandType = 3;
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(12, 260);
            s.readsPerExec = rng.between(0.05, 1.5);
            s.rowsPerExec = rng.between(1, 30);
            s.cpuPerExec = rng.between(300, 4000);
            s.sortsPerExec = 1;
            s.parseRatio = rng.between(0.001, 0.2);
            // A quarter of the joins later switch to the full-scan plan built at the end.
            twoPlans = rng.chance(0.25);
            pb.line(0, "SELECT STATEMENT")
                .line(1, "SORT", "ORDER BY")
                .line(2, "NESTED LOOPS")
                .line(3, "TABLE ACCESS", "BY INDEX ROWID", &u)
                .line(4, "INDEX", "UNIQUE SCAN", &u, true, keyPredicate(u, true))
                .line(3, "TABLE ACCESS", "BY INDEX ROWID", &t)
                .line(4, "INDEX", "UNIQUE SCAN", &t, true, keyPredicate(t, true));
        } else if (r < 0.60) { // report
            std::string cases;
            // Between 1 and 14 CASE buckets make report texts vary widely in length; texts over
            // 600 characters get four times the shared memory below.
            const int caseCount = static_cast<int>(rng.range(1, 14));
            for (int k = 0; k < caseCount; ++k)
                cases += ", SUM(CASE WHEN " + std::string(u.alias) + "." + std::string(u.columns[3]) + " = '" +
                         std::to_string(k + 1) + "' THEN " + std::string(u.alias) + "." + std::string(u.columns[4])
                         + " ELSE 0 END) AS BUCKET_" + std::to_string(k + 1);
            s.text = "SELECT /* monthly " + std::string(u.name) + " report */ " + std::string(t.alias) + "."
                   + std::string(t.columns[1]) + ", COUNT(*) AS CNT" + cases + " FROM " + fullName(t) + " "
                   + std::string(t.alias) + ", " + fullName(u) + " " + std::string(u.alias) + " WHERE "
                   + std::string(t.alias) + "." + std::string(t.key) + " = " + std::string(u.alias) + "."
                   + std::string(u.columns[1]) + " AND " + std::string(u.alias) + "." + std::string(u.columns[2])
                   + " >= TRUNC(SYSDATE, 'MM') - :1 GROUP BY " + std::string(t.alias) + "." + std::string(t.columns[1])
                   + " ORDER BY 2 DESC";
            s.commandType = 3;
            s.module = "ReportServer";
            s.profile = Profile::Report;
            s.getsPerExec = rng.between(40000, 900000);
            // Disk reads and CPU grow with the gets of the same execution, so a heavy report is
            // heavy on all three.
            s.readsPerExec = s.getsPerExec * rng.between(0.004, 0.04);
            s.rowsPerExec = rng.between(10, 400);
            s.cpuPerExec = s.getsPerExec * rng.between(4, 9);
            s.sortsPerExec = 2;
            s.parseRatio = 1;
            twoPlans = rng.chance(0.3);
            pb.line(0, "SELECT STATEMENT")
                .line(1, "SORT", "ORDER BY")
                .line(2, "HASH", "GROUP BY")
                .line(3, "HASH JOIN", {}, nullptr, false,
                      "\"" + std::string(1, static_cast<char>(std::toupper(t.alias[0]))) + "\".\"" + std::string(t.key)
                          + "\"=\"" + std::string(1, static_cast<char>(std::toupper(u.alias[0]))) + "\".\""
                          + std::string(u.columns[1]) + "\"")
                .line(4, "TABLE ACCESS", "FULL", &t)
                .line(4, "PARTITION RANGE", "ITERATOR")
                .line(5, "TABLE ACCESS", "FULL", &u, false, {},
                      "\"" + std::string(u.columns[2]) + "\">=TRUNC(SYSDATE@!,'fmmm')-:1");
        } else if (r < 0.72) { // insert
            s.text = "INSERT INTO " + fullName(u) + " (" + columnList(u, 0, 6, false) + ") VALUES (:1, :2, :3, :4, :5, :6)";
            s.commandType = 2;
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(6, 22);
            s.readsPerExec = rng.between(0.01, 0.2);
            s.rowsPerExec = 1;
            s.cpuPerExec = rng.between(90, 450);
            s.commitRatio = rng.between(0.3, 1);
            s.parseRatio = rng.between(0.001, 0.1);
            pb.line(0, "INSERT STATEMENT");
            // Only V11 plans show a LOAD TABLE line under the INSERT.
            if (release == Release::V11)
                pb.line(1, "LOAD TABLE", "CONVENTIONAL", &u);
        } else if (r < 0.84) { // update
            s.text = "UPDATE " + fullName(u) + " SET " + std::string(u.columns[3]) + " = :1, " + std::string(u.columns[5])
                   + " = :2 WHERE " + std::string(u.key) + " = :3";
            s.commandType = 6;
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(4, 14);
            s.readsPerExec = rng.between(0.01, 0.25);
            s.rowsPerExec = 1;
            s.cpuPerExec = rng.between(120, 600);
            s.commitRatio = rng.between(0.2, 1);
            s.parseRatio = rng.between(0.001, 0.05);
            pb.line(0, "UPDATE STATEMENT")
                .line(1, "UPDATE", {}, &u)
                .line(2, "INDEX", "UNIQUE SCAN", &u, true, keyPredicate(u, false));
        } else if (r < 0.90) { // nightly batch
            s.text = "DELETE FROM " + fullName(u) + " WHERE " + std::string(u.columns[2])
                   + " < ADD_MONTHS(TRUNC(SYSDATE), -:1) AND ROWNUM <= " + std::to_string(rng.range(1, 50) * 1000);
            s.commandType = 7;
            s.module = "DBMS_SCHEDULER";
            s.profile = Profile::Batch;
            s.getsPerExec = rng.between(200000, 4000000);
            s.readsPerExec = s.getsPerExec * rng.between(0.01, 0.06);
            s.rowsPerExec = rng.between(1000, 50000);
            s.cpuPerExec = s.getsPerExec * rng.between(3, 7);
            s.commitRatio = 1;
            s.directWritesPerExec = rng.between(0, 200);
            s.parseRatio = 1;
            pb.line(0, "DELETE STATEMENT")
                .line(1, "DELETE", {}, &u)
                .line(2, "COUNT", "STOPKEY", nullptr, false, {}, "ROWNUM<=" + std::to_string(1000))
                .line(3, "TABLE ACCESS", "FULL", &u);
        } else if (r < 0.95) { // PL/SQL call
            static constexpr std::string_view kProcs[] = {"PROCESS_ORDER", "RESERVE_STOCK", "POST_PAYMENT",
                                                          "CLOSE_SHIPMENT", "RECALC_CREDIT", "LOG_EVENT"};
            // The third bind is numbered 3 to 9, which varies the text among the six procedures.
            s.text = "BEGIN SALES_PKG." + std::string(kProcs[rng.next() % 6]) + "(:1, :2, :" + std::to_string(rng.range(3, 9))
                   + "); END;";
            s.commandType = 47;
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(30, 400);
            s.readsPerExec = rng.between(0.2, 3);
            s.rowsPerExec = 1;
            s.cpuPerExec = rng.between(800, 9000);
            s.commitRatio = 1;
            s.plsqlShare = rng.between(0.1, 0.4);
            s.parseRatio = rng.between(0.5, 1);
            // PL/SQL blocks get no plan and leave nextPlanHash untouched.
            withPlan = false;
        } else { // literal look-up by an ad-hoc tool: many versions, parsed every time
            // The random literal makes these texts almost always unique, the way ad-hoc tools
            // flood the cache.
            s.text = "SELECT * FROM " + fullName(t) + " WHERE " + std::string(t.columns[1]) + " = '"
                   + std::to_string(rng.range(1000, 99999)) + "'";
            s.commandType = 3;
            s.module = rng.chance(0.5) ? "SQL Developer" : "TOAD 9.7.2.5";
            // Setting the rate here keeps the Online case below from replacing it with the
            // rank-based rate.
            s.execPerHour = rng.between(2, 40);
            s.profile = Profile::Online;
            s.getsPerExec = rng.between(2000, 90000);
            s.readsPerExec = s.getsPerExec * rng.between(0.002, 0.03);
            s.rowsPerExec = rng.between(0, 40);
            s.cpuPerExec = s.getsPerExec * rng.between(3, 6);
            s.parseRatio = 1;
            pb.line(0, "SELECT STATEMENT").line(1, "TABLE ACCESS", "FULL", &t, false, {},
                                                "\"" + std::string(t.columns[1]) + "\"=:SYS_B_0");
        }
        // Only report, batch or heavy statements get their own read latency.
        if (s.profile == Profile::Report || s.profile == Profile::Batch || s.getsPerExec > 1000)
            s.ioMicrosPerRead = rng.between(700, 1600);
        // Duplicate texts are dropped before any identifier or plan is drawn for them.
        if (texts.count(s.text))
            continue;
        texts.insert(s.text);

        // Only statements without a module from their kind get one here; recursive statements keep
        // theirs empty.
        if (s.module.empty() && !s.hasRecursiveOwner)
            s.module = std::string(kModules[rng.next() % std::size(kModules)]);
        // A few heavy hitters, a long tail.
        const double rank = static_cast<double>(n + 1);
        switch (s.profile) {
        case Profile::Online:
            // Online rate falls with rank: rank 1 gives 300000 to 1500000 per hour, and rank 100
            // gives 1000000 / 100^0.85 ≈ 19950, times 0.3 to 1.5.
            if (s.execPerHour == 0)
                s.execPerHour = 1000000.0 / std::pow(rank, 0.85) * rng.between(0.3, 1.5);
            break;
        case Profile::Steady:
            s.execPerHour = rng.between(500, 12000);
            break;
        case Profile::Report:
            s.execPerHour = rng.between(0.5, 6);
            break;
        case Profile::Batch:
            s.execPerHour = rng.between(1, 4);
            break;
        }
        // Any rate below one per hour, including a low report draw, is redrawn between 0.5 and 3.
        if (s.execPerHour < 1)
            s.execPerHour = rng.between(0.5, 3);
        // Both hash values fall between 100000000 and 4294967295, the largest 32-bit unsigned
        // value.
        s.oldHash = rng.range(100000000, 4294967295LL);
        s.newHash = rng.range(100000000, 4294967295LL);
        s.sqlId = rng.sqlId();
        s.sharableMem = rng.range(9000, 60000) * (s.text.size() > 600 ? 4 : 1);
        // About 4% of statements get 21 to 64 child versions. Their shared memory is multiplied by
        // half the version count in integer division, so 45 versions give 22.
        s.versionCount = rng.chance(0.04) ? static_cast<int>(rng.range(21, 64)) : static_cast<int>(rng.range(1, 3));
        if (s.versionCount > 20)
            s.sharableMem *= s.versionCount / 2;
        s.childLatch = static_cast<int>(rng.range(0, 15));
        // About 15% of statements get a share of 0 on the second instance; the others get 0.4 to
        // 1.3.
        s.secondInstanceShare = rng.chance(0.15) ? 0 : rng.between(0.4, 1.3);
        // A few heavy statements run far more often in the busy hours.
        if ((s.profile == Profile::Report || s.getsPerExec > 1000) && rng.chance(0.3))
            s.spikeFactor = rng.between(6, 30);
        if (withPlan) {
            // The plan takes the current hash, and the counter then moves on by 1000 to 900000, so
            // hashes strictly increase.
            s.plans.push_back(pb.finish(rng, nextPlanHash));
            nextPlanHash += rng.range(1000, 900000);
            if (twoPlans) {
                // The same statement later picks a full-scan plan.
                PlanBuilder alt(release);
                // The alternative plan hash-joins full scans of both tables. It is the second
                // entry in `plans`, and planSwitchAt is drawn between 0.3 and 0.8.
                alt.line(0, "SELECT STATEMENT")
                    .line(1, "SORT", "ORDER BY")
                    .line(2, "HASH JOIN")
                    .line(3, "TABLE ACCESS", "FULL", &u)
                    .line(3, "TABLE ACCESS", "FULL", &t);
                s.plans.push_back(alt.finish(rng, nextPlanHash));
                nextPlanHash += rng.range(1000, 900000);
                s.planSwitchAt = rng.between(0.3, 0.8);
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace demo
