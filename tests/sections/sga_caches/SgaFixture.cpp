/*
 * Builds the shared repository for the SGA section tests and drives a section the way the main
 * window does. Repo records snapshots 10 to 13 for both instances, a test inserts its own rows
 * into fx, and open() then opens the database and loads the interval list. fetch binds one pair,
 * runs one getter and collects only the rows that getter appended, while Screen draws a section
 * entry into its own FlexGrid and reads every cell back. listGrid, seriesGrid and round build the
 * expected cells that those results are compared with.
 */
#include "SgaFixture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sgatest {

Repo::Repo()
{
    const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                           "2026-05-01 13:00:00"};
    // Snapshot 13 alone has a later startup time, placed between the times of snapshots 12 and 13,
    // which makes pair 2 the restart pair.
    const char* startup[] = {"2026-05-01 08:00:00", "2026-05-01 08:00:00", "2026-05-01 08:00:00",
                             "2026-05-01 12:30:00"};
    for (int instance : {1, 2})
        for (int s = 0; s < 4; ++s)
            fx.snapshot(1, instance, kSnaps[s], times[s], startup[s]);
}

// Must follow the test's inserts; it opens the fixture database, then loads the pairs from it.
void Repo::open()
{
    db = fx.open();
    pairs = sectiontest::loadPairs(db);
}

std::vector<std::string> pairKeys(const clsSnapId& s, int pair, const std::vector<std::string>& keys)
{
    // Order of the bind values: DBID, instance, start snapshot and end snapshot, then the caller's
    // keys.
    std::vector<std::string> v{s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                               s.END_SNAP_ID(pair)};
    v.insert(v.end(), keys.begin(), keys.end());
    return v;
}

Rows fetch(section::SectionData& data, const Repo& repo, int pair, const std::function<bool(int)>& getter,
           const std::vector<std::string>& keys, const std::vector<int>& fields)
{
    sectiontest::Messages messages;
    // The row count before the call marks where the getter's own rows begin, so rows from earlier
    // pairs are skipped.
    const int before = data.rownum();
    EXPECT_TRUE(data.bindPair(pair, keys));
    EXPECT_TRUE(getter(pair));
    EXPECT_TRUE(data.unsetBAIND_VALUE());
    // gtest evaluates the streamed text only on failure, so front() is read only when a message
    // exists.
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    // After unbinding, no bind name may remain on the database.
    EXPECT_TRUE(sectiontest::boundNames(*repo.db).empty());
    Rows rows;
    for (int r = before; r < data.rownum(); ++r) {
        std::vector<std::string> row;
        for (int f : fields)
            row.push_back(data.value(r, pair, f));
        rows.push_back(std::move(row));
    }
    return rows;
}

section::DrawContext Screen::context(const std::string& version, int selected)
{
    // selected is -1 unless a caller passes an interval, as doubleClick does not.
    return {repo.db, repo.pairs.get(), &grid, selected, version};
}

bool Screen::showGrid(const section::SectionEntry& entry, const std::string& version, int selected)
{
    return entry.grid(context(version, selected));
}

bool Screen::doubleClick(const section::SectionEntry& entry, const std::string& version, int row)
{
    // The cells shown now are copied into the lambda, so the entry reads the clicked row as it was
    // before its draw changes the grid.
    const Rows shown = cells();
    // row counts the header as row 0; a row or column out of range yields nullopt instead of a
    // cell.
    section::ClickedRow clicked{row, [shown, row](int c) -> std::optional<std::string> {
                                    if (row < 0 || row >= static_cast<int>(shown.size()) || c < 0
                                        || c >= static_cast<int>(shown[row].size()))
                                        return std::nullopt;
                                    return shown[row][c];
                                }};
    return entry.series.draw(context(version), clicked);
}

Rows Screen::cells() const
{
    Rows t;
    for (int r = 0; r < grid.Rows(); ++r) {
        t.emplace_back();
        for (int c = 0; c < grid.Cols(); ++c)
            t.back().push_back(grid.TextMatrix(r, c).toStdString());
    }
    return t;
}

void Screen::fillWithOldContent()
{
    // A 4 by 3 grid with one fixed row and column, each cell reading "old r/c", to stand for what
    // an earlier section left.
    grid.setRows(4);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, QString("old %1/%2").arg(r).arg(c));
}

Rows listGrid(const std::vector<std::string>& headers, const Rows& rows)
{
    Rows out{headers};
    int n = 1;
    for (const auto& r : rows) {
        // Data rows are numbered from 1; the header row has no number.
        out.push_back({std::to_string(n++)});
        out.back().insert(out.back().end(), r.begin(), r.end());
    }
    return out;
}

Rows seriesGrid(const Repo& repo, const std::vector<std::string>& headers, const Rows& perPair, std::size_t keys)
{
    Rows out{headers};
    for (std::size_t p = 0; p < perPair.size(); ++p) {
        const int pair = static_cast<int>(p);
        std::vector<std::string> row{std::to_string(p + 1)};
        // keys splits each per-pair row: with keys 1 and {name, b, e, d}, the output row is {1,
        // name, end time, b, e, d, status}.
        row.insert(row.end(), perPair[p].begin(), perPair[p].begin() + static_cast<long>(keys));
        row.push_back(repo.pairs->END_SNAP_TIME(pair));
        row.insert(row.end(), perPair[p].begin() + static_cast<long>(keys), perPair[p].end());
        row.push_back(repo.pairs->REPORT_STATUS(pair));
        out.push_back(row);
    }
    return out;
}

std::string round(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // std::round rounds halves away from zero; 1314914 bytes are 1.25399 MB, scaled to 125.399,
    // rounded to 125 and returned as 1.25.
    const double r = std::round(x * scale) / scale;
    return sectiontest::ora(r);
}

} // namespace sgatest
