// What the user reads on every grid, held to a table written by hand: for
// every section of the catalogue and every version that lists it, the grid
// drawn on the check repository (SectionFixtures.h) shows the header row of
// the table, the fixed row labels where the table gives them, and, where the
// table names them, the headers of the time series a double-click draws and
// of the statement text and plan grids. The table is in data/grid_texts/, one
// file per section folder; its format is told at the top of each file and
// read by GridTextTable below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GridCells.h"
#include "SectionFixtures.h"
#include "SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/SectionCatalogue.h"
#include "sections/sql/ModuleDispSQLPlan.h"
#include "sections/sql/ModuleDispSqlText.h"

using namespace sectiontest;

namespace {

const char* const kVersions[] = {"9", "10", "11"};

using Texts = std::vector<std::string>;

// One block of the table: the texts of one section on some versions.
struct Block {
    std::string where; // file:line of its first line, for the messages
    std::string section;
    std::vector<std::string> versions;
    Texts headers;
    std::optional<Texts> rows;
    int labelColumn = 1;
    std::map<int, Texts> series; // by the data row double-clicked
    std::optional<Texts> text;   // the statement-text grid of data row 1
    std::optional<Texts> plan;   // the plan grid of data row 1
};

// "a", "b  c", "" -> {a, b  c, (empty)}; texts are taken as quoted, and only
// commas and blanks may stand between them.
std::optional<Texts> quotedTexts(const std::string& value, std::string& error)
{
    Texts out;
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == ' ' || c == ',' || c == '\t' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '"') {
            error = "text outside double quotes near \"" + value.substr(i, 20) + "\"";
            return std::nullopt;
        }
        const std::size_t close = value.find('"', i + 1);
        if (close == std::string::npos) {
            error = "unclosed double quote";
            return std::nullopt;
        }
        out.push_back(value.substr(i + 1, close - i - 1));
        i = close + 1;
        if (i < value.size() && value[i] != ',' && value[i] != ' ' && value[i] != '\n') {
            error = "no comma after \"" + out.back() + "\"";
            return std::nullopt;
        }
    }
    return out;
}

// The table read from every .txt file of the folder; errors collects what
// could not be read, each with its file and line.
struct GridTextTable {
    std::vector<Block> blocks;
    std::vector<std::string> errors;

    explicit GridTextTable(const std::filesystem::path& folder)
    {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".txt")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            readFile(f);
    }

private:
    void readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        const std::string name = path.filename().string();
        // Each block as (key, value, line) in order, continuation lines joined.
        struct Entry {
            std::string key, value;
            int line;
        };
        std::vector<Entry> entries;
        int blockLine = 0;
        auto flush = [&] {
            if (!entries.empty())
                addBlock(name, blockLine, entries);
            entries.clear();
        };
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos) {
                flush();
                continue;
            }
            if (line[0] == '#')
                continue;
            if (line[0] == ' ' || line[0] == '\t') {
                if (entries.empty())
                    errors.push_back(name + ":" + std::to_string(n) + ": continuation line without a key");
                else
                    entries.back().value += "\n" + line;
                continue;
            }
            const std::size_t colon = line.find(": ");
            if (colon == std::string::npos) {
                errors.push_back(name + ":" + std::to_string(n) + ": not \"key: value\"");
                continue;
            }
            if (entries.empty())
                blockLine = n;
            entries.push_back({line.substr(0, colon), line.substr(colon + 2), n});
        }
        flush();
    }

    template <class Entries>
    void addBlock(const std::string& file, int firstLine, const Entries& entries)
    {
        Block b;
        b.where = file + ":" + std::to_string(firstLine);
        bool ok = true;
        auto fail = [&](int line, const std::string& what) {
            errors.push_back(file + ":" + std::to_string(line) + ": " + what);
            ok = false;
        };
        bool haveHeaders = false;
        for (const auto& e : entries) {
            auto texts = [&]() -> std::optional<Texts> {
                std::string error;
                std::optional<Texts> t = quotedTexts(e.value, error);
                if (!t)
                    fail(e.line, error);
                return t;
            };
            if (e.key == "section") {
                b.section = e.value;
            } else if (e.key == "versions") {
                std::istringstream vs(e.value);
                for (std::string v; vs >> v;) {
                    if (std::find(std::begin(kVersions), std::end(kVersions), v) == std::end(kVersions))
                        fail(e.line, "no version \"" + v + "\"");
                    b.versions.push_back(v);
                }
            } else if (e.key == "headers") {
                if (auto t = texts()) {
                    b.headers = *t;
                    haveHeaders = true;
                }
            } else if (e.key == "rows") {
                b.rows = texts();
            } else if (e.key == "label column") {
                b.labelColumn = std::atoi(e.value.c_str());
                if (b.labelColumn < 1)
                    fail(e.line, "label column below 1");
            } else if (e.key.rfind("series ", 0) == 0) {
                const int row = std::atoi(e.key.c_str() + 7);
                if (row < 1)
                    fail(e.line, "series of no data row");
                else if (auto t = texts())
                    b.series[row] = *t;
            } else if (e.key == "text") {
                b.text = texts();
            } else if (e.key == "plan") {
                b.plan = texts();
            } else {
                fail(e.line, "unknown key \"" + e.key + "\"");
            }
        }
        if (b.section.empty())
            fail(firstLine, "block without a section");
        if (b.versions.empty())
            fail(firstLine, "block without versions");
        if (!haveHeaders)
            fail(firstLine, "block without headers");
        if (ok)
            blocks.push_back(std::move(b));
    }
};

