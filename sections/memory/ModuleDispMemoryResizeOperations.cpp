#include "ModuleDispMemoryResizeOperations.h"

#include "sections/common/SectionWiring.h"
#include "clsMemoryResizeOperations.h"

namespace ModuleDispMemoryResizeOperations {
namespace {

using C = clsMemoryResizeOperations;
using section::ByVersion;

} // namespace

// The series of a clicked row is its component's (cell 3) latest operation.
const section::SectionEntry kSection{
    section::Availability::V11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getMEMORY_RESIZE_OPERATIONS_ALL,
                      ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 3>), section::BoundKeys::blank(1)),
    section::cellKey<3>(section::keyedTable(&C::getMEMORY_RESIZE_OPERATIONS_COL,
                                            ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 3>))),
};

} // namespace ModuleDispMemoryResizeOperations
