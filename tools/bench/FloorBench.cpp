// The program's series beside the floor: one plain SQLite query per case that
// computes the same figures for every interval of the year in one pass.
// See FloorBench.h.
#include "FloorBench.h"
#include "FloorQueries.h"

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FormMain.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/xlate/Translator.h"
#include "sections/SectionCatalogue.h"
#include "session/AppGlobals.h"
#include "session/clsSnapId.h"

namespace floorbench {
namespace {

double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The floor's figures: per interval, in the interval list's order, the end
// snapshot and one value per compared column (nullopt: no value).
struct FloorRow {
    long long begin = 0;
    long long end = 0;
    std::vector<std::optional<double>> values;
    int copies = 1; // rows the query gave for this interval
};

// A plain connection of its own to the repository file, read-only, with the
// settings the local driver gives its connection that change plans.
class Plain {
public:
    // `functions`: with the Oracle functions the translated statements call.
    Plain(const std::filesystem::path& file, bool functions)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        applyPlanSettings(m_db);
        if (functions)
            oradb::xlate::registerOracleFunctions(m_db);
    }
    sqlite3* db() const { return m_db; }
    ~Plain()
    {
        for (auto& [sql, stmt] : m_stmts)
            sqlite3_finalize(stmt);
        sqlite3_close_v2(m_db);
    }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    sqlite3_stmt* prepared(const std::string& sql)
    {
        auto it = m_stmts.find(sql);
        if (it != m_stmts.end())
            return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("floor query: ") + sqlite3_errmsg(m_db));
        return m_stmts.emplace(sql, stmt).first->second;
    }

    // Runs sql with the binds (numbers as integers when whole, else text);
    // columns 0 and 1 are the interval's snapshots, the rest its values.
    std::vector<FloorRow> rows(const std::string& sql, const std::vector<std::string>& binds)
    {
        sqlite3_stmt* stmt = prepared(sql);
        bindAll(stmt, binds);
        std::vector<FloorRow> out;
        const int n = sqlite3_column_count(stmt);
        int rc = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            FloorRow r;
            r.begin = sqlite3_column_int64(stmt, 0);
            r.end = sqlite3_column_int64(stmt, 1);
            for (int c = 2; c < n; ++c)
                r.values.push_back(sqlite3_column_type(stmt, c) == SQLITE_NULL
                                       ? std::nullopt
                                       : std::optional<double>(sqlite3_column_double(stmt, c)));
            out.push_back(std::move(r));
        }
        const std::string error = sqlite3_errmsg(sqlite3_db_handle(stmt));
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("floor query: " + error);
        return out;
    }

    std::optional<long long> integer(const std::string& sql, const std::vector<std::string>& binds)
    {
        sqlite3_stmt* stmt = prepared(sql);
        bindAll(stmt, binds);
        std::optional<long long> v;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            v = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
        return v;
    }

private:
    static void bindAll(sqlite3_stmt* stmt, const std::vector<std::string>& binds)
    {
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < binds.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            char* end = nullptr;
            const long long v = std::strtoll(binds[i].c_str(), &end, 10);
            if (!binds[i].empty() && end && *end == '\0')
                sqlite3_bind_int64(stmt, index, v);
            else
                sqlite3_bind_text(stmt, index, binds[i].c_str(), -1, SQLITE_TRANSIENT);
        }
    }

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_stmts;
};

// The section's own statements, as the translator hands them to the engine,
// run bare for every interval: bound, stepped and each value read as the
// engine holds it, with none of the driver's text, rows or grid. What the
// program spends beyond this is its own; this itself is the statements'.
class Bare {
public:
    // `keys`: the values of the parameters beyond B1 to B4, by name.
    Bare(Plain& db, const std::vector<std::string>& sqlTexts, const std::map<std::string, std::string>& keys)
        : m_db(db)
    {
        std::map<std::string, std::size_t> slot{{"B1", 0}, {"B2", 1}, {"B3", 2}, {"B4", 3}};
        m_values.resize(4);
        for (const auto& [name, value] : keys) {
            slot[name] = m_values.size();
            m_values.push_back(value);
        }
        const auto slotOf = [&](const std::string& name) {
            const auto [it, added] = slot.emplace(name, m_values.size());
            if (added)
                m_values.emplace_back();
            return it->second;
        };
        for (const std::string& sql : sqlTexts) {
            // As the driver translates them: the file's engine holds the values.
            const oradb::xlate::Translation& t = oradb::xlate::translate(sql);
            Text text{m_db.prepared(t.sql), {}, {}};
            for (const std::string& b : t.binds)
                text.binds.push_back(slotOf(b));
            m_texts.push_back(std::move(text));
        }
        // A column named like a parameter gives it its value.
        for (Text& t : m_texts)
            for (int c = 0; c < sqlite3_column_count(t.stmt); ++c) {
                const auto it = slot.find(sqlite3_column_name(t.stmt, c));
                t.outputs.push_back(it == slot.end() ? -1 : static_cast<int>(it->second));
            }
    }

