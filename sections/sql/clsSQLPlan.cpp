#include "clsSQLPlan.h"

namespace {

std::string text(const char* keyFilter)
{
    return std::string(
               "select "
               "lpad(' ',1 * (depth - 1)) || operation || ' ' || options AS OPERATION, "
               "nvl(decode(id, 0, '----- '||to_char(plan_hash_value)||' -----' "
               ", decode(substr(object_name, 1, 7), 'SYS_LE_', null, object_name)),' ') AS PHV_OBJECTNAME, "
               "decode(cardinality,null,'  ', "
               "decode(sign(cardinality - 1000), -1, cardinality || ' ', "
               "decode(sign(cardinality - 1000000), -1, trunc(cardinality / 1000) || 'K', "
               "decode(sign(cardinality - 1000000000), -1, trunc(cardinality / 1000000) || 'M', "
               "trunc(cardinality / 1000000000) || 'G')))) AS ROWS_VALUE, "
               "decode(bytes,null,' ', "
               "decode(sign(bytes - 1024), -1, bytes || ' ', "
               "decode(sign(bytes - 1048576), -1, trunc(bytes / 1024) || 'K', "
               "decode(sign(bytes - 1073741824), -1, trunc(bytes / 1048576) || 'M', "
               "trunc(bytes / 1073741824) || 'G')))) AS BYTES_VALUE, "
               "decode(cost,null,' ', "
               "decode(sign(cost - 10000000), -1, cost || ' ', "
               "decode(sign(cost - 1000000000), -1, trunc(cost / 1000000) || 'M', "
               "trunc(cost / 1000000000) || 'G'))) AS COST_VALUE "
               "from stats$sql_plan "
               "where plan_hash_value in ( "
               " select "
               " plan_hash_value "
               " from stats$sql_plan_usage spu "
               " where spu.snap_id between :B3 and :B4 "
               " and spu.dbid            = :B1 "
               " and spu.instance_number = :B2 ") +
           keyFilter +
           " and spu.plan_hash_value > 0 "
           ") "
           "order by plan_hash_value, id ";
}

std::vector<std::string> fields()
{
    std::vector<std::string> out;
    for (const clsSQLPlan::Column& c : clsSQLPlan::kColumns)
        out.emplace_back(c.field);
    return out;
}

} // namespace

clsSQLPlan::clsSQLPlan()
    : StatementRows("clsSQLPlan", "getSQL_PLAN", text(" and spu.old_hash_value  = :B5 "),
                    text(" and spu.hash_value      = :B5 "),
                    fields())
{
}
