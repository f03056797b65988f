#pragma once

#include <span>

#include "SectionDescriptor.h"

namespace section {

// The descriptor of every section data class, for the checks that walk them
// all (every text translates and runs, every bind it names is declared, every
// column it copies is in the record). A new class adds its line here.
std::span<const ClassDescriptor* const> allClasses();

} // namespace section
