#include "ModuleDispSQLorderedby.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "clsSQLorderedby.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSQLorderedby {
namespace {

using sqlorderedby::Ordering;
using Columns = std::vector<section::Column>;

enum class Block { Executions, Cpu, Elapsed, Gets, Reads, Rows, IoWait, Parse, Sharable, Version, Cluster };

// A block's columns, each its header and the field it shows.
Columns blockColumns(Block b, std::string_view version)
{
    const bool v11 = version == "11";
    switch (b) {
    case Block::Executions: return {{"EXECUTIONS", "EXECUTIONS"}};
    case Block::Cpu: return {{"CPU_TIME(S)", "CPU_TIME"}, {"CPU_TIME_PEXEC(S)", "CPU_TIME_PEXEC"}};
    case Block::Elapsed: return {{"ELAPSED_TIME(S)", "ELAPSED_TIME"}, {"ELAPSED_TIME_PEXEC(S)", "ELAPSED_TIME_PEXEC"}};
    case Block::Gets: return {{"BUFFER_GETS", "BUFFER_GETS"}, {"BUFFER_GETS_PEXEC", "BUFFER_GETS_PEXEC"}};
    case Block::Reads: return {{"DISK_READS", "DISK_READS"}, {"DISK_READS_PEXEC", "DISK_READS_PEXEC"}};
    case Block::Rows: return {{"ROWS_PROCESSED", "ROWS_PROCESSED"}, {"ROWS_PROCESSED_PEXEC", "ROWS_PROCESSED_PEXEC"}};
    case Block::IoWait:
        if (version == "9")
            return {};
        return {{"IO_WAIT_TIME(S)", "IO_WAIT_TIME"}, {"IO_WAIT_TIME_PEXEC(S)", "IO_WAIT_TIME_PEXEC"}};
    case Block::Parse: return {{"PARSE_CALLS", "PARSE_CALLS"}};
    case Block::Sharable:
        if (v11)
            return {{"MAX_SHARABLE_MEM", "MAX_SHARABLE_MEM"}, {"LAST_SHARABLE_MEM", "LAST_SHARABLE_MEM"}};
        return {{"SHARABLE_MEM", "SHARABLE_MEM"}};
    case Block::Version:
        if (v11)
            return {{"MAX_VERSION_COUNT", "MAX_VERSION_COUNT"},
                    {"LAST_VERSION_COUNT", "LAST_VERSION_COUNT"},
                    {"DELTA_VERSION_COUNT", "DELTA_VERSION_COUNT"}};
        return {{"VERSION_COUNT", "VERSION_COUNT"}};
    case Block::Cluster:
        return {{"CLUSTER_WAIT_TIME(S)", "CLUSTER_WAIT_TIME"},
                {"CLUSTER_WAIT_%ELAPSED", "CLUSTER_WAIT_PRE_ELAPSED"},
                {"CLUSTER_WAIT_TIME_PEXEC(S)", "CLUSTER_WAIT_TIME_PEXEC"}};
    }
    return {};
}

// An ordering's grid: the blocks that lead and its getters (the ranking's
// total, the other columns and :PAR come from its ranking row).
struct Grid {
    Ordering ordering;
    std::vector<Block> lead;
    bool (clsSQLorderedby::*total)(int);
    bool (clsSQLorderedby::*exec)(int);
    bool (clsSQLorderedby::*history)(int); // one statement's figures in one interval
};

const std::vector<Grid>& grids()
{
    using B = Block;
    using C = clsSQLorderedby;
    static const std::vector<Grid> g = {
        {Ordering::Cpu, {B::Cpu}, &C::getSQL_ORDERED_BY_CPU_TOTAL, &C::getSQL_ORDERED_BY_CPU_EXEC,
         &C::getSQL_ORDERED_BY_CPU_TIME},
        {Ordering::Elapsed, {B::Elapsed}, &C::getSQL_ORDERED_BY_ELAPSED_TOTAL, &C::getSQL_ORDERED_BY_ELAPSED_EXEC,
         &C::getSQL_ORDERED_BY_ELAPSED_TIME},
        {Ordering::Gets, {B::Gets, B::Reads}, &C::getSQL_ORDERED_BY_GETS_TOTAL, &C::getSQL_ORDERED_BY_GETS_EXEC,
         &C::getSQL_ORDERED_BY_GETS_TIME},
        {Ordering::Reads, {B::Reads, B::Gets}, &C::getSQL_ORDERED_BY_READS_TOTAL, &C::getSQL_ORDERED_BY_READS_EXEC,
         &C::getSQL_ORDERED_BY_READS_TIME},
        {Ordering::Executions, {B::Executions, B::Rows}, &C::getSQL_ORDERED_BY_EXECUTIONS_TOTAL, nullptr,
         &C::getSQL_ORDERED_BY_EXECUTIONS_TIME},
        {Ordering::ParseCalls, {B::Parse, B::Executions}, &C::getSQL_ORDERED_BY_PARSE_CALLS_TOTAL, nullptr,
         &C::getSQL_ORDERED_BY_PARSE_CALLS_TIME},
        {Ordering::SharableMemory, {B::Sharable, B::Executions, B::Parse, B::Version},
         &C::getSQL_ORDERED_BY_SHARABLE_MEMORY_TOTAL, nullptr, &C::getSQL_ORDERED_BY_SHARABLE_MEMORY_TIME},
        {Ordering::VersionCount, {B::Version, B::Executions, B::Parse, B::Sharable},
         &C::getSQL_ORDERED_BY_VERSION_COUNT_TOTAL, nullptr, &C::getSQL_ORDERED_BY_VERSION_COUNT_TIME},
        {Ordering::Cluster, {B::Elapsed, B::Cluster}, &C::getSQL_ORDERED_BY_CLUSTER_TOTAL,
         &C::getSQL_ORDERED_BY_CLUSTER_EXEC, &C::getSQL_ORDERED_BY_CLUSTER_TIME},
        {Ordering::IoWait, {B::IoWait}, &C::getSQL_ORDERED_BY_IO_WAIT_TOTAL, &C::getSQL_ORDERED_BY_IO_WAIT_EXEC,
         &C::getSQL_ORDERED_BY_IO_WAIT_TIME},
    };
    return g;
}

const Grid& gridOf(Ordering o)
{
    for (const Grid& g : grids())
        if (g.ordering == o)
            return g;
    throw std::logic_error("no ranking grid");
}

// The column rule: the key columns, "MODULE", "EXECUTIONS" unless the lead
// holds it, the total columns, the lead blocks, every other block in the
// fixed order, and on 11 and 10 the hash value and address.
Columns columnsOf(const Grid& g, std::string_view version)
{
    Columns c;
    const auto add = [&](const Columns& more) { c.insert(c.end(), more.begin(), more.end()); };
    if (version == "9")
        add({{"HASH_VALUE", "HASH_VALUE"}, {"ADDRESS", "ADDRESS"}});
    else
        add({{"OLD_HASH_VALUE", "OLD_HASH_VALUE"}});
    add({{"MODULE", "MODULE"}});
    auto inLead = [&](Block b) { return std::find(g.lead.begin(), g.lead.end(), b) != g.lead.end(); };
    if (!inLead(Block::Executions))
        add(blockColumns(Block::Executions, version));
    if (const sqlorderedby::Ranking& r = sqlorderedby::ranking(g.ordering); !r.totalField.empty())
        add({{r.totalHeader, r.totalField}, {"%TOTAL", "TOTAL_PRE"}});
    for (Block b : g.lead)
        add(blockColumns(b, version));
    for (Block b : {Block::Cpu, Block::Elapsed, Block::Gets, Block::Reads, Block::Rows, Block::IoWait, Block::Parse,
                    Block::Sharable, Block::Version})
        if (!inLead(b))
            add(blockColumns(b, version));
    if (version != "9")
        add({{"HASH_VALUE", "HASH_VALUE"}, {"ADDRESS", "ADDRESS"}});
    return c;
}

int fieldOf(std::string_view name)
{
    const auto& rec = clsSQLorderedby::kRecord;
    for (std::size_t i = 0; i < std::size(rec); ++i)
        if (rec[i].name == name)
            return static_cast<int>(i);
    throw std::logic_error("no field for a ranking column");
}

// The layout of an ordering on a version: "NO" and its columns; the
// statement's history shows the same columns with "END TIME" after the key
// columns and "STATUS" last. Built once, in place: the grid and the series
// point into it.
struct Layout {
    std::vector<std::string_view> headers;
    std::vector<int> fields;
    section::ListLayout list;
    std::vector<std::string_view> seriesHeaders;
    std::vector<int> keyFields, valueFields;
    section::SeriesLayout series;

    Layout(const Grid& g, std::string_view version)
    {
        const Columns columns = columnsOf(g, version);
        const std::size_t keys = version == "9" ? 2 : 1;
        headers.push_back("NO");
        seriesHeaders.push_back("NO");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i == keys)
                seriesHeaders.push_back("END TIME");
            const int field = fieldOf(columns[i].field);
            headers.push_back(columns[i].header);
            seriesHeaders.push_back(columns[i].header);
            fields.push_back(field);
            (i < keys ? keyFields : valueFields).push_back(field);
        }
        seriesHeaders.push_back("STATUS");
        list = section::ListLayout{headers, fields};
        series = section::SeriesLayout{seriesHeaders, {}, keyFields, section::TimeColumn::EndSnapTime, -1, valueFields};
    }
    Layout(const Layout&) = delete;
};

// The layout of the ordering on a major version; none where the version has
// no grid for it.
const Layout* layoutOf(Ordering o, std::string_view version)
{
    constexpr std::string_view versions[] = {"11", "10", "9"};
    const auto v = static_cast<std::size_t>(std::find(std::begin(versions), std::end(versions), version) -
                                            std::begin(versions));
    if (v == std::size(versions) || (version == "9" && !sqlorderedby::ranking(o).onVersion9))
        return nullptr;
    static std::optional<Layout> all[std::size(sqlorderedby::kOrderings)][std::size(versions)];
    std::optional<Layout>& l = all[static_cast<int>(o)][v];
    if (!l)
        l.emplace(gridOf(o), version);
    return &*l;
}

