#pragma once

// Views that cost the engine long to compile, written into a fixture file:
// a chain whose every link reads the one before twice (the engine expands
// it to 2^n subqueries to work out its column), and one view of megabytes
// of text. Each is only written, never compiled.
#include <stdexcept>
#include <string>

#include <sqlite3.h>

#include "tests/support/FixtureRepository.h"

namespace fixture {

// c0 = select 1 as x; c{k} = select (select x from c{k-1}) + (select x from c{k-1}) as x.
inline void addViewChain(sqlite3* db, int views)
{
    exec(db, "CREATE VIEW c0 AS SELECT 1 AS x");
    std::string before = "c0";
    for (int k = 1; k < views; ++k) {
        // Appended to, not "c" + a number: GCC 12 at -O3 takes the prepend
        // of a short literal for a copy of exabytes (-Wrestrict).
        std::string view = "c";
        view += std::to_string(k);
        exec(db, "CREATE VIEW " + view + " AS SELECT (SELECT x FROM " + before + ") + (SELECT x FROM " + before
                     + ") AS x");
        before = std::move(view);
    }
}

// A view of one CASE with as many branches as fill `bytes` of text, written
// as a row of the schema table (the engine would parse it to write it).
inline void addLargeView(sqlite3* db, std::size_t bytes)
{
    std::string sql = "CREATE VIEW big AS SELECT CASE 1";
    for (int k = 0; sql.size() < bytes; ++k)
        sql += " WHEN " + std::to_string(k) + " THEN " + std::to_string(k);
    sql += " END AS x";
    exec(db, "PRAGMA writable_schema = ON");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sqlite_schema (type, name, tbl_name, rootpage, sql) VALUES ('view', 'big', "
                           "'big', 0, ?1)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, sql.data(), static_cast<int>(sql.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    exec(db, "PRAGMA writable_schema = OFF");
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot write the view: ") + sqlite3_errmsg(db));
}

} // namespace fixture
