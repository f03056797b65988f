#pragma once

#include <sqlite3.h>

#include <functional>

// What decides whether one interval statement costs the same on a small and a
// large repository. VM steps decide: they count the work the engine does and
// are the same on an idle machine and a busy one. CPU time is reported beside
// them as information only: on a machine shared with builds and tests it
// moves by more than the limit between two runs of the same code, while the
// steps stay put.
namespace intervalgate {

constexpr double kStepLimit = 1.5; // the largest VM step ratio, large to small, a statement may show
constexpr double kCpuNote = 2.0;   // a CPU time ratio above this is pointed out, never failed

// One statement's figures at one repository size, per execution.
struct Figures {
    double cpu = 0;   // CPU microseconds (the best round)
    double steps = 0; // VM steps
    double rows = 0;  // rows given
};

struct Verdict {
    double stepRatio = 0;   // steps large / small
    double cpuRatio = 0;    // CPU large / small (information)
    bool noRows = false;    // no row at one size or both: the figures measure nothing
    bool stepsGrow = false; // the steps grow past kStepLimit: the statement reads more than its interval
    bool cpuGrows = false;  // the CPU ratio is past kCpuNote (load, cache misses, or a costlier step)
    bool fails() const { return noRows || stepsGrow; }
};

Verdict judge(const Figures& small, const Figures& large);

// VM steps per execution of a prepared statement run `runs` times to its end,
// bind(run) binding its parameters before each run. Throws on an engine error.
double stepsPerRun(sqlite3_stmt* statement, int runs, const std::function<void(int run)>& bind);

} // namespace intervalgate
