#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/oradb/OraDatabase.h"
#include "session/clsSnapId.h"
#include "tests/support/FixtureRepository.h"

// The repository of the catalogue-wide checks: one instance (DBID 1,
// INSTANCE_NUMBER 1, PARALLEL "YES", the version under test) with snapshots
// 1, 2 and 3, ten minutes apart and of one startup: two ordinary intervals.
// A section adds its own rows for those snapshots through a fixture hook,
// registered next to its test:
//
//   const sectiontest::SectionFixture kFixture{"Load Profile", [](fixture::FixtureRepository& fx,
//                                                                  const std::string& version) { ... }};
//
// Give the two intervals different figures, and every row of the section a
// figure of its own, so that a series that follows another row shows.
namespace sectiontest {

using FixtureHook = void (*)(fixture::FixtureRepository& fx, const std::string& version);

inline constexpr long long kCheckSnaps[] = {1, 2, 3};

struct SectionFixture {
    SectionFixture(std::string_view section, FixtureHook hook);
};

// The hook registered for the section, or nullptr.
FixtureHook sectionFixture(std::string_view section);

// The repository above for one section and major version ("9", "10", "11"),
// opened, with its interval list loaded.
struct CheckRepository {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;

    // `extra` adds rows of a test's own after the section's hook.
    CheckRepository(std::string_view section, const std::string& version, FixtureHook extra = nullptr);
};

} // namespace sectiontest
