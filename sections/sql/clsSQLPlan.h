#pragma once

#include "StatementRows.h"

// The execution plans that one ranked statement (key B5) used between the
// interval's start and end snapshot, line by line in plan order, each plan
// opening with its plan hash value; the estimates in a short K/M/G form.
class clsSQLPlan : public section::StatementRows {
public:
    clsSQLPlan();
    bool getSQL_PLAN(int pair) { return fetchRows(pair); }
    std::string OPERATION(int row, int pair) const { return value(row, pair, 0); }
    std::string PHV_OBJECTNAME(int row, int pair) const { return value(row, pair, 1); }
    std::string ROWS_VALUE(int row, int pair) const { return value(row, pair, 2); }
    std::string BYTES_VALUE(int row, int pair) const { return value(row, pair, 3); }
    std::string COST_VALUE(int row, int pair) const { return value(row, pair, 4); }
};
