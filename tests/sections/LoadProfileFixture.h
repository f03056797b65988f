#pragma once

// A Load Profile repository: one instance, snapshots 10..14 (pairs of 600 s,
// of zero seconds, without transactions and across a restart), and the
// figures of each pair computed from its counters.
#include <map>
#include <memory>
#include <string>

#include "SectionTestSupport.h"

namespace sectiontest::loadprofile {

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    // snapWithoutDbTime: the snapshot (0 for 10 ... 4 for 14) without 'DB time'
    explicit Repo(int snapWithoutDbTime = -1);
};

long long delta(const char* statistic, int pair);
double transactions(int pair);
double seconds(int pair);
// Every figure of pair i by field name; "" where the divisor is 0.
std::map<std::string, std::string> expectedFigures(int pair);

} // namespace sectiontest::loadprofile