    // Runs the statements in order for every interval; a column of a
    // statement's first row named like a parameter of the later ones gives
    // that parameter its value (the computed values of Wait Events).
    // Returns a sum of the values read, so that nothing is left unread.
    double run()
    {
        const clsSnapId& snaps = *gSnapId;
        double sum = 0;
        sqlite3_exec(m_db.db(), "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < snaps.rownum(); ++i) {
            m_values[0] = snaps.START_DBID(i);
            m_values[1] = snaps.START_INSTANCE_NUMBER(i);
            m_values[2] = snaps.START_SNAP_ID(i);
            m_values[3] = snaps.END_SNAP_ID(i);
            for (Text& t : m_texts) {
                for (std::size_t k = 0; k < t.binds.size(); ++k)
                    bindValue(t.stmt, static_cast<int>(k) + 1, m_values[t.binds[k]]);
                bool first = true;
                while (sqlite3_step(t.stmt) == SQLITE_ROW) {
                    for (int c = 0; c < static_cast<int>(t.outputs.size()); ++c) {
                        const bool text = sqlite3_column_type(t.stmt, c) == SQLITE_TEXT;
                        if (text)
                            sum += sqlite3_column_bytes(t.stmt, c);
                        else
                            sum += sqlite3_column_double(t.stmt, c);
                        if (first && t.outputs[c] >= 0) {
                            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(t.stmt, c));
                            m_values[static_cast<std::size_t>(t.outputs[c])] = v ? v : "";
                        }
                    }
                    first = false;
                }
                sqlite3_reset(t.stmt);
            }
        }
        sqlite3_exec(m_db.db(), "COMMIT", nullptr, nullptr, nullptr);
        return sum;
    }

private:
    struct Text {
        sqlite3_stmt* stmt = nullptr;
        std::vector<std::size_t> binds; // the value slot of ?1, ?2, ...
        std::vector<int> outputs;       // per column: the slot it sets, or -1
    };

    // A whole number as an integer, another number as a double, else text;
    // '' is NULL, as the driver binds them.
    static void bindValue(sqlite3_stmt* stmt, int index, const std::string& v)
    {
        if (v.empty()) {
            sqlite3_bind_null(stmt, index);
            return;
        }
        char* end = nullptr;
        const long long i = std::strtoll(v.c_str(), &end, 10);
        if (*end == '\0') {
            sqlite3_bind_int64(stmt, index, i);
            return;
        }
        const double d = std::strtod(v.c_str(), &end);
        if (*end == '\0')
            sqlite3_bind_double(stmt, index, d);
        else
            sqlite3_bind_text(stmt, index, v.c_str(), -1, SQLITE_STATIC);
    }

    Plain& m_db;
    std::vector<Text> m_texts;
    std::vector<std::string> m_values; // B1 to B4, the keys, then the computed values
};

// A grid text read as a number, and how far the text may be from the exact
// figure: half a unit of its last digit.
bool gridNumber(const QString& text, double& value, double& tolerance)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        throw std::runtime_error("not a number in the grid: " + s);
    const auto point = s.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
    tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(value);
    return true;
}

struct Case {
    std::string name;
    std::string section;
    int row = 1;
    int interval = 0;
    std::vector<std::string> headers; // the grid columns compared, in the floor's value order
    std::string sql;
    // The floor's binds beyond ?1 DBID and ?2 INSTANCE_NUMBER, from the grid
    // shown before the double-click.
    std::function<std::vector<std::string>(Plain&, const ui::FlexGrid&)> keys;
    // The series' statements (member and version of the section's classes),
    // and their keys beyond B1 to B4 by name, from that grid.
    std::vector<std::pair<std::string, std::string>> statements;
    std::function<std::map<std::string, std::string>(const ui::FlexGrid&)> statementKeys;
};

