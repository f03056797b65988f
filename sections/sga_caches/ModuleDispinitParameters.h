#pragma once

#include "sections/common/SectionEntry.h"

// "init.ora Parameters": the parameters of a pair that are set, modified or
// changed, and one parameter over every pair.
namespace ModuleDispinitParameters {

extern const section::SectionEntry kSection;

} // namespace ModuleDispinitParameters
