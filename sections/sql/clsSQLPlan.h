#pragma once

#include <string_view>

#include "StatementRows.h"

// The execution plans that one ranked statement (key B5) used between the
// interval's start and end snapshot, line by line in plan order, each plan
// opening with its plan hash value; the estimates in a short K/M/G form.
class clsSQLPlan : public section::StatementRows {
public:
    // The plan's columns, after the statement's key and interval: each its
    // grid header and its field (the alias in the select), in field order.
    struct Column {
        std::string_view header;
        std::string_view field;
    };
    static constexpr Column kColumns[] = {
        {"OPERATION", "OPERATION"}, {"PHV_OBJECTNAME", "PHV_OBJECTNAME"}, {"ROWS", "ROWS_VALUE"},
        {"BYTES", "BYTES_VALUE"},   {"COST", "COST_VALUE"},
    };

    // The index of a column's field.
    static consteval int F(std::string_view field)
    {
        for (std::size_t i = 0; i < std::size(kColumns); ++i)
            if (kColumns[i].field == field)
                return static_cast<int>(i);
        throw "no such column";
    }

    clsSQLPlan();
    bool getSQL_PLAN(int pair) { return fetchRows(pair); }
    std::string OPERATION(int row, int pair) const { return value(row, pair, F("OPERATION")); }
    std::string PHV_OBJECTNAME(int row, int pair) const { return value(row, pair, F("PHV_OBJECTNAME")); }
    std::string ROWS_VALUE(int row, int pair) const { return value(row, pair, F("ROWS_VALUE")); }
    std::string BYTES_VALUE(int row, int pair) const { return value(row, pair, F("BYTES_VALUE")); }
    std::string COST_VALUE(int row, int pair) const { return value(row, pair, F("COST_VALUE")); }
};
