#include "ModuleDispCacheSize.h"

#include "clsCacheSize.h"
#include "sections/common/GridRecipes.h"

namespace ModuleDispCacheSize {
namespace {

using section::kEmpty;

consteval int F(std::string_view name) { return section::fieldIndex(clsCacheSize::kRecord, name); }

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START VALUE", "END VALUE", "OTHER VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Buffer Cache(MB):", {F("START_BC_MB"), F("END_BC_MB")}},
    {"Shared Pool(MB):", {F("START_SP_MB"), F("END_SP_MB")}},
    {"Std Block Size(KB):", {kEmpty, kEmpty, F("DB_BLOCK_KB")}},
    {"Log Buffer(KB):", {kEmpty, kEmpty, F("LOG_BUF_KB")}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};

} // namespace

void gDispCacheSize_Grid(const std::string& version)
{
    section::showIntervalGrid(version, &clsCacheSize::getALL, &kLayout);
}

void gDispCacheSize_TimeSeries_BURRER_CACHE_SIZE(const std::string& version)
{
    section::showRowSeries(version, &clsCacheSize::getBURRER_CACHE_SIZE, kLayout,
                           section::rowOf(kLayout, "Buffer Cache(MB):"));
}

void gDispCacheSize_TimeSeries_SHARED_POOL_SIZE(const std::string& version)
{
    section::showRowSeries(version, &clsCacheSize::getSHARED_POOL_SIZE, kLayout,
                           section::rowOf(kLayout, "Shared Pool(MB):"));
}

void gDispCacheSize_TimeSeries_STANDERD_BLOCK_SIZE(const std::string& version)
{
    section::showRowSeries(version, &clsCacheSize::getSTANDERD_BLOCK_SIZE, kLayout,
                           section::rowOf(kLayout, "Std Block Size(KB):"));
}

void gDispCacheSize_TimeSeries_LOG_BUFFER_SIZE(const std::string& version)
{
    section::showRowSeries(version, &clsCacheSize::getLOG_BUFFER_SIZE, kLayout,
                           section::rowOf(kLayout, "Log Buffer(KB):"));
}

} // namespace ModuleDispCacheSize