std::string joined(const Texts& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out;
}

// Compares what a grid shows with the table's texts, naming the first
// difference and both lists.
void expectTexts(const Texts& shown, const Texts& table, const std::string& what)
{
    if (shown == table)
        return;
    std::size_t i = 0;
    while (i < shown.size() && i < table.size() && shown[i] == table[i])
        ++i;
    ADD_FAILURE() << what << " differ at position " << i + 1 << ": shown \""
                  << (i < shown.size() ? shown[i] : std::string("(none)")) << "\", table \""
                  << (i < table.size() ? table[i] : std::string("(none)")) << "\"\n  shown: " << joined(shown)
                  << "\n  table: " << joined(table);
}

const GridTextTable& table()
{
    static const GridTextTable t(std::filesystem::path(SENNAVIK_SECTION_TEST_DATA) / "grid_texts");
    return t;
}

// Draws the section's grid for the first interval and compares every text
// the block gives.
void checkBlock(const catalogue::SectionRow& row, const Block& block, const std::string& version)
{
    CheckRepository repo(row.text, version);
    ASSERT_EQ(repo.pairs->rownum(), 2);
    Messages messages;
    ui::FlexGrid grid;
    const section::DrawContext ctx{repo.db, repo.pairs.get(), &grid, 0, version};
    ASSERT_TRUE(row.entry->grid(ctx)) << "the grid was not drawn";
    const GridCells cells = cellsOf(grid);
    ASSERT_FALSE(cells.empty());
    expectTexts(cells[0], block.headers, "the headers");
    if (block.rows) {
        Texts labels;
        for (std::size_t r = 1; r < cells.size(); ++r)
            labels.push_back(static_cast<std::size_t>(block.labelColumn) < cells[r].size()
                                 ? cells[r][static_cast<std::size_t>(block.labelColumn)]
                                 : std::string("(no column)"));
        expectTexts(labels, *block.rows, "the row labels");
    }
    for (const auto& [r, headers] : block.series) {
        SCOPED_TRACE("the series of data row " + std::to_string(r));
        ASSERT_LT(static_cast<std::size_t>(r), cells.size()) << "the grid has no data row " << r;
        ASSERT_TRUE(row.entry->series.draw) << "the section has no series";
        ui::FlexGrid seriesGrid;
        section::DrawContext seriesCtx = ctx;
        seriesCtx.grid = &seriesGrid;
        ASSERT_TRUE(row.entry->series.draw(seriesCtx, clickOn(cells, r))) << "no series was drawn";
        expectTexts(rowOf(seriesGrid, 0), headers, "the series headers");
    }
    auto statementGrid = [&](const Texts& headers, auto draw, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_GT(cells.size(), 1u) << "the grid has no data row to take the statement of";
        ASSERT_GT(cells[1].size(), 1u);
        ui::FlexGrid g;
        section::DrawContext c = ctx;
        c.grid = &g;
        ASSERT_TRUE(draw(c, cells[1][1])) << "nothing was drawn";
        expectTexts(rowOf(g, 0), headers, std::string("the headers of the ") + what);
    };
    if (block.text)
        statementGrid(*block.text, ModuleDispSqlText::gDispSqlText, "statement text grid");
    if (block.plan)
        statementGrid(*block.plan, ModuleDispSQLPlan::gDispSQLPlan, "plan grid");
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}

} // namespace

TEST(GridTexts, TableReadsAndNamesOnlyOfferedSectionsOnce)
{
    const GridTextTable& t = table();
    for (const std::string& e : t.errors)
        ADD_FAILURE() << e;
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const Block& b : t.blocks) {
        const catalogue::SectionRow* row = catalogue::find(catalogue::sections(), b.section);
        if (!row) {
            ADD_FAILURE() << b.where << ": no section \"" << b.section << "\" in the catalogue";
            continue;
        }
        for (const std::string& v : b.versions) {
            EXPECT_TRUE(section::isOffered(row->availability(), v, "YES"))
                << b.where << ": \"" << b.section << "\" is not offered on " << v;
            auto [it, fresh] = seen.emplace(std::pair{b.section, v}, b.where);
            EXPECT_TRUE(fresh) << b.where << ": \"" << b.section << "\" on " << v << " is in " << it->second
                               << " already";
        }
    }
    EXPECT_FALSE(t.blocks.empty());
}

TEST(GridTexts, EveryGridShowsTheTextsOfTheTable)
{
    std::vector<std::string> missing;
    int compared = 0;
    for (const catalogue::SectionRow& row : catalogue::sections()) {
        for (const std::string version : kVersions) {
            if (!section::isOffered(row.availability(), version, "YES"))
                continue;
            const Block* block = nullptr;
            for (const Block& b : table().blocks)
                if (b.section == row.text && std::find(b.versions.begin(), b.versions.end(), version) != b.versions.end())
                    block = &b;
            if (!block) {
                missing.push_back(std::string(row.text) + " on " + version);
                continue;
            }
            SCOPED_TRACE(std::string(row.text) + " on version " + version + " (" + block->where + ")");
            checkBlock(row, *block, version);
            ++compared;
        }
    }
    std::string list;
    for (const std::string& m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "sections offered without a block in the table:" << list;
    EXPECT_GT(compared, 0);
}
