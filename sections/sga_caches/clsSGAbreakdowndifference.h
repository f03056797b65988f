#pragma once

#include "sections/common/BindKeys.h"
#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "SGA breakdown difference": the STATS$SGASTAT components (pool and name)
// of the pair's two snapshots, matched by a full outer join, with their sizes
// in MB and the change in percent; the 35 largest components, every one
// without a pool and every 'free memory'. A row-set class keyed by the shown
// pool (B5, a blank for a component without a pool) and the name (B6).
class clsSGAbreakdowndifference : public section::SectionData {
public:
    clsSGAbreakdowndifference();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 2 key columns first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"POOL", "POOL"},
        {"NAME", "NAME"},
        {"START(MB)", "BEGIN_MB"},
        {"END(MB)", "END_MB"},
        {"% DIFF", "PER_DIFF"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // The component key bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> pool;
        section::Key<"B6"> name;
    };

    // An empty pool key is bound as a single blank, the text the statement
    // shows for a component without a pool. bindPair binds a series' keys
    // through it.
    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& pool, const std::string& name)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, pool.empty() ? std::string(" ") : pool, name});
    }
    bool bindPair(int pair, const std::vector<std::string>& keys) override;

    bool getSGA_BREAKDOWN_DIFFERENCE_ALL(int pair);
    bool getSGA_BREAKDOWN_DIFFERENCE_COL(int pair);
};
