#pragma once

#include "tools/demo/DemoRandom.h"
#include "tools/demo/DemoStatements.h"
#include "tools/demo/TableWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace demo {

struct InstanceDef {
    int number;
    std::string name, host;
    double scale;         // load relative to the database's base load
    long long firstSnapId = 0; // set by the database's numbering of its snapshots
};

struct SegmentDef {
    std::string owner, name, subName, type, tablespace;
    long long obj, dataObj, ts;
    double readShare, writeShare, busyShare, lockShare, itlShare;
};

struct FileDef {
    std::string tablespace, name;
    int fileNo;
    bool temp;
    double readShare, writeShare;
};

// One database of the demo: its identity, its instances and its history.
struct DatabaseDef {
    long long dbid;
    std::string name;
    Release release;
    std::string version, platform;
    bool rac = false;
    std::vector<InstanceDef> instances;
    std::int64_t firstSnapTime = 0; // seconds since 1970
    std::int64_t startupTime = 0;   // of the instances before the first snapshot
    int snapshots = 0;
    int snapIdStep = 1;       // RAC instances share the snapshot id sequence
    int restartAfter = -1;    // the instance restarts between this snapshot index and the next
    int levelChangeAt = -1;   // snapshots from this index on use `level`, those before `firstLevel`
    int firstLevel = 7, level = 7;
    int cpus = 8;
    long long memoryBytes = 0, sgaTarget = 0, pgaTarget = 0, memoryTarget = 0;
    long long bufferCache = 0, sharedPool = 0, largePool = 0, javaPool = 0, streamsPool = 0, keepCache = 0;
    long long logBuffer = 0;
    double baseLoad = 1;      // transactions etc. at the daily peak, relative
    std::vector<std::pair<std::int64_t, double>> spikes; // start time, factor (two hours each)
    std::vector<Statement> statements;
    std::vector<SegmentDef> segments;
    std::vector<FileDef> files;
};

// The prepared INSERTs of every table, for one release.
struct Writers {
    Writers(sqlite3* db, Release release);
    std::unique_ptr<TableWriter> databaseInstance, snapshot, sysstat, systemEvent, bgEvent, eventHistogram, waitstat,
        latch, latchMisses, libraryCache, rowCache, bufferPool, rollstat, undostat, sga, sgastat, pgastat,
        workareaHistogram, pgaAdvice, parameter, recovery, sharedPoolAdvice, cacheAdvice, javaPoolAdvice,
        sgaTargetAdvice, memoryTargetAdvice, sqlStatistics, resourceLimit, enqueueStat, enqueueStatistics, filestat,
        tempstat, fileHistogram, tempHistogram, sqlSummary, sqlText, sqlPlanUsage, sqlPlan, segStat, segStatObj,
        thread, osstat, osstatName, timeModel, timeModelName, processRollup, processMemory, mutexSleep, iostat,
        iostatName, memoryComps, memoryResize, dlmMisc, crServer, currentServer, cacheTransfer, remaster, pings;
};

// What the instances of one database share while they are generated, and
// what the whole repository must hold only once.
struct RepositoryState {
    std::set<long long> plansWritten;
    std::set<std::pair<long long, std::string>> textsWritten;
};

struct DatabaseState {
    std::vector<long long> lastSnapOfStatement; // -1: never captured
    std::vector<std::string> addressOfStatement;
};

// snapshotWritten (when set) is called after each snapshot of the instance.
void simulateInstance(const DatabaseDef& db, std::size_t instanceIndex, Writers& w, DatabaseState& dbState,
                      RepositoryState& repo, DemoRandom rng, const std::function<void()>& snapshotWritten = {});

// The text of a SQL statement's address as the repository keeps RAW values.
std::string rawHex(std::uint64_t value);

} // namespace demo
