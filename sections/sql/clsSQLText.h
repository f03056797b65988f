#pragma once

#include "StatementRows.h"

// The stored text of one ranked statement (key B5) at the interval's end
// snapshot, one STATS$SQLTEXT piece per row, in piece order.
class clsSQLText : public section::StatementRows {
public:
    clsSQLText();
    bool getSQL_TEXT(int pair) { return fetchRows(pair); }
    std::string SQL_TEXT(int row, int pair) const { return value(row, pair, 0); }
};
