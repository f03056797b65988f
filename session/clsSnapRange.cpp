#include "clsSnapRange.h"

#include "ErrorBox.h"

void clsSnapRange::Initialize(const clsSnapId& snapId)
{
    using Column = clsSnapId::Column;
    m_pairs = snapId.pairs();
    // An empty list (an instance of fewer than two snapshots) is an empty
    // range.
    const int n = m_pairs ? m_pairs->count() : 0;
    m_StartId = n > 0 ? m_pairs->value(0, false, Column::SNAP_ID) : std::string();
    m_EndId = n > 0 ? m_pairs->value(n - 1, true, Column::SNAP_ID) : std::string();
}

bool clsSnapRange::setId(int i, bool end, std::string& id, const char* procedure)
{
    if (!m_pairs || i < 0 || i >= m_pairs->count()) {
        showErrorBox("clsSnapRange", procedure);
        return false;
    }
    id = m_pairs->value(i, end, clsSnapId::Column::SNAP_ID);
    return true;
}

bool clsSnapRange::gSetStartId(int i)
{
    return setId(i, false, m_StartId, "gSetStartId");
}

bool clsSnapRange::gSetEndId(int i)
{
    return setId(i, true, m_EndId, "gSetEndId");
}
