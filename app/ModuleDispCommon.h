#pragma once

#include <span>
#include <string>

#include "sections/SectionCatalogue.h"

class FormMain;

// Fills the main window's lists and dispatches the selected section.
namespace ModuleDispCommon {

// How a list load ended: filled, nothing to list, the query refused because
// another program holds the file (ORA-00054: it can succeed once that program
// is done), or the query failed otherwise (each of the last three after its
// messages).
enum class ListLoad { Loaded, Empty, Busy, Failed };

// Creates gDbInstance and fills the instance combo box; Empty when the
// repository records no instance, Busy when the query was refused because
// another program holds the file.
ListLoad gDispDbInstance_Load(FormMain& form);

// Replaces gSnapId by the intervals of the instance (within gSnapRange when
// useRange) and fills the interval list. Fewer than two snapshots: Empty,
// after its message, with the interval list emptied (the instance has no
// interval, and no line of another instance stays). Busy: gSnapId and the
// interval list as they were, the list shown still the one the sections
// read. Failed: gSnapId holds no pair, the interval list its lines.
ListLoad gDispSnapId_Load(FormMain& form, const std::string& dbid, const std::string& instanceNumber,
                          bool useRange);

// Replaces gSnapId by a list without pairs and empties the interval list:
// no interval of any instance is listed.
void clearSnapIdList(FormMain& form);

// Rebuilds the section list for the version and RAC flag and selects its
// first item. A version that admits no section leaves the list empty.
void gDispSection_Load(FormMain& form, const std::string& version, const std::string& parallel);

// Shows the section selected in the section list (the catalogue row of the
// id its item carries) for the selected interval; the main grid's content
// records it when its routine drew. False when the routine failed: the grid
// then shows only what the lists name (the interval list's highlight back on
// the interval the grid still shows, or the grid emptied to its header).
bool gDispSection_Grid(FormMain& form, const std::string& version,
                       std::span<const catalogue::SectionRow> table = catalogue::sections());

// Turns the double-clicked row of the main grid into a time series; true
// when one was drawn. The series is that of the section whose grid the main
// grid shows (form.mainGridContent(), normally the selected section's), keyed
// by the row's cell values; a series left on screen by a failed draw is drawn
// again from the row it came from. Nothing is drawn for a grid that no
// section drew, one drawn on another version, or a key cell without a value.
bool gDispSection_TimeSeries(FormMain& form, const std::string& version,
                             std::span<const catalogue::SectionRow> table = catalogue::sections());

} // namespace ModuleDispCommon
