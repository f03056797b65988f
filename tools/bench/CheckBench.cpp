/*
 * Measures what SQLite column CHECK constraints cost when rows are written. Each round builds one
 * empty repository file per selected form and attaches the SOURCE file to each. Every catalogue
 * table is then copied into each form, with the process's CPU time summed per form and round. The
 * forms take turns table by table, and the order rotates, so no form always runs first. The output
 * gives per-form medians and ranges, then per-round ratios between forms and a per-value RAW check
 * cost, taken as a form's time less its "-noraw" time.
 */
#include "tools/bench/CheckBench.h"

#include "tools/bench/MachineLoad.h"

#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A benchmark variant: the column types the schema is created with, and which column CHECK clauses
// are then cut from the stored schema: none, only those containing " GLOB ", or all.
struct Form {
    const char* name;
    oradb::ColumnTypes types;
    enum Strip { None, Raw, All } strip;
};

// The closing ratios need all five names; with a FORM argument only one entry is kept, and the
// ratios are skipped.
constexpr Form kForms[] = {
    {"unchecked", oradb::ColumnTypes::Enforced, Form::All},
    {"before", oradb::ColumnTypes::NoEmptyOrNulCheck, Form::None},
    {"now", oradb::ColumnTypes::Enforced, Form::None},
    {"before-noraw", oradb::ColumnTypes::NoEmptyOrNulCheck, Form::Raw},
    {"now-noraw", oradb::ColumnTypes::Enforced, Form::Raw},
};

// Runs sql and discards any rows. On failure it throws with SQLite's message and the first 200
// characters of the statement, after freeing the message buffer.
void run(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error(message + " in " + sql.substr(0, 200));
    }
}

// CPU time of the whole process, not wall time, so time spent waiting is not counted.
double processCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// A table's statement with its columns' checks taken out (those of RAW
// columns alone: the checks that hold a GLOB); a table's own CHECK, after
// a comma, stays.
std::string withoutChecks(const std::string& sql, Form::Strip strip)
{
    std::string out;
    std::size_t at = 0;
    // found + 8 is just past the opening parenthesis of " CHECK (". depth counts nesting, and
    // quoted literals are skipped so their parentheses do not count. The loop leaves end one past
    // the matching ')'.
    for (std::size_t found; (found = sql.find(" CHECK (", at)) != std::string::npos;) {
        std::size_t end = found + 8;
        for (int depth = 1; end < sql.size() && depth > 0; ++end) {
            if (sql[end] == '\'')
                end = sql.find('\'', end + 1);
            else
                depth += sql[end] == '(' ? 1 : sql[end] == ')' ? -1 : 0;
        }
        const std::string check = sql.substr(found, end - found);
        // A table constraint follows a comma, so sql[found - 1] is ','. A column check follows the
        // column's type instead.
        const bool column = found > 0 && sql[found - 1] != ',';
        const bool take = column && (strip == Form::All || check.find(" GLOB ") != std::string::npos);
        out += sql.substr(at, found - at) + (take ? "" : check);
        at = end;
    }
    return out + sql.substr(at);
}

// An empty repository file of the form, without the rows the schema seeds.
sqlite3* emptyFile(const std::filesystem::path& file, const Form& form, const std::vector<std::string>& tables)
{
    // Removes the previous round's file so each round writes into a fresh file.
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + file.string());
    // With no journal and no syncing, the copy does none of that I/O, so the timing is mostly the
    // inserts and their checks.
    run(db, "PRAGMA journal_mode = OFF");
    run(db, "PRAGMA synchronous = OFF");
    oradb::createRepositorySchema(db, form.types);
    for (const std::string& t : tables)
        run(db, "DELETE FROM \"" + t + "\"");
    if (form.strip != Form::None) {
        // writable_schema allows editing the stored CREATE text in sqlite_schema directly. The
        // RESET makes the connection reload the schema, so the stripped statements govern later
        // inserts.
        run(db, "PRAGMA writable_schema = ON");
        for (const std::string& t : tables) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, t.c_str(), -1, SQLITE_TRANSIENT);
            const std::string sql =
                sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
            sqlite3_finalize(st);
            sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql = ?1 WHERE name = ?2", -1, &st, nullptr);
            const std::string stripped = withoutChecks(sql, form.strip);
            sqlite3_bind_text(st, 1, stripped.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, t.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        run(db, "PRAGMA writable_schema = RESET");
    }
    return db;
}

// Returns the first column of the first row, or 0 when there is no row.
long long scalar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

struct Spread {
    double median, low, high;
};

// Sorts a copy. For an even count the upper middle is taken: four values give v[2].
Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

} // namespace

