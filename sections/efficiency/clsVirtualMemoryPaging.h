#pragma once

#include "sections/common/SectionData.h"

// "Virtual Memory Paging": kilobytes the host paged out and in per second
// over the pair. A single-row class whose getters leave a value empty when
// the statement finds nothing.
class clsVirtualMemoryPaging : public section::SectionData {
public:
    clsVirtualMemoryPaging();
    static constexpr section::FieldDef kRecord[] = {{"KE_PAGED_OUT_PER_SEC"}, {"KE_PAGED_IN_PER_SEC"}};
    static const section::ClassDescriptor& descriptor();

    bool getALL(int pair);
    bool getKE_PAGED_OUT_PER_SEC(int pair);
    bool getKE_PAGED_IN_PER_SEC(int pair);
};