bool show(const section::DrawContext& ctx, Ordering o, bool isTotal)
{
    const Grid& g = gridOf(o);
    auto getter = isTotal || g.exec == nullptr ? g.total : g.exec;
    const Layout* layout = layoutOf(o, ctx.version);
    clsSQLorderedby data;
    return section::showListGrid(
        ctx, data, [&data, getter](int p) { return (data.*getter)(p); }, layout ? &layout->list : nullptr,
        clsSQLorderedby::Keys{.statement = "0", .share = std::string(sqlorderedby::ranking(o).par), .rowLimit = "65"});
}

// The history of the statement whose key is keys[0] (column 1 of the
// double-clicked ranking row), over every interval of the list; a version
// without a grid for the ordering draws nothing.
bool history(const section::DrawContext& ctx, Ordering o, const section::Keys& keys)
{
    const Layout* layout = layoutOf(o, ctx.version);
    if (!layout || keys.empty())
        return false;
    auto getter = gridOf(o).history;
    clsSQLorderedby data;
    return section::showTimeSeries(
        ctx, data, [&data, getter](int p) { return (data.*getter)(p); }, layout->series,
        clsSQLorderedby::Keys{.statement = keys[0], .share = "0", .rowLimit = "0"});
}

// The entry of one ranking section: its grid; the statement buttons lead on
// to the statement's text and plans.
section::SectionEntry ranking(section::Availability availability, Ordering o, bool isTotal)
{
    section::SectionEntry e;
    e.availability = availability;
    e.statementButtons = true;
    e.classes = {&clsSQLorderedby::descriptor()};
    e.grid = [o, isTotal](const section::DrawContext& ctx) { return show(ctx, o, isTotal); };
    e.series = section::cellKey<1>(
        [o](const section::DrawContext& ctx, const section::Keys& keys) { return history(ctx, o, keys); });
    return e;
}

using A = section::Availability;

} // namespace

std::vector<std::string_view> rankingHeaders(Ordering ordering, std::string_view version)
{
    const Layout* l = layoutOf(ordering, version);
    return l ? l->headers : std::vector<std::string_view>{};
}

const section::SectionEntry kCPUTotal = ranking(A::V10_11, Ordering::Cpu, true);
const section::SectionEntry kCPUExec = ranking(A::V10_11, Ordering::Cpu, false);
const section::SectionEntry kElapsedTotal = ranking(A::V10_11, Ordering::Elapsed, true);
const section::SectionEntry kElapsedExec = ranking(A::V10_11, Ordering::Elapsed, false);
const section::SectionEntry kGetsTotal = ranking(A::All, Ordering::Gets, true);
const section::SectionEntry kGetsExec = ranking(A::All, Ordering::Gets, false);
const section::SectionEntry kReadsTotal = ranking(A::All, Ordering::Reads, true);
const section::SectionEntry kReadsExec = ranking(A::All, Ordering::Reads, false);
const section::SectionEntry kIOWaitTotal = ranking(A::V10_11, Ordering::IoWait, true);
const section::SectionEntry kIOWaitExec = ranking(A::V10_11, Ordering::IoWait, false);
const section::SectionEntry kClusterTotal = ranking(A::Rac10_11, Ordering::Cluster, true);
const section::SectionEntry kClusterExec = ranking(A::Rac10_11, Ordering::Cluster, false);
const section::SectionEntry kExecutions = ranking(A::All, Ordering::Executions, true);
const section::SectionEntry kParseCalls = ranking(A::All, Ordering::ParseCalls, true);
const section::SectionEntry kSharableMemory = ranking(A::All, Ordering::SharableMemory, true);
const section::SectionEntry kVersionCount = ranking(A::All, Ordering::VersionCount, true);

} // namespace ModuleDispSQLorderedby