// The texts of the section's statements the series runs, from the catalogue.
std::vector<std::string> statementTexts(const Case& c)
{
    std::vector<std::string> out;
    const catalogue::SectionRow* row = catalogue::find(catalogue::sections(), c.section);
    if (!row)
        throw std::runtime_error("no section " + c.section);
    for (const auto& [member, form] : c.statements) {
        const section::Statement* found = nullptr;
        for (const section::ClassDescriptor* cls : row->entry->classes)
            for (const section::Statement& s : cls->statements)
                if (s.member == member && s.form == form)
                    found = &s;
        if (!found)
            throw std::runtime_error("no statement " + member + " in " + c.section);
        out.emplace_back(found->sql);
    }
    return out;
}

int column(const ui::FlexGrid& grid, const std::string& header, int after = 0)
{
    for (int c = after + 1; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c).toStdString() == header)
            return c;
    std::string all;
    for (int c = 0; c < grid.Cols(); ++c)
        all += " \"" + grid.TextMatrix(0, c).toStdString() + "\"";
    throw std::runtime_error("no column \"" + header + "\" in the grid; its columns:" + all);
}

struct Check {
    int compared = 0;
    int numbers = 0; // figures both sides have
    int mismatched = 0;
    int skipped = 0; // intervals the floor does not decide (several rows of the key)
    std::string first;
};

// Every figure of the drawn series against the floor's, interval by interval.
Check compare(const ui::FlexGrid& grid, const Case& c, const std::vector<FloorRow>& floor)
{
    Check out;
    const clsSnapId& snaps = *gSnapId;
    std::vector<int> cols;
    const int endTime = column(grid, "END TIME");
    for (const std::string& h : c.headers)
        cols.push_back(column(grid, h, endTime));
    std::map<long long, const FloorRow*> byEnd;
    std::map<long long, int> copies;
    for (const FloorRow& r : floor) {
        byEnd[r.end] = &r;
        ++copies[r.end];
    }
    for (int i = 0; i < snaps.rownum(); ++i) {
        const long long end = std::atoll(snaps.END_SNAP_ID(i).c_str());
        const long long begin = std::atoll(snaps.START_SNAP_ID(i).c_str());
        const auto it = byEnd.find(end);
        const FloorRow* f = it == byEnd.end() ? nullptr : it->second;
        if (f && f->begin != begin)
            throw std::runtime_error("the interval list and the floor's pairs differ at " + std::to_string(end));
        if (f && copies[end] > 1) {
            ++out.skipped;
            continue;
        }
        const bool restart = snaps.REPORT_STATUS(i) == "DB RESTART";
        for (std::size_t k = 0; k < cols.size(); ++k) {
            double v = 0;
            double tol = 0;
            const bool shown = gridNumber(grid.TextMatrix(i + 1, cols[k]), v, tol);
            const std::optional<double> want = f && !restart ? f->values[k] : std::nullopt;
            const bool same = shown ? want && std::fabs(*want - v) <= tol : !want;
            ++out.compared;
            if (same && shown)
                ++out.numbers;
            if (!same) {
                ++out.mismatched;
                if (out.first.empty()) {
                    char buf[200];
                    std::snprintf(buf, sizeof buf, "interval %lld-%lld \"%s\": grid \"%s\", floor %s", begin, end,
                                  c.headers[k].c_str(), grid.TextMatrix(i + 1, cols[k]).toStdString().c_str(),
                                  want ? std::to_string(*want).c_str() : "none");
                    out.first = buf;
                }
            }
        }
    }
    return out;
}

// The median, the range and the middle half (the rounds between the first
// and the third quartile) of one case's samples: on a busy machine a few
// rounds land far out, and the middle half is what a second run repeats.
struct Stats {
    double median = 0, low = 0, high = 0, lowerQuartile = 0, upperQuartile = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back(), v[n / 4], v[(3 * n) / 4 - (n % 4 == 0 ? 1 : 0)]};
}

