#pragma once

#include <string>
#include <utility>
#include <vector>

class clsSnapId;

// The chosen start and end SNAP_ID that narrow the interval list. Qt-free.
class clsSnapRange {
public:
    // The range becomes the whole of the given list. The list's ids are copied,
    // so the range never points into a list that has since been replaced.
    void Initialize(const clsSnapId& snapId);
    // Start (end) of the range = start (end) SNAP_ID of pair i of the list the
    // range was last initialized from. An index naming no pair shows the
    // error box, leaves the range as it was and returns false.
    bool gSetStartId(int i);
    bool gSetEndId(int i);
    const std::string& GET_START_ID() const { return m_StartId; }
    const std::string& GET_END_ID() const { return m_EndId; }

private:
    std::vector<std::pair<std::string, std::string>> m_SnapId; // start and end id of each pair
    std::string m_StartId;
    std::string m_EndId;
};
