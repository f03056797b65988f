#pragma once

#include "sections/common/SectionEntry.h"

// "Java Pool Advisory": the Java pool advice of a pair's end snapshot, and one
// candidate size and factor over every pair.
namespace ModuleDispJavaPoolAdvisory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispJavaPoolAdvisory
