#include "clsSnapRange.h"

#include "clsSnapId.h"
#include "ErrorBox.h"

void clsSnapRange::Initialize(const clsSnapId& snapId)
{
    std::vector<std::pair<std::string, std::string>> ids;
    for (int i = 0; i < snapId.rownum(); ++i)
        ids.emplace_back(snapId.START_SNAP_ID(i), snapId.END_SNAP_ID(i));
    // An empty list (an instance of fewer than two snapshots) is an empty
    // range.
    std::string start = ids.empty() ? std::string() : ids.front().first;
    std::string end = ids.empty() ? std::string() : ids.back().second;
    m_SnapId = std::move(ids);
    m_StartId = std::move(start);
    m_EndId = std::move(end);
}

bool clsSnapRange::gSetStartId(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_SnapId.size()) {
        gErrorBox("clsSnapRange", "gSetStartId");
        return false;
    }
    m_StartId = m_SnapId[static_cast<std::size_t>(i)].first;
    return true;
}

bool clsSnapRange::gSetEndId(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_SnapId.size()) {
        gErrorBox("clsSnapRange", "gSetEndId");
        return false;
    }
    m_EndId = m_SnapId[static_cast<std::size_t>(i)].second;
    return true;
}
