#include "RacSql.h"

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

std::string crossedInputs(std::string_view column, std::initializer_list<std::string_view> inputs)
{
    std::string out = sqlJoin({"select ", column, " from "});
    std::size_t i = 0;
    for (std::string_view in : inputs)
        out += sqlJoin({"( ", in, ++i < inputs.size() ? "), " : ") "});
    return out;
}

} // namespace racsql
