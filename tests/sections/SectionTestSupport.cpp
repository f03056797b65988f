#include "SectionTestSupport.h"

#include <stdexcept>

#include <cstdio>

namespace sectiontest {

std::vector<std::string> boundNames(oradb::OraDatabase& db)
{
    static const char* const names[] = {"B1",    "B2",  "B3",   "B4",      "B5",   "B6",  "B7",
                                         "B8",    "ENAME", "TWT", "TCPU", "TIMSTAT", "TRAN", "ELA", "BS"};
    std::vector<std::string> out;
    for (const char* n : names)
        if (db.Parameters().find(n))
            out.emplace_back(n);
    return out;
}

std::unique_ptr<clsSnapId> loadPairs(const std::shared_ptr<oradb::OraDatabase>& db, long long dbid,
                                     int instanceNumber)
{
    auto list = std::make_unique<clsSnapId>();
    list->Initialize(db);
    list->setBAIND_VALUE(std::to_string(dbid), std::to_string(instanceNumber), "", "");
    list->getSTART_END_SNAP_ID(false);
    list->unsetBAIND_VALUE();
    return list;
}

void sysstat(fixture::FixtureRepository& fx, long long snapId, const std::string& name, long long value,
             long long dbid, int instanceNumber)
{
    fx.insert("STATS$SYSSTAT", {{"SNAP_ID", snapId},
                                {"DBID", dbid},
                                {"INSTANCE_NUMBER", static_cast<long long>(instanceNumber)},
                                {"NAME", name},
                                {"VALUE", value}});
}

std::string ora(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

std::string valueOf(const section::SectionData& data, std::string_view field, int row, int pair)
{
    const auto record = data.descriptor().record;
    for (std::size_t i = 0; i < record.size(); ++i)
        if (record[i].name == field)
            return data.value(row, pair, static_cast<int>(i));
    throw std::logic_error("no field " + std::string(field));
}

} // namespace sectiontest
