#include "clsSQLText.h"

namespace {

std::string text(const char* key)
{
    return std::string("select st.sql_text AS SQL_TEXT from stats$sql_summary e, stats$sqltext st "
                       "where e.snap_id = :B4 and e.dbid = :B1 and e.instance_number = :B2 and e.") +
           key + " = :B5 and st.text_subset = e.text_subset and st." + key + " = e." + key + " order by st.piece ";
}

} // namespace

clsSQLText::clsSQLText() : StatementRows("clsSQLText", "getSQL_TEXT", text("old_hash_value"), text("hash_value"), {"SQL_TEXT"})
{
}
