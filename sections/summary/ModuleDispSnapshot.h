#pragma once

#include <string>

// The "Snapshot" section: its interval grid and the time series of its three
// rows.
namespace ModuleDispSnapshot {

void gDispSnapshot_Grid(const std::string& version);
void gDispSnapshot_TimeSeries_START_SNAPSHOT(const std::string& version);
void gDispSnapshot_TimeSeries_END_SNAPSHOT(const std::string& version);
void gDispSnapshot_TimeSeries_ELAPSED(const std::string& version);

} // namespace ModuleDispSnapshot
