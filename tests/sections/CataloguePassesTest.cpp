// Every statement the catalogue's sections run, as they run it (their binds,
// the check repository of each section and version), gives the same rows
// with each rewrite pass of the translator switched off as with all of them
// on, and with all of them off: in the same order where the statement has an
// ORDER BY, as the same set otherwise, or the same error. The passes are
// proved for these statements over a repository that has rows for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GridCells.h"
#include "SectionFixtures.h"
#include "SectionTestSupport.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/Parser.h"
#include "platform/oradb/xlate/Ast.h"
#include "platform/oradb/xlate/Translator.h"
#include "platform/ui/FlexGrid.h"
#include "sections/SectionCatalogue.h"
#include "sections/sql/ModuleDispSQLPlan.h"
#include "sections/sql/ModuleDispSqlText.h"

using namespace sectiontest;

namespace {

using Rows = std::vector<std::string>; // one line per row, fields joined by '|'

// A query's rows as lines, or its error as the only line.
Rows rowsOf(oradb::OraDatabase& db, std::string_view sql)
{
    Rows out;
    try {
        auto rs = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        const auto& columns = rs->columnNames();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            std::string line;
            for (const std::string& c : columns) {
                const oradb::OraField f = rs->Fields(c);
                line += (f.isNull() ? std::string("<null>") : f.value()) + "|";
            }
            out.push_back(std::move(line));
        }
    } catch (const std::exception& e) {
        out = {std::string("error: ") + e.what()};
    }
    return out;
}

// Whether the statement's own result is ordered (an ORDER BY of its top query).
bool ordered(std::string_view sql)
{
    const oradb::xlate::QueryPtr q = oradb::xlate::parseQuery(sql);
    return q->op == oradb::xlate::SetOp::None ? !q->block->orderBy.empty() : !q->orderBy.empty();
}

struct Variant {
    std::string name;
    std::shared_ptr<oradb::OraDatabase> db;
};

// What the comparison saw, for the messages and the coverage checks.
struct Seen {
    std::set<std::string> texts;
    int runs = 0, withRows = 0;
};

// Runs each query on the repository as the program translates it, and on
// the same file with each pass off and with all off, and compares the rows.
// The sections are handed the program's rows.
class ComparingBackend final : public oradb::Backend {
public:
    ComparingBackend(std::shared_ptr<oradb::OraDatabase> program, std::vector<Variant> variants, Seen& seen)
        : m_program(std::move(program)), m_variants(std::move(variants)), m_seen(seen)
    {
    }

    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        const std::vector<std::string>& binds = oradb::xlate::translate(sql).binds;
        const auto copyBinds = [&](oradb::OraDatabase& db) {
            for (const std::string& name : binds)
                if (const oradb::OraParameter* p = params.find(name)) {
                    oradb::OraParameter& q = db.Parameters().Add(name, 0, oradb::ORAPARM_INPUT);
                    q.setServerType(p->serverType());
                    q.setValue(p->value());
                }
        };
        copyBinds(*m_program);
        Rows expected = rowsOf(*m_program, sql);
        const bool inOrder = ordered(sql);
        if (!inOrder)
            std::sort(expected.begin(), expected.end());
        m_seen.texts.insert(std::string(sql));
        ++m_seen.runs;
        m_seen.withRows += !expected.empty() && expected.front().rfind("error: ", 0) != 0;
        for (const Variant& v : m_variants) {
            copyBinds(*v.db);
            Rows rows = rowsOf(*v.db, sql);
            if (!inOrder)
                std::sort(rows.begin(), rows.end());
            if (rows != expected) {
                ADD_FAILURE() << v.name << ": other rows than with every pass on" << (inOrder ? " (in order)" : "")
                              << "\n  all on: " << joinedRows(expected) << "\n  " << v.name << ": "
                              << joinedRows(rows) << "\n  statement: " << sql;
                break;
            }
        }
        return m_program->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
    }
    void beginRead() noexcept override { m_program->beginRead(); }
    void endRead() noexcept override { m_program->endRead(); }

private:
    static std::string joinedRows(const Rows& rows)
    {
        std::string out;
        for (const std::string& r : rows)
            out += "[" + r + "]";
        return out.empty() ? "(no rows)" : out;
    }

    std::shared_ptr<oradb::OraDatabase> m_program;
    std::vector<Variant> m_variants;
    Seen& m_seen;
};

// Draws what a user can draw of the section: the grid of each interval, the
// series of each of its rows, and for the statement sections the text and
// plan grids of the first statement.
void drawEverything(const catalogue::SectionRow& row, const std::shared_ptr<oradb::OraDatabase>& db,
                    const clsSnapId& pairs, const std::string& version)
{
    const section::SectionEntry& entry = *row.entry;
    for (int p = 0; p < pairs.rownum(); ++p) {
        ui::FlexGrid grid;
        const section::DrawContext ctx{db, &pairs, &grid, p, version};
        if (!entry.grid || !entry.grid(ctx))
            continue;
        const GridCells cells = cellsOf(grid);
        for (std::size_t r = 1; r < cells.size(); ++r) {
            if (!entry.series.draw)
                break;
            ui::FlexGrid seriesGrid;
            section::DrawContext seriesCtx = ctx;
            seriesCtx.grid = &seriesGrid;
            entry.series.draw(seriesCtx, clickOn(cells, static_cast<int>(r)));
        }
        if (row.statementButtons() && cells.size() > 1 && cells[1].size() > 1) {
            ui::FlexGrid text, plan;
            section::DrawContext c = ctx;
            c.grid = &text;
            ModuleDispSqlText::gDispSqlText(c, cells[1][1]);
            c.grid = &plan;
            ModuleDispSQLPlan::gDispSQLPlan(c, cells[1][1]);
        }
    }
}

} // namespace

// The catalogue in four shares, a test case each: the whole takes a minute,
// too near a case's time limit on a busy machine. Sections that share a data
// class go to the same share, as one section may run only some of a class's
// statements and another the rest.
constexpr std::size_t kShares = 4;

std::vector<const catalogue::SectionRow*> sectionsOfShare(std::size_t share)
{
    const auto all = catalogue::sections();
    std::vector<std::size_t> group(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        group[i] = i;
    const auto root = [&group](std::size_t i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    std::map<const section::ClassDescriptor*, std::size_t> firstWith;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const section::ClassDescriptor* cls : all[i].entry->classes)
            if (auto [it, added] = firstWith.emplace(cls, i); !added)
                group[root(i)] = root(it->second);
    std::map<std::size_t, std::size_t> shareOfGroup;
    std::vector<const catalogue::SectionRow*> rows;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto [it, added] = shareOfGroup.emplace(root(i), shareOfGroup.size() % kShares);
        if (it->second == share)
            rows.push_back(&all[i]);
    }
    return rows;
}

class CataloguePasses : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CataloguePasses, EveryStatementGivesTheSameRowsWithEachPassOff)
{
    const std::vector<const catalogue::SectionRow*> rows = sectionsOfShare(GetParam());
    ASSERT_FALSE(rows.empty());
    Seen seen;
    std::set<std::string> catalogueTexts;
    for (const catalogue::SectionRow* row : rows)
        for (const section::ClassDescriptor* cls : row->entry->classes)
            for (const section::Statement& st : cls->statements)
                catalogueTexts.insert(std::string(st.sql));
    for (const catalogue::SectionRow* row : rows) {
        for (const std::string version : {"9", "10", "11"}) {
            if (!section::isOffered(row->entry->availability, version, "YES"))
                continue;
            SCOPED_TRACE(std::string(row->text) + " on version " + version);
            CheckRepository repo(row->text, version);
            std::vector<Variant> variants;
            for (const auto& [name, off] : oradb::xlate::eachSwitchOff())
                variants.push_back({std::string(name) + " off", oradb::openRepositoryFile(repo.fx.path(), off)});
            variants.push_back(
                {"every pass off", oradb::openRepositoryFile(repo.fx.path(), oradb::xlate::everySwitchOff())});
            auto db = std::make_shared<oradb::OraDatabase>(
                std::make_unique<ComparingBackend>(repo.db, std::move(variants), seen));
            Messages messages;
            drawEverything(*row, db, *repo.pairs, version);
        }
    }
    // The comparison saw rows, and the statements it ran are the share's.
    EXPECT_GT(seen.withRows, seen.runs / 2) << seen.withRows << " of " << seen.runs << " runs gave rows";
    std::vector<std::string> missed;
    for (const std::string& text : catalogueTexts)
        if (!seen.texts.count(text))
            missed.push_back(text);
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << catalogueTexts.size()
                                << " catalogue statements were not run, the first:\n"
                                << (missed.empty() ? "" : missed.front());
}

INSTANTIATE_TEST_SUITE_P(Shares, CataloguePasses, ::testing::Range<std::size_t>(0, kShares));
