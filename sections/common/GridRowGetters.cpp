// The getters of a series' metric rows, looked up once (rowMap), in a file
// of their own: the map and the once flag stay out of the recipes.
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridRecipes.h"

namespace section {

struct MetricGetters {
    std::once_flag once;
    std::map<const Metric*, std::vector<GetterRef>> byRow;
};

std::shared_ptr<MetricGetters> metricGetters() { return std::make_shared<MetricGetters>(); }

void lookUpMetricGetters(const ClassDescriptor& c, const ByVersion<const IntervalLayout*>& layouts,
                         MetricGetters& getters)
{
    std::call_once(getters.once, [&] {
        for (const IntervalLayout* layout : {layouts.v9, layouts.v10, layouts.v11}) {
            if (!layout)
                continue;
            for (const LabelledRow& row : layout->rows) {
                if (!row.series.metric || getters.byRow.contains(row.series.metric))
                    continue;
                std::vector<GetterRef> refs;
                for (const std::string& name : gettersOf(*row.series.metric))
                    refs.push_back(lookUpGetter(c, name));
                getters.byRow.emplace(row.series.metric, std::move(refs));
            }
        }
    });
}

const std::vector<GetterRef>& gettersOfRow(const MetricGetters& getters, const Metric& row)
{
    const auto found = getters.byRow.find(&row);
    if (found == getters.byRow.end())
        throw std::logic_error("the getters of a row not looked up: " + std::string(row.label));
    return found->second;
}

} // namespace section
