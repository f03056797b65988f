#include "SectionEntry.h"

#include "platform/ui/MessageService.h"

namespace section {

bool isOffered(Availability availability, const std::string& version, const std::string& parallel)
{
    const bool v9 = version == "9";
    const bool v10 = version == "10";
    const bool v11 = version == "11";
    const bool rac = parallel == "YES";
    switch (availability) {
    case Availability::All:
        return v9 || v10 || v11;
    case Availability::V10_11:
        return v10 || v11;
    case Availability::V11:
        return v11;
    case Availability::Rac10_11:
        return (v10 || v11) && rac;
    case Availability::Rac11:
        return v11 && rac;
    }
    return false;
}

Series notSupported()
{
    return {SeriesKind::NotSupported, [](const DrawContext&, const ClickedRow&) {
                ui::MsgBox("The time series display is not supported.", ui::MsgIcon::Exclamation);
                return false;
            }};
}

} // namespace section
