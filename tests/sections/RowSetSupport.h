#pragma once

#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "sections/common/SectionData.h"

namespace sectiontest {

using Rows = std::vector<std::vector<std::string>>;

// Every stored row of a row-set class as its properties read them for one
// pair (all fields, in record order).
inline Rows rowsOf(const section::SectionData& data, int pair, int first = 0, int count = -1)
{
    Rows out;
    const int n = count < 0 ? data.rownum() - first : count;
    for (int r = first; r < first + n; ++r) {
        out.emplace_back();
        for (std::size_t f = 0; f < data.descriptor().record.size(); ++f)
            out.back().push_back(data.value(r, pair, static_cast<int>(f)));
    }
    return out;
}

// The all-rows getter for one pair as the interval grid drives it: bind the
// pair and the keys, get, unbind. Returns the getter's result.
template <class Cls>
bool fetchPair(Cls& data, int pair, bool (Cls::*getter)(int), const std::vector<std::string>& keys)
{
    if (!data.bindPair(pair, keys))
        return false;
    if (!(data.*getter)(pair))
        return false;
    data.unsetBAIND_VALUE();
    return true;
}

// The keyed getter over every pair of the list, as a series drives it; row i
// of the result belongs to pair i.
template <class Cls>
Rows seriesOf(Cls& data, bool (Cls::*getter)(int), const std::vector<std::string>& keys)
{
    for (int p = 0; p < data.snapId().rownum(); ++p)
        if (!fetchPair(data, p, getter, keys))
            return {};
    Rows out;
    for (int p = 0; p < data.snapId().rownum(); ++p) {
        const Rows one = rowsOf(data, p, p, 1);
        out.push_back(one.front());
    }
    return out;
}

} // namespace sectiontest
