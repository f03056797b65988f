#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FlexGrid.h"
#include "sections/common/SectionData.h"
#include "sections/common/SectionEntry.h"
#include "tests/sections/SectionTestSupport.h"

namespace sgatest {

// Snapshots 10 to 13 of DBID 1 for instances 1 and 2, an hour apart; the
// instances restart between 12 and 13, so of the three pairs of instance 1
// the last is "DB RESTART". A test puts its section's rows in `fx` (for
// instance 2 too, with other figures, so that a statement that mixes the
// instances shows it) and then calls open().
inline constexpr long long kSnaps[] = {10, 11, 12, 13};
inline constexpr int kRestartPair = 2;

struct Repo {

    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;

    Repo();
    void open();
};

// One pair's bind values from the interval list, then `keys`.
std::vector<std::string> pairKeys(const clsSnapId& s, int pair, const std::vector<std::string>& keys = {});

using Rows = std::vector<std::vector<std::string>>;

// Binds one pair of the list and the keys, runs one getter and unbinds,
// asserting that all three succeed with no message; returns the fields of the
// rows the getter appended, read as the grid reads them.
Rows fetch(section::SectionData& data, const Repo& repo, int pair, const std::function<bool(int)>& getter,
           const std::vector<std::string>& keys, const std::vector<int>& fields);

// The main window as a section's entry sees it: its grid, drawn through the
// entry's grid and series as the grid dispatch and a double-click draw them.
struct Screen {
    const Repo& repo;
    ui::FlexGrid grid;

    explicit Screen(const Repo& r) : repo(r) {}
    section::DrawContext context(const std::string& version, int selected = -1);
    // The entry's grid for interval `selected`.
    bool showGrid(const section::SectionEntry& entry, const std::string& version, int selected);
    // A double-click on data row `row` of the grid shown now.
    bool doubleClick(const section::SectionEntry& entry, const std::string& version, int row);
    // Every cell, header row included.
    Rows cells() const;
    // A grid some earlier section left.
    void fillWithOldContent();
};

// What a list grid shows: the header row, then the rows numbered from 1.
Rows listGrid(const std::vector<std::string>& headers, const Rows& rows);
// What a keyed time-series table shows: the header row, then for each pair
// its number, the row's first `keys` fields, END TIME, the other fields and
// STATUS; `perPair` holds the class's fields for each pair.
Rows seriesGrid(const Repo& repo, const std::vector<std::string>& headers, const Rows& perPair, std::size_t keys);

// Oracle's ROUND(x, d) (half away from zero) as Oracle writes the number.
std::string round(double x, int decimals);

} // namespace sgatest
