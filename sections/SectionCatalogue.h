#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sections/common/SectionEntry.h"

// The report sections in list order: one row per section with its list text,
// its id (the list item's data and the dispatch key) and the entry its display
// module exports.
// The section list, both dispatchers, the statement checks, the catalogue-wide
// tests and the benchmark all walk this one array.
namespace catalogue {

using section::Availability;

struct SectionRow {
    std::string_view text; // the list text
    int id;                // the list item's data; the dispatchers find the row by it
    const section::SectionEntry* entry;

    Availability availability() const { return entry->availability; }
    bool statementButtons() const { return entry->statementButtons; }
};

// All sections, in list order. The first call builds the table and looks up
// the getters every series runs by name: std::logic_error for a name its
// class lacks. The program makes that call when it starts.
std::span<const SectionRow> sections();

// The row whose text equals `text` character for character, or nullptr.
const SectionRow* find(std::span<const SectionRow> table, std::string_view text);

// The row of that id, or nullptr.
const SectionRow* findById(std::span<const SectionRow> table, int id);

// Whether an instance of that major version and RAC flag is offered the row.
inline bool isOffered(Availability availability, const std::string& version, const std::string& parallel)
{
    return section::isOffered(availability, version, parallel);
}

} // namespace catalogue