int listIndex(const ui::ListBox& list, const std::string& text)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).toStdString() == text)
            return i;
    return -1;
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    const auto noKeys = [](const ui::FlexGrid&) { return std::map<std::string, std::string>{}; };
    out.push_back({"Load Profile \"Redo size\"", "Load Profile", 3, 0, {"PER SECOND", "PER TRANSACTION"}, redoFloor(),
                   [](Plain&, const ui::FlexGrid&) { return std::vector<std::string>{}; },
                   {{"getREDO_SIZE", ""}}, noKeys});
    out.push_back({"Wait Events, first event", "Wait Events", 1, 0,
                   {"WAITS", "%TIME-OUTS", "TOTAL WAIT TIME(S)", "AVG WAIT(MS)", "WAITS/TXN"}, waitFloor(),
                   [](Plain&, const ui::FlexGrid& g) {
                       return std::vector<std::string>{g.TextMatrix(1, column(g, "EVENT")).toStdString()};
                   },
                   {{"getTIMSTAT", ""}, {"getTRAN", ""}, {"getT_WAIT_EVENTS", ""}}, [](const ui::FlexGrid& g) {
                       return std::map<std::string, std::string>{
                           {"ENAME", g.TextMatrix(1, column(g, "EVENT")).toStdString()}};
                   }});
    out.push_back({"Segments by Logical Reads, first segment", "Segments by Logical Reads", 1, 30,
                   {"LOGICAL READS", "PCT TOTAL"}, segmentFloor(), [](Plain& db, const ui::FlexGrid& g) {
                       const auto text = [&](const char* h) { return g.TextMatrix(1, column(g, h)).toStdString(); };
                       const std::vector<std::string> names{text("OWNER"), text("OBJECT NAME"), text("OBJECT TYPE"),
                                                            text("SUB OBJECT NAME")};
                       const std::string where = " FROM \"STATS$SEG_STAT_OBJ\" WHERE OWNER = ?1 AND OBJECT_NAME = ?2"
                                                 " AND OBJECT_TYPE = ?3 AND coalesce(trim(SUBOBJECT_NAME), '') = ?4";
                       std::vector<std::string> keys;
                       for (const char* c : {"\"OBJ#\"", "\"DATAOBJ#\"", "\"TS#\""}) {
                           const auto v = db.integer(std::string("SELECT min(") + c + ")" + where, names);
                           if (!v)
                               throw std::runtime_error("no such segment in STATS$SEG_STAT_OBJ");
                           keys.push_back(std::to_string(*v));
                       }
                       return keys;
                   },
                   {{"getSEGMENTS_BY_LOGICAL_READS_COL", ""}}, [](const ui::FlexGrid& g) {
                       const auto text = [&](const char* h) { return g.TextMatrix(1, column(g, h)).toStdString(); };
                       return std::map<std::string, std::string>{{"B5", text("OWNER")},
                                                                 {"B6", text("OBJECT NAME")},
                                                                 {"B7", text("SUB OBJECT NAME")},
                                                                 {"B8", text("OBJECT TYPE")}};
                   }});
    out.push_back({"statement history (Gets TOTAL, top row)", "SQL ordered by Gets TOTAL", 1, 0,
                   {"EXECUTIONS", "TOTAL_LOGICAL_READS", "%TOTAL", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS",
                    "CPU_TIME(S)", "ELAPSED_TIME(S)", "ROWS_PROCESSED", "PARSE_CALLS"},
                   historyFloor(),
                   [](Plain&, const ui::FlexGrid& g) {
                       return std::vector<std::string>{g.TextMatrix(1, 1).toStdString()};
                   },
                   {{"getSQL_ORDERED_BY_GETS_TIME", "11"}}, [](const ui::FlexGrid& g) {
                       return std::map<std::string, std::string>{{"B5", g.TextMatrix(1, 1).toStdString()}};
                   }});
    return out;
}

} // namespace

int run(const Window& w, int pairs, const std::string& only)
{
    FormMain& form = *w.form;
    Plain plain(w.file, false);
    Plain engine(w.file, true);
    const clsSnapId& snaps = *gSnapId;
    const std::string dbid = snaps.START_DBID(0);
    const std::string instance = snaps.START_INSTANCE_NUMBER(0);
    int status = 0;
    std::printf("\nagainst the floor: %d rounds, each running the program (the double-click that draws the series),"
                " the section's own statements bare in SQLite and the plain one-pass query (the floor) in turn;"
                " CPU seconds of this thread, median [range]; ratios to the floor are medians of the rounds'\n",
                pairs);
    std::printf("%-42s %-24s %-24s %-24s %-20s %-20s %s\n", "case", "program", "statements bare", "floor",
                "program/floor", "bare/floor", "figures checked");
    for (const Case& c : cases()) {
        if (!only.empty() && c.name.find(only) == std::string::npos)
            continue;
        const int index = listIndex(form.ListSection, c.section);
        if (index < 0) {
            std::printf("%-42s not offered\n", c.name.c_str());
            status = 1;
            continue;
        }
        form.ListSection.setListIndex(index);
        std::vector<std::string> binds{dbid, instance};
        std::vector<double> program, floorTimes, ratios, programWall, floorWall, bareTimes, bareRatios, ownRatios;
        Check check;
        std::unique_ptr<Bare> bare;
        for (int i = 0; i < pairs; ++i) {
            form.ListSnapId.setListIndex(c.interval);
            ui::FlexGrid& grid = form.MSFlexGridMain;
            if (grid.Rows() <= c.row)
                throw std::runtime_error(c.name + ": the grid has no row " + std::to_string(c.row));
            if (i == 0) {
                for (std::string& k : c.keys(plain, grid))
                    binds.push_back(std::move(k));
                bare = std::make_unique<Bare>(engine, statementTexts(c), c.statementKeys(grid));
            }
            grid.setRow(c.row);
            grid.setCol(1);
            const std::size_t before = w.messages();
            double t0 = threadCpu();
            double w0 = wallNow();
            form.MSFlexGridMain_DblClick();
            program.push_back(threadCpu() - t0);
            programWall.push_back(wallNow() - w0);
            if (w.messages() != before || grid.Rows() - 1 != snaps.rownum())
                throw std::runtime_error(c.name + ": the series was not drawn");
            t0 = threadCpu();
            w0 = wallNow();
            std::vector<FloorRow> floor = plain.rows(c.sql, binds);
            floorTimes.push_back(threadCpu() - t0);
            floorWall.push_back(wallNow() - w0);
            ratios.push_back(program.back() / floorTimes.back());
            t0 = threadCpu();
            static volatile double sink = 0;
            sink = sink + bare->run();
            bareTimes.push_back(threadCpu() - t0);
            bareRatios.push_back(bareTimes.back() / floorTimes.back());
            ownRatios.push_back(program.back() / bareTimes.back());
            if (i == 0)
                check = compare(grid, c, floor);
        }
        const Stats p = stats(program), f = stats(floorTimes), r = stats(ratios), b = stats(bareTimes),
                    br = stats(bareRatios);
        char cell[5][64];
        std::snprintf(cell[0], sizeof cell[0], "%.3f [%.3f-%.3f]", p.median, p.low, p.high);
        std::snprintf(cell[1], sizeof cell[1], "%.3f [%.3f-%.3f]", b.median, b.low, b.high);
        std::snprintf(cell[2], sizeof cell[2], "%.3f [%.3f-%.3f]", f.median, f.low, f.high);
        std::snprintf(cell[3], sizeof cell[3], "%.2f [%.2f-%.2f]", r.median, r.low, r.high);
        std::snprintf(cell[4], sizeof cell[4], "%.2f [%.2f-%.2f]", br.median, br.low, br.high);
        // Fewer than half the intervals' figures: the check decides nothing.
        const bool meaningful = check.numbers * 2 >= snaps.rownum();
        std::printf("%-42s %-24s %-24s %-24s %-20s %-20s %d (%d numbers), %d differ%s%s\n", c.name.c_str(), cell[0],
                    cell[1], cell[2], cell[3], cell[4], check.compared, check.numbers, check.mismatched,
                    check.skipped ? (", " + std::to_string(check.skipped) + " intervals not decided").c_str() : "",
                    meaningful ? "" : " (too few: FAILED)");
        if (!check.first.empty())
            std::printf("    first difference: %s\n", check.first.c_str());
        const Stats pw = stats(programWall), fw = stats(floorWall);
        const Stats own = stats(ownRatios);
        std::printf("    program/bare (the program's own share): %.2f [%.2f-%.2f]\n", own.median, own.low, own.high);
        std::printf("    middle half of the rounds: program/floor %.2f-%.2f, bare/floor %.2f-%.2f, program/bare %.2f-%.2f\n",
                    r.lowerQuartile, r.upperQuartile, br.lowerQuartile, br.upperQuartile, own.lowerQuartile,
                    own.upperQuartile);
        std::printf("    wall clock: program %.3f [%.3f-%.3f], floor %.3f [%.3f-%.3f]\n", pw.median, pw.low, pw.high,
                    fw.median, fw.low, fw.high);
        std::fflush(stdout);
        if (check.mismatched > 0 || !meaningful)
            status = 1;
    }
    return status;
}

} // namespace floorbench
