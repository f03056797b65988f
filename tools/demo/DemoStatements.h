#pragma once

#include "tools/demo/DemoRandom.h"
#include "tools/demo/TableWriter.h"

#include <string>
#include <vector>

namespace demo {

struct PlanLine {
    int id = 0;
    int parentId = -1; // -1: none
    int depth = 0;
    int position = 0;
    std::string operation, options, owner, objectName, objectType, alias;
    long long objectNumber = 0; // 0: no object
    long long cost = 0, cardinality = 0, bytes = 0;
    std::string accessPredicates, filterPredicates, partitionStart, partitionStop;
};

struct Plan {
    long long hashValue = 0;
    long long cost = 0;
    std::vector<PlanLine> lines;
};

// When during the day a statement runs.
enum class Profile { Online, Batch, Report, Steady };

// One statement of the demo application, with its cost per execution.
struct Statement {
    std::string text, module;
    int commandType = 3;
    long long oldHash = 0; // the 9.2-style hash (HASH_VALUE on 9, OLD_HASH_VALUE from 10)
    long long newHash = 0; // the 10g-style hash
    std::string sqlId;
    Profile profile = Profile::Online;
    double execPerHour = 0;
    double getsPerExec = 0, readsPerExec = 0, rowsPerExec = 0, cpuPerExec = 0;
    double parseRatio = 0, sortsPerExec = 0, commitRatio = 0, directWritesPerExec = 0;
    double plsqlShare = 0; // share of elapsed time spent in PL/SQL
    double ioMicrosPerRead = 5200; // single-block reads; scans read many blocks per wait
    long long sharableMem = 0;
    int versionCount = 1;
    int childLatch = 0;
    double secondInstanceShare = 1; // activity on the other RAC instance, relative
    std::vector<Plan> plans;   // empty for statements without a plan (PL/SQL calls)
    double planSwitchAt = 2;   // fraction of the period after which plans[1] is used
    double spikeFactor = 1;    // extra multiplier during load spikes
    bool hasRecursiveOwner = false;
};

// The demo application's statements for one database: a few hundred, with
// unique texts and plans. Plan hash values are unique across the databases
// of one repository (the plan table has no DBID), hence the shared counter.
std::vector<Statement> makeStatements(DemoRandom& rng, int count, Release release, long long& nextPlanHash);

} // namespace demo
