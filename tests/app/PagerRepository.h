#pragma once

#include <cstdio>
#include <string>

#include "tests/support/FixtureRepository.h"

// One instance (Oracle 10) with snapshots 1 .. intervals + 1, ten minutes
// apart, for the chart pager's pages of 20 points. Interval k (from 1)
// writes 600 * k bytes of redo in 600 seconds: "Redo size:" is k per second,
// so every page's labels and bars differ.
inline fixture::FixtureRepository& pagerRepository(fixture::FixtureRepository& repo, long long intervals)
{
    const std::string startup = "2026-02-28 00:00:00";
    repo.instance(1, 1, "10.2.0.4.0", startup);
    for (long long s = 0; s <= intervals; ++s) {
        char time[64];
        std::snprintf(time, sizeof time, "2026-03-%02lld %02lld:%02lld:00", 1 + s / 144, (s / 6) % 24, s % 6 * 10);
        repo.snapshot(1, 1, s + 1, time, startup);
        auto stat = [&](const char* name, long long value) {
            repo.insert("STATS$SYSSTAT", {{"SNAP_ID", s + 1}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", name}, {"VALUE", value}});
        };
        stat("redo size", 600 * s * (s + 1) / 2);
        stat("user commits", 2 * s);
        stat("user rollbacks", 0);
        for (const char* name : {"session logical reads", "db block changes", "physical reads", "physical writes",
                                 "user calls", "recursive calls", "parse count (total)", "parse count (hard)",
                                 "sorts (memory)", "sorts (disk)", "sorts (rows)", "logons cumulative",
                                 "execute count", "logons current", "opened cursors current"})
            stat(name, 10 * s);
    }
    return repo;
}
