#include "ModuleDispBufferPoolAdvisory.h"

#include "clsBufferPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferPoolAdvisory {
namespace {

using C = clsBufferPoolAdvisory;

// The series of one pool, size and factor: the key columns as each pair
// returned them, empty where the row is missing.
constexpr auto kLayout = section::rowSetLayout<3>(C::kColumns);
constexpr auto kLayout9 = section::rowSetLayout<3>(std::span(C::kColumns9), C::kRecord);

} // namespace

// Double-clicking a row draws its pool, size and factor (cells 1, 2, 3).
const section::SectionEntry kSection = section::rowSetSection<kLayout9, kLayout, kLayout>(
    section::Availability::All, &C::getBUFFER_POOL_ADVISORY_ALL, &C::getBUFFER_POOL_ADVISORY_COL);

} // namespace ModuleDispBufferPoolAdvisory
