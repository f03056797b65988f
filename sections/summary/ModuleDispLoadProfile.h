#pragma once

#include <string>

// The "Load Profile" section: its interval grid (one layout for Oracle 9 and
// 10, another for 11) and the time series of each of its rows.
namespace ModuleDispLoadProfile {

void gDispLoadProfile_Grid(const std::string& version);

void gDispLoadProfile_TimeSeries_REDO_SIZE(const std::string& version);
void gDispLoadProfile_TimeSeries_LOGICAL_READS(const std::string& version);
void gDispLoadProfile_TimeSeries_DB_BLOCK_CHANGES(const std::string& version);
void gDispLoadProfile_TimeSeries_PHYSICAL_READS(const std::string& version);
void gDispLoadProfile_TimeSeries_PHYSICAL_WRITES(const std::string& version);
void gDispLoadProfile_TimeSeries_USER_CALLS(const std::string& version);
void gDispLoadProfile_TimeSeries_PARSE(const std::string& version);
void gDispLoadProfile_TimeSeries_PARSE_HARD(const std::string& version);
void gDispLoadProfile_TimeSeries_SORTS(const std::string& version);
void gDispLoadProfile_TimeSeries_LOGONS(const std::string& version);
void gDispLoadProfile_TimeSeries_EXECUTES(const std::string& version);
void gDispLoadProfile_TimeSeries_TRANSACTIONS(const std::string& version);
void gDispLoadProfile_TimeSeries_BLOCKS_CHANGED_P_READ(const std::string& version);
void gDispLoadProfile_TimeSeries_ROLLBACK_P_TRAN(const std::string& version);
void gDispLoadProfile_TimeSeries_RECURSIVE_CALL(const std::string& version);
void gDispLoadProfile_TimeSeries_ROWS_P_SORT(const std::string& version);
void gDispLoadProfile_TimeSeries_DB_TIME(const std::string& version);
void gDispLoadProfile_TimeSeries_DB_CPU(const std::string& version);
void gDispLoadProfile_TimeSeries_WA_MB_PROCESSED(const std::string& version);
void gDispLoadProfile_TimeSeries_ROLLBACKS(const std::string& version);

} // namespace ModuleDispLoadProfile
