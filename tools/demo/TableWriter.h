#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

// The STATSPACK release a database runs; it decides which tables and columns
// its snapshots fill.
enum class Release { V9, V10, V11 };

// One value of a generated row. Text is bound by copy, so a temporary string
// may back it for the duration of the insert call; an empty text is written
// as NULL, as Oracle stores it.
struct Val {
    enum class Kind { Null, Int, Real, Text } kind = Kind::Null;
    long long i = 0;
    double d = 0;
    std::string_view s;

    Val() = default;
    Val(std::nullptr_t) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Val(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
    Val(double v) : kind(Kind::Real), d(v) {}
    Val(std::string_view v) : kind(Kind::Text), s(v) {}
    Val(const char* v) : kind(v ? Kind::Text : Kind::Null), s(v ? std::string_view(v) : std::string_view()) {}
    Val(const std::string& v) : kind(Kind::Text), s(v) {}
};

// True when a release's STATSPACK has the table / the column.
bool tableInRelease(std::string_view table, Release release);
bool columnInRelease(std::string_view table, std::string_view column, Release release);

// A prepared INSERT into one table for one release. The caller always names
// the same columns and passes values in that order; the columns (or the whole
// table) the release does not have are left out, so one code path serves
// every release.
class TableWriter {
public:
    TableWriter(sqlite3* db, Release release, std::string_view table, std::initializer_list<std::string_view> columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    bool active() const { return m_stmt != nullptr; }
    void insert(std::initializer_list<Val> values);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_table;
    std::vector<int> m_bindIndex; // per named column: its parameter number, 0 when left out
};

// Runs one SQL text without results; throws on failure.
void execSql(sqlite3* db, const std::string& sql);

} // namespace demo
