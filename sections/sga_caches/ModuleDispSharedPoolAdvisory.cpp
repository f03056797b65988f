#include "ModuleDispSharedPoolAdvisory.h"

#include "clsSharedPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSharedPoolAdvisory {
namespace {

using C = clsSharedPoolAdvisory;

constexpr auto kLayout = section::rowSetLayout<2>(C::kColumns);
constexpr auto kLayout9 = section::rowSetLayout<2>(std::span(C::kColumns9), C::kRecord);

} // namespace

const section::SectionEntry kSection = section::rowSetSection<kLayout9, kLayout, kLayout>(
    section::Availability::All, &C::getSHARED_POOL_ADVISORY_ALL, &C::getSHARED_POOL_ADVISORY_COL);

} // namespace ModuleDispSharedPoolAdvisory
