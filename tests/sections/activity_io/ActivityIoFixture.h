#pragma once

// One repository for the activity and I/O sections: instance 1 of database 1
// with snapshots 10..14. Pair 0 (10-11) lasts 600 s; pair 1 (11-12) has the
// same SNAP_TIME at both ends (zero seconds) and no counter but a few moves;
// pair 2 (12-13) lasts 600 s without a transaction; pair 3 (13-14) crosses an
// instance restart. Instance 2 of database 1 and instance 1 of database 2
// hold rows under the same snapshot ids and names, which no figure of
// instance 1 may pick up. The tables below are the fixture's numbers, which
// the tests compute their expectations from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/sections/SectionTestSupport.h"

namespace sectiontest::activity {

constexpr int kSnaps = 5; // 10 .. 14
extern const char* const kTimes[kSnaps];
extern const double kSeconds[kSnaps - 1];

using Series = std::optional<double>[kSnaps]; // nullopt: no row at that snapshot

struct Sysstat {
    const char* name;
    Series v;
};
extern const std::vector<Sysstat> kSysstat;

struct OsStat {
    const char* name;
    long long id;
    const char* cumulative;
    Series v;
};
extern const std::vector<OsStat> kOsStat;

// One data or temp file of STATS$FILESTATXS / STATS$TEMPSTATXS.
struct FileStat {
    bool temp;
    const char* tsname;
    const char* filename;
    long long file;
    // phyrds, readtim, phyblkrd, phywrts, wait_count, time at each snapshot
    Series phyrds, readtim, phyblkrd, phywrts, waits, time;
};
extern const std::vector<FileStat> kFiles;

// One read-time class of one file's histogram.
struct HistogramRow {
    bool temp;
    long long file;
    long long millis;
    Series reads;
};
extern const std::vector<HistogramRow> kHistogram;

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo();
};

// A getter's rows for one pair as the properties give them: every field of
// the record, bound with B5 = key.
template <class Cls>
std::vector<std::vector<std::string>> rowsOf(Repo& r, int pair, bool (Cls::*getter)(int), const std::string& key = "",
                                             const std::string& version = "11", bool* ok = nullptr)
{
    Cls c;
    c.Initialize(r.db, *r.pairs, version);
    bool done = c.bindPair(pair, {key}) && (c.*getter)(pair);
    if (done)
        c.unsetBAIND_VALUE();
    if (ok)
        *ok = done;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < c.rownum(); ++i) {
        std::vector<std::string> row;
        for (std::size_t f = 0; f < std::size(Cls::kRecord); ++f)
            row.push_back(c.value(i, pair, static_cast<int>(f)));
        rows.push_back(row);
    }
    return rows;
}

// Number text as Oracle's ROUND(x, d) gives it.
std::string rounded(double x, int decimals);

} // namespace sectiontest::activity
