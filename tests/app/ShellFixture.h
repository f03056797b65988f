#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

// Snapshot time of id n in a fixture: one an hour from 2026-03-01 00:00.
inline std::string hourTime(long long n)
{
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{2026} / March / 1} + hours{n};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(duration_cast<hours>(t - day).count()));
    return buf;
}

// An instance with snapshots first..last taken hourly since one start-up.
inline void addInstance(fixture::FixtureRepository& repo, long long dbid, int instance, const std::string& version,
                        long long first, long long last, const std::string& parallel = "NO")
{
    const std::string startup = "2026-02-28 00:00:00";
    repo.instance(dbid, instance, version, startup, parallel, "DB" + std::to_string(dbid),
                  "inst" + std::to_string(instance), "host" + std::to_string(instance));
    for (long long id = first; id <= last; ++id) {
        repo.snapshot(dbid, instance, id, hourTime(id), startup);
        // What the "Snapshot" section, shown for the first interval, reads.
        for (const char* name : {"logons current", "opened cursors current"})
            repo.insert("STATS$SYSSTAT", {{"SNAP_ID", id}, {"DBID", dbid},
                                          {"INSTANCE_NUMBER", static_cast<long long>(instance)},
                                          {"NAME", name}, {"VALUE", 10LL}});
    }
}

// Opens the repository as the login would and clears the run-wide objects
// afterwards.
class Connected {
public:
    explicit Connected(const fixture::FixtureRepository& repo) { gOraDatabase = repo.open(); }
    ~Connected()
    {
        gSnapId.reset();
        gSnapRange.reset();
        gDbInstance.reset();
        gOraDatabase.reset();
        gOraSession.reset();
    }
    Connected(const Connected&) = delete;
    Connected& operator=(const Connected&) = delete;
};
