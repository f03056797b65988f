#include "ModuleDispSnapshot.h"

#include <array>
#include <cstddef>

#include "clsSnapshot.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSnapshot {
namespace {

using C = clsSnapshot;

constexpr std::string_view kHeaders[] = {"NO", "NAME", "SNAP TIME", "SNAP ID", "SESSIONS",
                                         "CURS/SESS", "LEVEL", "COMMENT", "OTHER VALUE"};
constexpr std::string_view kStartHeaders[] = {"NO", "NAME", "START TIME", "SNAP ID", "SESSIONS",
                                              "CURS/SESS", "LEVEL", "COMMENT"};
constexpr std::string_view kEndHeaders[] = {"NO", "NAME", "END TIME", "SNAP ID", "SESSIONS",
                                            "CURS/SESS", "LEVEL", "COMMENT"};

constexpr auto kTableRows = section::metricRows(C::kMetrics);

// The grid row of the table row whose getter is `member`.
constexpr const section::LabelledRow& rowOf(std::string_view member)
{
    for (const section::LabelledRow& row : kTableRows.shown())
        if (row.series.metric->member == member)
            return row;
    throw "no row has that getter";
}

// A snapshot row's series shows the whole snapshot row: the snapshot's time
// (its first cell) as the time column, its other cells after it, no
// "STATUS".
struct SnapshotSeries {
    std::array<int, 5> values{};
    const section::LabelledRow* row = nullptr;
};
constexpr SnapshotSeries snapshotSeries(std::string_view member)
{
    SnapshotSeries s{{}, &rowOf(member)};
    for (std::size_t c = 0; c < s.values.size(); ++c)
        s.values[c] = s.row->values[c + 1].index;
    return s;
}
constexpr SnapshotSeries kStart = snapshotSeries("getSTART_SNAPSHOT");
constexpr SnapshotSeries kEnd = snapshotSeries("getEND_SNAPSHOT");
constexpr section::SeriesLayout kStartSeries{kStartHeaders, kStart.row->label, {}, section::TimeColumn::Field,
                                             kStart.row->values[0].index, kStart.values, false};
constexpr section::SeriesLayout kEndSeries{kEndHeaders, kEnd.row->label, {}, section::TimeColumn::Field,
                                           kEnd.row->values[0].index, kEnd.values, false};

// The table's rows, the two snapshot rows drawing their own series.
constexpr section::MetricRows<std::size(C::kMetrics)> gridRows()
{
    section::MetricRows<std::size(C::kMetrics)> rows = kTableRows;
    for (std::size_t r = 0; r < rows.count; ++r) {
        if (rows.rows[r].label == kStart.row->label)
            rows.rows[r].series.table = &kStartSeries;
        if (rows.rows[r].label == kEnd.row->label)
            rows.rows[r].series.table = &kEndSeries;
    }
    return rows;
}
constexpr auto kRows = gridRows();
constexpr section::IntervalLayout kLayout{kHeaders, kRows.shown()};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispSnapshot
