#pragma once

#include <string>

// The "Cache Sizes" section: its interval grid and the time series of its
// four rows.
namespace ModuleDispCacheSize {

void gDispCacheSize_Grid(const std::string& version);
void gDispCacheSize_TimeSeries_BURRER_CACHE_SIZE(const std::string& version);
void gDispCacheSize_TimeSeries_SHARED_POOL_SIZE(const std::string& version);
void gDispCacheSize_TimeSeries_STANDERD_BLOCK_SIZE(const std::string& version);
void gDispCacheSize_TimeSeries_LOG_BUFFER_SIZE(const std::string& version);

} // namespace ModuleDispCacheSize
