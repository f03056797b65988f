#pragma once

#include "tools/demo/TableWriter.h"

#include <span>
#include <string_view>

namespace demo {

// The per-interval quantities an instance's activity is described by. Every
// cumulative figure of a snapshot grows by one of these times a factor.
enum Driver : int {
    kSeconds,      // elapsed seconds
    kTransactions, // commits and rollbacks
    kExecutions,
    kUserCalls,
    kLogicalReads,
    kPhysicalReads,
    kDirectReads,
    kPhysicalWrites,
    kRedoBytes,
    kBlockChanges,
    kCpuMicros,    // foreground CPU
    kParses,
    kHardParses,
    kLogons,
    kSorts,
    kRows,
    kGcCrBlocks,   // blocks received from the other instance (RAC only, else 0)
    kGcCurBlocks,
    kLoad,         // average active sessions (a level, not a count)
    kDbTimeMicros,
    kTotalCpuMicros, // foreground and background CPU
    kDriverCount
};

// Which releases and kinds of instance an entry belongs to.
struct Scope {
    Release from = Release::V9;
    Release to = Release::V11;
    bool racOnly = false;
};
bool inScope(const Scope& s, Release r, bool rac);

// A statistic of STATS$SYSSTAT. A cumulative one grows by driver x factor
// each interval; a level one (current counts) is factor x (1 + load).
struct SysStatDef {
    std::string_view name;
    int number;
    Driver driver;
    double factor;
    bool level = false;
    Scope scope = {};
};
std::span<const SysStatDef> sysStats();

// A wait event: waits = driver x factor, each lasting about avgMicros.
// fgShare is the part of the waits that foreground sessions suffer.
struct EventDef {
    std::string_view name;
    Driver driver;
    double factor;
    double avgMicros;
    double timeoutShare;
    double fgShare;
    Scope scope = {};
};
std::span<const EventDef> events();

struct LatchDef {
    std::string_view name;
    int number;
    int level;
    Driver driver;
    double getsFactor;
    double missRatio;
    double immediateFactor;
    Scope scope = {};
};
std::span<const LatchDef> latches();

struct LatchMissDef {
    std::string_view parent;
    std::string_view where;
    double share; // of the parent latch's sleeps
};
std::span<const LatchMissDef> latchMisses();

struct EnqueueDef {
    std::string_view type;
    std::string_view typeName; // as the instance's lock type view names it
    std::string_view reason;
    Driver driver;
    double factor;
    double waitShare;
    double avgWaitMs;
};
std::span<const EnqueueDef> enqueues();

struct NamespaceDef {
    std::string_view name;
    Driver driver;
    double getsFactor;
    double getMiss;
    double pinsFactor;
    double pinMiss;
};
std::span<const NamespaceDef> libraryNamespaces();

struct RowCacheDef {
    std::string_view parameter;
    Driver driver;
    double getsFactor;
    double missRatio;
    int usage;
};
std::span<const RowCacheDef> rowCaches();

struct WaitClassDef {
    std::string_view name;
    Driver driver;
    double factor;
    double avgCentis;
};
std::span<const WaitClassDef> bufferWaitClasses();

std::span<const std::string_view> timeModelNames();

struct OsStatDef {
    std::string_view name;
    int id;
    bool cumulative;
};
std::span<const OsStatDef> osStatNames();

std::span<const std::string_view> dlmMiscNames();
bool isIdleEvent(std::string_view name);
std::span<const std::string_view> iostatFunctions();
std::span<const std::string_view> pgaStatNames();

struct MutexDef {
    std::string_view type;
    std::string_view location;
    double factor; // sleeps per hard parse
};
std::span<const MutexDef> mutexSleeps();

struct ResourceDef {
    std::string_view name;
    int baseUse;     // current use at no load
    int perLoad;     // extra use per active session
    std::string_view initial;
    std::string_view limit;
    bool racOnly;
};
std::span<const ResourceDef> resourceLimits();

} // namespace demo
