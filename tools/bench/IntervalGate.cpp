// The interval bench's gate and its step count. See IntervalGate.h.
#include "IntervalGate.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace intervalgate {
namespace {

// large / small; a cost that appears only at the larger size is an infinite
// growth, nothing at both sizes none.
double growth(double large, double small)
{
    if (small > 0)
        return large / small;
    return large > 0 ? std::numeric_limits<double>::infinity() : 1.0;
}

} // namespace

Verdict judge(const Figures& small, const Figures& large)
{
    Verdict v;
    v.stepRatio = growth(large.steps, small.steps);
    v.cpuRatio = growth(large.cpu, small.cpu);
    v.noRows = small.rows <= 0 || large.rows <= 0;
    v.stepsGrow = v.stepRatio > kStepLimit;
    v.cpuGrows = v.cpuRatio > kCpuNote;
    return v;
}

double stepsPerRun(sqlite3_stmt* statement, int runs, const std::function<void(int run)>& bind)
{
    sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
    long long total = 0;
    for (int run = 0; run < runs; ++run) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        bind(run);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const std::string message = sqlite3_errmsg(sqlite3_db_handle(statement));
            sqlite3_reset(statement);
            throw std::runtime_error(message);
        }
        total += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return runs > 0 ? static_cast<double>(total) / static_cast<double>(runs) : 0.0;
}

} // namespace intervalgate