int checkBenchMain(int argc, char** argv)
{
    // atoi gives 0 for a non-number, which the check below rejects.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string only = argc > 3 ? argv[3] : "";
    const bool known = only.empty() || std::any_of(std::begin(kForms), std::end(kForms),
                                                   [&](const Form& f) { return only == f.name; });
    if (argc < 2 || argc > 4 || rounds <= 0 || !known) {
        std::cerr << "usage: sennavik-bench --checks SOURCE [ROUNDS [FORM]]; FORM one of unchecked, before, now,"
                     " before-noraw, now-noraw\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    std::vector<std::string> tables;
    std::set<std::string> seen;
    std::string rawCount;
    // Each table is listed once, in catalogue order. rawCount sums the non-null counts of every
    // RAW column in src; two RAW columns give "(SELECT count(...)) + (SELECT count(...))".
    for (const oradb::CatalogColumn& c : oradb::catalogColumns()) {
        if (seen.insert(std::string(c.table)).second)
            tables.emplace_back(c.table);
        if (c.oraType.starts_with("RAW"))
            rawCount += std::string(rawCount.empty() ? "" : " + ") + "(SELECT count(\"" + std::string(c.column)
                      + "\") FROM src.\"" + std::string(c.table) + "\")";
    }
    std::vector<const Form*> forms;
    for (const Form& f : kForms)
        if (only.empty() || only == f.name)
            forms.push_back(&f);
    // The process id in the name keeps files of concurrent runs apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sennavik-checks-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::printf("machine at the start: %s\n", machineLoad().c_str());
    std::vector<std::vector<double>> cpu(forms.size()); // per form, per round, in microseconds
    long long raws = 0;
    try {
        for (int round = 0; round < rounds; ++round) {
            std::vector<sqlite3*> dbs;
            for (const Form* f : forms) {
                // All files are rebuilt every round, so every round copies into empty tables, with
                // all forms open at once.
                dbs.push_back(emptyFile(dir / (std::string(f->name) + ".db"), *f, tables));
                run(dbs.back(), "ATTACH '" + source.string() + "' AS src");
            }
            if (round == 0)
                raws = scalar(dbs.front(), "SELECT " + rawCount);
            std::vector<double> spent(forms.size(), 0);
            for (std::size_t t = 0; t < tables.size(); ++t) {
                const std::string copy = "INSERT INTO main.\"" + tables[t] + "\" SELECT * FROM src.\"" + tables[t]
                                       + "\" WHERE 1";
                for (std::size_t k = 0; k < forms.size(); ++k) {
                    // Rotation example with 3 forms, table 1, round 2: k = 0, 1, 2 give forms 0,
                    // 1, 2. Table 2 of the same round starts at form 1.
                    const std::size_t f = (k + t + static_cast<std::size_t>(round)) % forms.size();
                    const double start = processCpuMicros();
                    run(dbs[f], copy);
                    spent[f] += processCpuMicros() - start;
                }
            }
            for (std::size_t f = 0; f < forms.size(); ++f) {
                cpu[f].push_back(spent[f]);
                sqlite3_close(dbs[f]);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "sennavik-bench: " << e.what() << "\n";
        // The temporary directory is removed on failure as well.
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
    std::printf("machine at the end: %s\n", machineLoad().c_str());
    std::printf("%s: %d rounds, %lld RAW values\n", source.c_str(), rounds, raws);
    const auto index = [&](const char* name) -> int {
        for (std::size_t f = 0; f < forms.size(); ++f)
            if (std::string(forms[f]->name) == name)
                return static_cast<int>(f);
        return -1;
    };
    // Computes the ratio within each round, then prints the median of those ratios, not a ratio of
    // medians.
    const auto ratio = [&](const char* label, const std::function<double(int)>& of) {
        std::vector<double> v;
        for (int r = 0; r < rounds; ++r)
            v.push_back(of(r));
        const Spread s = spread(v);
        std::printf("%-48s %.3f (%.2f-%.2f)\n", label, s.median, s.low, s.high);
    };
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const Spread s = spread(cpu[f]);
        std::printf("%-12s CPU %.1f ms a round (%.1f-%.1f)\n", forms[f]->name, s.median / 1000, s.low / 1000,
                    s.high / 1000);
    }
    const int unchecked = index("unchecked"), before = index("before"), now = index("now"),
              beforeRaw = index("before-noraw"), nowRaw = index("now-noraw");
    // With a FORM argument only one form ran, so only its CPU line is printed.
    if (unchecked < 0 || before < 0 || now < 0 || beforeRaw < 0 || nowRaw < 0)
        return 0;
    const auto at = [&](int f, int r) { return cpu[static_cast<std::size_t>(f)][static_cast<std::size_t>(r)]; };
    ratio("now / unchecked", [&](int r) { return at(now, r) / at(unchecked, r); });
    ratio("before / unchecked", [&](int r) { return at(before, r) / at(unchecked, r); });
    ratio("now / before", [&](int r) { return at(now, r) / at(before, r); });
    // now minus now-noraw is the time the RAW columns' checks add; dividing by unchecked gives it
    // as a share of the unchecked copy.
    ratio("RAW checks now / unchecked", [&](int r) { return (at(now, r) - at(nowRaw, r)) / at(unchecked, r); });
    ratio("RAW checks before / unchecked", [&](int r) { return (at(before, r) - at(beforeRaw, r)) / at(unchecked, r); });
    ratio("RAW check a value, now / before",
          [&](int r) { return (at(now, r) - at(nowRaw, r)) / (at(before, r) - at(beforeRaw, r)); });
    // Microseconds times 1000 gives nanoseconds, divided by the RAW values copied; max keeps a
    // zero count from dividing by zero. Example: 2000 µs extra over 1,000,000 values gives 2 ns.
    const auto perValue = [&](int f, int g) {
        std::vector<double> v;
        for (int r = 0; r < rounds; ++r)
            v.push_back((at(f, r) - at(g, r)) * 1000 / static_cast<double>(std::max(raws, 1LL)));
        return spread(v).median;
    };
    std::printf("RAW check a value: now %.0f ns, before %.0f ns (medians)\n", perValue(now, nowRaw),
                perValue(before, beforeRaw));
    return 0;
}
