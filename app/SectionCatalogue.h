#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The report sections in list order: one row per section with its list text,
// its item id, which instances are offered it, whether it enables the
// statement buttons, its grid entry and its time-series selector. The section
// list and both dispatchers read this one array.
//
// Wiring a section is a change of its row: fill `grid` and `series` with the
// helpers below. A row whose entry points are empty does nothing.
namespace catalogue {

enum class Availability {
    All,       // versions "9", "10", "11"
    V10_11,    // "10", "11"
    V11,       // "11"
    Rac10_11,  // "10", "11" with PARALLEL "YES"
    Rac11,     // "11" with PARALLEL "YES"
};

// The grid entry: receives the major version as the main window holds it.
using GridEntry = std::function<void(const std::string& version)>;

// The double-clicked row of the main grid. cell(c) is the text of column c of
// that row, or nothing when the grid has no such column.
struct ClickedRow {
    int row = 0;
    std::function<std::optional<std::string>(int col)> cell;
};

// The time-series selector: receives the major version and the clicked row,
// derives the key and calls the section's time-series routine (or nothing).
using SeriesSelector = std::function<void(const std::string& version, const ClickedRow& row)>;

struct SectionEntry {
    std::string_view text;   // the list text; the dispatch key, compared exactly
    int id;                  // the item data of the list item
    Availability availability;
    bool statementButtons;   // GRID, SQL and PLAN enabled while it is shown
    GridEntry grid;
    SeriesSelector series;
};

// All sections, in list order.
std::span<const SectionEntry> sections();

// The entry whose text equals `text` character for character, or nullptr.
const SectionEntry* find(std::span<const SectionEntry> table, std::string_view text);

// Whether an instance of that major version and RAC flag is offered the entry.
// Both are compared exactly: only "9", "10", "11" and only "YES".
bool isOffered(Availability availability, const std::string& version, const std::string& parallel);

// ---- grid entries -------------------------------------------------------

// A routine without arguments.
template <class F>
GridEntry noArgs(F f)
{
    return [f](const std::string&) { f(); };
}

// A routine that takes the major version.
template <class F>
GridEntry withVersion(F f)
{
    return [f](const std::string& version) {
        std::string v = version;
        f(v);
    };
}

// A routine of the "SQL ordered by" orderings: isTotal, then the version.
template <class F>
GridEntry withTotal(F f, bool isTotal)
{
    return [f, isTotal](const std::string& version) {
        bool total = isTotal;
        std::string v = version;
        f(total, v);
    };
}

// ---- time-series selectors ---------------------------------------------

// Every data row calls the same routine (no arguments / the version).
template <class F>
SeriesSelector fixed(F f)
{
    return [f](const std::string&, const ClickedRow&) { f(); };
}
template <class F>
SeriesSelector fixedWithVersion(F f)
{
    return [f](const std::string& version, const ClickedRow&) {
        std::string v = version;
        f(v);
    };
}

// Row n (1-based) calls routines[n - 1]; rows beyond the list call nothing.
using RowRoutine = std::function<void()>;
using RowRoutineV = std::function<void(std::string& version)>;
SeriesSelector rowMap(std::vector<RowRoutine> routines);
SeriesSelector rowMapWithVersion(std::vector<RowRoutineV> routines);
// One map for versions "9" and "10", another for "11"; any other version
// calls nothing.
SeriesSelector rowMapByVersion(std::vector<RowRoutineV> v9and10, std::vector<RowRoutineV> v11);

namespace detail {
template <std::size_t N>
std::optional<std::array<std::string, N>> cells(const ClickedRow& row, const std::array<int, N>& cols)
{
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        auto text = row.cell ? row.cell(cols[i]) : std::nullopt;
        if (!text)
            return std::nullopt; // the grid shown lacks a key column: draw nothing
        out[i] = *text;
    }
    return out;
}
} // namespace detail

// The texts of the given cells of the clicked row, in that order.
template <int... Cols, class F>
SeriesSelector cellKey(F f)
{
    return [f](const std::string&, const ClickedRow& row) {
        auto keys = detail::cells<sizeof...(Cols)>(row, {Cols...});
        if (keys)
            std::apply([&](auto&... k) { f(k...); }, *keys);
    };
}

// The same, followed by the version.
template <int... Cols, class F>
SeriesSelector cellKeyWithVersion(F f)
{
    return [f](const std::string& version, const ClickedRow& row) {
        auto keys = detail::cells<sizeof...(Cols)>(row, {Cols...});
        if (!keys)
            return;
        std::string v = version;
        std::apply([&](auto&... k) { f(k..., v); }, *keys);
    };
}

// Cell 1 holds "B" or "E": the begin or the end routine receives the given
// cells (cell 1 first). Any other mark calls nothing.
template <int... Cols, class FB, class FE>
SeriesSelector beginEnd(FB begin, FE end)
{
    return [begin, end](const std::string&, const ClickedRow& row) {
        auto keys = detail::cells<1 + sizeof...(Cols)>(row, {1, Cols...});
        if (!keys)
            return;
        if ((*keys)[0] == "B")
            std::apply([&](auto&... k) { begin(k...); }, *keys);
        else if ((*keys)[0] == "E")
            std::apply([&](auto&... k) { end(k...); }, *keys);
    };
}

// A section without a time series: says so and draws nothing.
SeriesSelector notSupported();

} // namespace catalogue
