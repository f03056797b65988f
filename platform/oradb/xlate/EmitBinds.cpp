/*
 * Gives each bind name a 1-based slot in first-use order, using a linear search so a repeated name
 * keeps its slot, and records how each use reads it. After settle(), text() writes ?k, or wraps it
 * in the engine's number conversion.
 */
#include "EmitBinds.h"

#include "EmitConversions.h"

#include <algorithm>

namespace oradb::xlate {

std::size_t BindTable::slot(const std::string& name)
{
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    if (it != m_names.end())
        return static_cast<std::size_t>(it - m_names.begin()) + 1;
    m_names.push_back(name);
    m_asIs.push_back(false);
    m_asNumber.push_back(false);
    return m_names.size();
}

void BindTable::use(std::size_t slot, bool asNumber)
{
    (asNumber ? m_asNumber : m_asIs)[slot - 1] = true;
}

void BindTable::settle(bool bindNumbers)
{
    m_numberBinds.assign(m_names.size(), false);
    for (std::size_t k = 0; k < m_names.size(); ++k)
        m_numberBinds[k] = bindNumbers && m_asNumber[k] && !m_asIs[k];
}

std::string BindTable::text(std::size_t slot, bool asNumber) const
{
    std::string bind(1, '?');
    bind += std::to_string(slot);
    if (!asNumber || numberBound(slot))
        return bind;
    // For example, slot 2 read as a number becomes the Role::Number call around "?2", followed by
    // ")".
    std::string out = call(Role::Number);
    out += bind;
    out += ')';
    return out;
}

} // namespace oradb::xlate
