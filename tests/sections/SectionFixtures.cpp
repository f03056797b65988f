#include "SectionFixtures.h"

#include <map>
#include <stdexcept>

#include "SectionTestSupport.h"

namespace sectiontest {
namespace {

std::map<std::string, FixtureHook, std::less<>>& hooks()
{
    static std::map<std::string, FixtureHook, std::less<>> h;
    return h;
}

} // namespace

SectionFixture::SectionFixture(std::string_view section, FixtureHook hook)
{
    if (!hooks().emplace(std::string(section), hook).second)
        throw std::logic_error("two fixtures for " + std::string(section));
}

FixtureHook sectionFixture(std::string_view section)
{
    auto it = hooks().find(section);
    return it == hooks().end() ? nullptr : it->second;
}

namespace {

const char* fullVersion(const std::string& major)
{
    return major == "9" ? "9.2.0.8.0" : major == "10" ? "10.2.0.4.0" : "11.2.0.3.0";
}

} // namespace

CheckRepository::CheckRepository(std::string_view section, const std::string& version, FixtureHook extra)
{
    const char* startup = "2026-07-01 08:00:00";
    fx.instance(1, 1, fullVersion(version), startup, "YES");
    const char* times[] = {"2026-07-01 10:00:00", "2026-07-01 10:10:00", "2026-07-01 10:20:00"};
    for (int i = 0; i < 3; ++i)
        fx.snapshot(1, 1, kCheckSnaps[i], times[i], startup);
    if (FixtureHook hook = sectionFixture(section))
        hook(fx, version);
    if (extra)
        extra(fx, version);
    db = fx.open();
    pairs = loadPairs(db);
}

} // namespace sectiontest
