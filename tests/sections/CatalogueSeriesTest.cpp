// Every series follows its row: for every section of the catalogue, every
// version that lists it, each interval of a two-interval repository and each
// data row of the section's grid that has a series, the series drawn by a
// double-click on that row carries the row's label, and its line for the
// selected interval shows what the grid showed. No two rows of a grid may
// show the same figures in every value column their series shows (the label
// column left out), so that a series that followed another row (one that
// shares part of its key, say) and a row that reads its neighbour's figures
// are seen. A section is covered by being
// registered; its figures come from the fixture hook next to its test
// (SectionFixtures.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "GridCells.h"
#include "SectionFixtures.h"
#include "SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/SectionCatalogue.h"

using namespace sectiontest;

namespace {

using Table = std::vector<std::vector<std::string>>;

// The series kinds whose rows name their own item.
bool followsItsRow(section::SeriesKind kind)
{
    using K = section::SeriesKind;
    return kind == K::RowMap || kind == K::CellKey || kind == K::BeginEnd;
}

bool isTimeColumn(const std::string& header) { return header == "END TIME" || header == "START TIME"; }

// What one section's check found, for the messages.
struct Tally {
    int rowsWithSeries = 0;
    int filledValues = 0; // compared values that are not empty
};

// Double-clicks every data row of the grid drawn for interval p and compares
// the series with the row.
void checkRows(const section::SectionEntry& entry, const section::DrawContext& gridContext, Tally& tally)
{
    const Table grid = cellsOf(*gridContext.grid);
    const int p = gridContext.selected;
    ASSERT_FALSE(grid.empty());
    const std::vector<std::string>& gridHeaders = grid[0];
    for (std::size_t r = 1; r < grid.size(); ++r) {
        SCOPED_TRACE("grid row " + std::to_string(r) + " \"" + (grid[r].size() > 1 ? grid[r][1] : "") + "\"");
        ui::FlexGrid seriesGrid;
        section::DrawContext ctx = gridContext;
        ctx.grid = &seriesGrid;
        const section::ClickedRow clicked = clickOn(grid, static_cast<int>(r));
        if (!entry.series.draw(ctx, clicked))
            continue; // a row without a series
        ++tally.rowsWithSeries;
        const Table series = cellsOf(seriesGrid);
        ASSERT_EQ(series.size(), static_cast<std::size_t>(ctx.intervals->rownum()) + 1) << "one line per interval";
        const std::vector<std::string>& headers = series[0];
        const std::vector<std::string>& line = series[static_cast<std::size_t>(p) + 1];
        ASSERT_GE(headers.size(), 3u);
        // Each column of the series that the grid has too (by its header)
        // shows the grid's cell of this row; column 1, the label or the
        // first key, must be one of them.
        // A header that heads several columns ("PCT MISS" twice) pairs them
        // in order: the k-th of the series with the k-th of the grid.
        auto gridColumn = [&](const std::string& h, std::size_t before = 0) -> std::optional<std::size_t> {
            const std::size_t k =
                before > 1 ? static_cast<std::size_t>(std::count(headers.begin() + 1, headers.begin() + static_cast<long>(before), h))
                           : 0;
            std::size_t seen = 0;
            for (std::size_t g = 1; g < gridHeaders.size(); ++g)
                if (gridHeaders[g] == h && seen++ == k)
                    return g;
            return std::nullopt;
        };
        // The label: column 1, or the first column after the time column
        // where the series puts the time first.
        std::size_t labelColumn = 1;
        while (labelColumn + 1 < headers.size() && isTimeColumn(headers[labelColumn]))
            ++labelColumn;
        const std::string& label = headers[labelColumn];
        ASSERT_TRUE(gridColumn(label, labelColumn)) << "the series' label column \"" << label << "\" is not the grid's";
        EXPECT_EQ(line[labelColumn], grid[r][*gridColumn(label, labelColumn)]) << "the series carries the row's label";
        // The value columns compared, to tell whether another row of the grid
        // shows the same figures in all of them. The label is left out: a
        // row reading its neighbour's figures differs from it by the label
        // alone, and must be seen.
        std::vector<std::size_t> comparedColumns;
        // The key columns before the time column are keys, not figures.
        const auto time = std::find_if(headers.begin(), headers.end(), isTimeColumn);
        const std::size_t firstValue =
            std::max(labelColumn, time == headers.end() ? labelColumn : static_cast<std::size_t>(time - headers.begin())) + 1;
        int compared = 0;
        for (std::size_t c = labelColumn + 1; c < headers.size(); ++c) {
            const std::string& h = headers[c];
            if (h == "STATUS" || isTimeColumn(h))
                continue;
            const std::optional<std::size_t> g = gridColumn(h, c);
            if (!g)
                continue;
            EXPECT_EQ(line[c], grid[r][*g]) << "column \"" << h << "\" at interval " << p;
            if (c >= firstValue)
                comparedColumns.push_back(*g);
            ++compared;
            tally.filledValues += !line[c].empty();
        }
        // A series that showed another row would pass unseen if that row
        // looked the same: every row must differ from the others somewhere.
        for (std::size_t other = 1; other < grid.size(); ++other) {
            if (other == r)
                continue;
            const bool same = std::all_of(comparedColumns.begin(), comparedColumns.end(),
                                          [&](std::size_t g) { return grid[other][g] == grid[r][g]; });
            EXPECT_FALSE(same) << "grid rows " << r << " and " << other
                               << " show the same figures in every value column the series shows: give each row figures of its own";
        }
        EXPECT_GT(compared, 0) << "no column of the series is a column of the grid";
    }
}

} // namespace

TEST(CatalogueSeries, EverySeriesFollowsItsRow)
{
    int sectionsChecked = 0;
    for (const catalogue::SectionRow& row : catalogue::sections()) {
        const section::SectionEntry& entry = *row.entry;
        if (!entry.grid || !entry.series.draw || !followsItsRow(entry.series.kind))
            continue;
        for (const std::string version : {"9", "10", "11"}) {
            if (!section::isOffered(entry.availability, version, "YES"))
                continue;
            SCOPED_TRACE(std::string(row.text) + " on version " + version);
            CheckRepository repo(row.text, version);
            ASSERT_EQ(repo.pairs->rownum(), 2);
            Messages messages;
            Tally tally;
            for (int p = 0; p < 2; ++p) {
                ui::FlexGrid grid;
                const section::DrawContext ctx{repo.db, repo.pairs.get(), &grid, p, version};
                ASSERT_TRUE(entry.grid(ctx)) << "the grid of interval " << p;
                checkRows(entry, ctx, tally);
            }
            EXPECT_GT(tally.rowsWithSeries, 0) << "no row of the grid has a series";
            EXPECT_GT(tally.filledValues, 0)
                << "every value compared is empty: give the section figures in its fixture hook";
            EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
            EXPECT_TRUE(boundNames(*repo.db).empty());
        }
        ++sectionsChecked;
    }
    EXPECT_GE(sectionsChecked, 3);
}
