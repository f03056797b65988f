#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SectionDescriptor.h"

class clsSnapId;
namespace ui { class FlexGrid; }

// What the catalogue knows of a section, as data: the section's display
// module exports one SectionEntry, the catalogue's row points at it, and the
// grid dispatch, the time-series dispatch, the statement checks and the
// benchmark all reach the section through it and nothing else.
namespace section {

// Which instances are offered a section (the major version and the RAC flag,
// both compared exactly: only "9", "10", "11" and only "YES").
enum class Availability {
    All,      // "9", "10", "11"
    V10_11,   // "10", "11"
    V11,      // "11"
    Rac10_11, // "10", "11" with PARALLEL "YES"
    Rac11,    // "11" with PARALLEL "YES"
};

bool isOffered(Availability availability, const std::string& version, const std::string& parallel);

// Everything a grid or series recipe draws with: the open database, the
// interval list, the grid it draws into, the selected interval (its index in
// the list, -1 for none) and the major version.
struct DrawContext {
    std::shared_ptr<oradb::OraDatabase> database;
    const clsSnapId* intervals = nullptr;
    ui::FlexGrid* grid = nullptr;
    int selected = -1;
    std::string version;
};

// The double-clicked data row of the grid: its number (1 for the first data
// row) and cell(c), the value of its column c, or nothing when the grid shown
// has no such column or the cell carries no value.
struct ClickedRow {
    int row = 0;
    std::function<std::optional<std::string>(int col)> cell;
};

// Both report whether they drew: false when they left the grid as it was (a
// failure, which has shown its message, a version without a layout, a row
// without a series).
using GridEntry = std::function<bool(const DrawContext&)>;
using SeriesEntry = std::function<bool(const DrawContext&, const ClickedRow&)>;

// How a double-click on a data row finds its series.
enum class SeriesKind {
    None,         // no series: a double-click does nothing
    RowMap,       // row r of the interval grid names its own series
    Fixed,        // every data row draws the same series
    CellKey,      // the texts of fixed cells of the row are the series' keys
    BeginEnd,     // cell 1 ("B" or "E") picks the begin or the end series
    NotSupported, // "The time series display is not supported."
};

struct Series {
    SeriesKind kind = SeriesKind::None;
    SeriesEntry draw;
    // Where the series runs getters by name (a metric row's): looks them up
    // once, throwing std::logic_error for a name its class lacks. The
    // catalogue runs it as it is built, when the program starts; a draw runs
    // it first where nothing has.
    std::function<void()> lookUpGetters = {};
};

struct SectionEntry {
    Availability availability = Availability::All;
    bool statementButtons = false; // "GRID", "SQL" and "PLAN" enabled while it is shown
    // The data classes whose statements the section runs (the statement
    // checks and the benchmark walk them).
    std::vector<const ClassDescriptor*> classes;
    GridEntry grid;
    Series series;
};

// "The time series display is not supported." and nothing drawn.
Series notSupported();

} // namespace section
