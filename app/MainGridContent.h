#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the main grid shows, as the dispatchers last left it. A double-click
// keys its series by this, not by the section list: choosing another section
// draws nothing, and a draw that fails leaves the earlier content in place
// (a series, or another section's grid), whose rows name no row of the
// section now selected.
struct MainGridContent {
    enum class Kind {
        Nothing,     // no row of it keys a series (empty, or left half-drawn by an error)
        SectionGrid, // a section's grid for one interval: its cells carry the record's values
        Series,      // a section's series, drawn from the row kept below
    };
    Kind kind = Kind::Nothing;
    int sectionId = -1;  // the catalogue id of the section that drew it
    std::string version; // the major version it was drawn on
    // A series: the row of the section's grid it was drawn from, its number
    // and its cells' values (column 0 first; nothing for a cell without one).
    int fromRow = 0;
    std::vector<std::optional<std::string>> fromCells;
    // A section's grid: the interval it shows, its row of the interval list.
    int interval = -1;
    // Drawn from the interval list shown: false once that list has been
    // loaded anew (another instance, a range), whose rows are of another list.
    bool ofListShown = true;
};

// The record of what the main grid shows, written only by draw(), which runs
// each routine that draws on the main grid: the record says Nothing from the
// moment the routine starts, and keeps saying so should the routine throw
// (it may have left the grid half-drawn); a routine that reports nothing
// drawn has left the grid as it was, and the record goes back to what it
// was; one that reports a draw leaves `drawn` recorded.
class MainGridRecord {
public:
    const MainGridContent& content() const { return m_content; }

    bool draw(MainGridContent drawn, const std::function<bool()>& routine)
    {
        MainGridContent before = std::exchange(m_content, MainGridContent{});
        if (!routine()) {
            m_content = std::move(before);
            return false;
        }
        m_content = std::move(drawn);
        return true;
    }

    // The interval list was loaded anew: what the grid shows is of the list before.
    void intervalListReplaced() { m_content.ofListShown = false; }

    // An instance choice draws the first interval of the instance's list
    // before the window takes the instance's version (the section drawn, the
    // first of every section list, lays its rows out alike on each version):
    // the grid it drew is of the chosen instance, and is keyed on its version.
    void chosenInstanceVersion(std::string version)
    {
        if (m_content.kind == MainGridContent::Kind::SectionGrid && m_content.ofListShown)
            m_content.version = std::move(version);
    }

private:
    MainGridContent m_content;
};
