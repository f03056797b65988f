#include "SectionFixtures.h"

#include <map>
#include <stdexcept>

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

} // namespace sectiontest
