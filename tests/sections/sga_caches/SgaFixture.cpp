#include "SgaFixture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sgatest {

Repo::Repo()
{
    const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                           "2026-05-01 13:00:00"};
    const char* startup[] = {"2026-05-01 08:00:00", "2026-05-01 08:00:00", "2026-05-01 08:00:00",
                             "2026-05-01 12:30:00"};
    for (int instance : {1, 2})
        for (int s = 0; s < 4; ++s)
            fx.snapshot(1, instance, kSnaps[s], times[s], startup[s]);
}

void Repo::open()
{
    db = fx.open();
    pairs = sectiontest::loadPairs(db);
}

std::vector<std::string> pairKeys(const clsSnapId& s, int pair, const std::vector<std::string>& keys)
{
    std::vector<std::string> v{s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                               s.END_SNAP_ID(pair)};
    v.insert(v.end(), keys.begin(), keys.end());
    return v;
}

Rows fetch(section::SectionData& data, const Repo& repo, int pair, const std::function<bool(int)>& getter,
           const std::vector<std::string>& keys, const std::vector<int>& fields)
{
    sectiontest::Messages messages;
    const int before = data.rownum();
    EXPECT_TRUE(data.bindPair(pair, keys));
    EXPECT_TRUE(getter(pair));
    EXPECT_TRUE(data.unsetBAIND_VALUE());
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    EXPECT_TRUE(sectiontest::boundNames(*repo.db).empty());
    Rows rows;
    for (int r = before; r < data.rownum(); ++r) {
        std::vector<std::string> row;
        for (int f : fields)
            row.push_back(data.value(r, pair, f));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string round(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(x * scale) / scale;
    return sectiontest::ora(r);
}

} // namespace sgatest
