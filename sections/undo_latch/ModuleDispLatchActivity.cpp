#include "ModuleDispLatchActivity.h"

#include "clsLatchActivity.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchActivity {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsLatchActivity::getLATCH_ACTIVITY_ALL, &clsLatchActivity::getLATCH_ACTIVITY_COL);

} // namespace ModuleDispLatchActivity
