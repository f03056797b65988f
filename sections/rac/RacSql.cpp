#include "RacSql.h"

#include <stdexcept>
#include <vector>

#include "sections/common/MetricTable.h"
#include "sections/common/SqlText.h"

namespace racsql {

using section::sqlJoin;

std::string statisticGrowth(std::string_view alias, std::string_view name, bool dlm)
{
    const std::string_view table = dlm ? "stats$dlm_misc" : "stats$sysstat";
    const std::string_view b = dlm ? "sdb" : "syb";
    const std::string_view e = dlm ? "sde" : "sye";
    section::SqlBuilder t;
    t << "    select" << sqlJoin({"    ", e, ".VALUE - ", b, ".VALUE AS  ", alias})
      << sqlJoin({"    from ", table, " ", b, ",", table, " ", e}) << sqlJoin({"    where ", b, ".NAME = ", e, ".NAME"})
      << sqlJoin({"    and   ", b, ".NAME = '", name, "'"});
    for (std::string_view side : {b, e}) {
        const std::string_view snap = side == b ? ":B3" : ":B4";
        t << sqlJoin({"    and   ", side, ".DBID = :B1"}) << sqlJoin({"    and   ", side, ".INSTANCE_NUMBER = :B2"})
          << sqlJoin({"    and   ", side, ".SNAP_ID = ", snap});
    }
    return std::move(t).str();
}

namespace {

std::string crossed(std::span<const std::string_view> inputs)
{
    std::string out = "from ";
    for (std::size_t i = 0; i < inputs.size(); ++i)
        out += sqlJoin({"( ", inputs[i], i + 1 < inputs.size() ? "), " : ") "});
    return out;
}

} // namespace

std::string fromInputs(std::span<const Input> inputs, section::Inputs names)
{
    std::vector<std::string_view> chosen;
    for (std::string_view name : section::namesOf(names.names)) {
        const Input* found = nullptr;
        for (const Input& in : inputs)
            if (in.name == name)
                found = &in;
        if (!found)
            throw std::logic_error("no input " + std::string(name));
        chosen.push_back(found->text);
    }
    return crossed(chosen);
}

} // namespace racsql
