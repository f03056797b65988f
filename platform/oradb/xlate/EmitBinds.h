#pragma once

// The binds of one statement, as the typing pass finds them (EmitTyping.h):
// each name's slot, ?k, in the order the pass meets it, and how each use
// reads it. A bind every use of which reads it as a number is bound as one.

#include <cstddef>
#include <string>
#include <vector>

namespace oradb::xlate {

class BindTable {
public:
    // The slot of `name` (1-based), given the next one at its first use.
    std::size_t slot(const std::string& name);
    // A use of the bind in `slot`: as it is, or read as a number.
    void use(std::size_t slot, bool asNumber);
    // Decides, once every use is known, which binds are bound as numbers:
    // those every use of which reads them as one, when `bindNumbers`.
    void settle(bool bindNumbers);

    // After settle(): whether the bind in `slot` is bound as a number.
    bool numberBound(std::size_t slot) const { return m_numberBinds[slot - 1]; }
    // The text of a use: ?k, or its conversion when the bind is bound as
    // given and this use reads it as a number.
    std::string text(std::size_t slot, bool asNumber) const;

    const std::vector<std::string>& names() const { return m_names; }
    const std::vector<bool>& numberBinds() const { return m_numberBinds; }

private:
    std::vector<std::string> m_names;
    std::vector<bool> m_asIs, m_asNumber; // per slot: some use reads it so
    std::vector<bool> m_numberBinds;
};

} // namespace oradb::xlate
