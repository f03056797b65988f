/*
 * Builds small section classes on SectionData for the contract and recipe tests, each pairing a
 * ClassDescriptor (record fields, bind list, statements) with thin wrappers that pass their
 * arguments to bind and look up a statement to fetch. clsProbe reads three single metrics from
 * STATS$SYSSTAT, clsProbeList reads a row set and a row keyed by name, clsProbeBad carries a bind
 * list with a keyed third parameter, and clsProbeTran has a computed parameter whose query finds
 * nothing. ProbeRepo builds the repository they all read, with gaps, a NULL and a restart placed
 * on known snapshots.
 */
#pragma once

// Small section classes over the shared machinery, as the sections use it,
// for the contract and recipe tests. They read STATS$SYSSTAT.
#include <span>
#include <stdexcept>
#include <string>

#include "SectionTestSupport.h"
#include "sections/common/SectionData.h"
#include "sections/common/SqlText.h"

namespace sectiontest {

using section::BindParam;
using section::BindSource;
using section::Fetch;
using section::FieldDef;
using section::Statement;

// ---- probe classes ------------------------------------------------------

// A probe's statement of that member, found in its own table (the sections
// name theirs at compile time or through section::NamedGetter).
inline const Statement& probeStatement(std::span<const Statement> statements, std::string_view member)
{
    // Linear search by member name; an unknown name throws std::logic_error rather than returning
    // a default statement.
    for (const Statement& s : statements)
        if (s.member == member)
            return s;
    throw std::logic_error("no statement for " + std::string(member));
}

// Three record fields, each filled by one metric statement whose column list (kV1..kV3) names it.
inline constexpr FieldDef kProbeRecord[] = {{"V1"}, {"V2"}, {"V3"}};
inline constexpr std::string_view kV1[] = {"V1"};
inline constexpr std::string_view kV2[] = {"V2"};
inline constexpr std::string_view kV3[] = {"V3"};
// These statements filter on :B1, :B2 and :B4 only; none of the probe statements reads :B3.
inline constexpr section::SqlText kV1Sql{R"(select VALUE AS V1 from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = 'one'
)"};
inline constexpr section::SqlText kV2Sql{R"(select VALUE AS V2 from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = 'two'
)"};
inline constexpr section::SqlText kV3Sql{R"(select VALUE AS V3 from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = 'three'
)"};
// Finds the 'nothing' row that ProbeRepo inserts at snapshot 11 with a NULL VALUE, and files it
// under field V1.
inline constexpr section::SqlText kNullSql{R"(select VALUE AS V1 from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = 'nothing'
)"};
// getV3_CHECKED runs the same SQL as getV3 and differs only in Fetch::MetricChecked, so the two
// fetch kinds can be compared on snapshots 11 and 12, where 'three' is missing.
inline constexpr Statement kProbeStatements[] = {
    {"getV1", kV1Sql.view(), Fetch::Metric, kV1},
    {"getV2", kV2Sql.view(), Fetch::Metric, kV2},
    {"getV3", kV3Sql.view(), Fetch::Metric, kV3},
    {"getNULL", kNullSql.view(), Fetch::Metric, kV1},
    {"getV3_CHECKED", kV3Sql.view(), Fetch::MetricChecked, kV3},
};
// A single-row class over the shared pair bind list.
inline constexpr section::ClassDescriptor kProbe{"clsProbe", section::Kind::SingleRow, section::kPairBinds,
                                          kProbeRecord, kProbeStatements};

class clsProbe : public section::SectionData {
public:
    clsProbe() : SectionData(kProbe) {}
    bool setBAIND_VALUE(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
    {
        // The four values go to bind in the order received.
        return bind({a, b, c, d});
    }
    // A failing getter ends the loop, so the getters after it are not run and their fields are not
    // fetched.
    bool getALL(int pair)
    {
        // The getters in order, stopping at the first failure.
        for (std::string_view m : {"getV1", "getV2", "getV3"})
            if (!get(m, pair))
                return false;
        return true;
    }
    // Throws through probeStatement when member names no entry of kProbeStatements.
    bool get(std::string_view member, int pair) { return fetch(probeStatement(kProbeStatements, member), pair); }
};

inline constexpr FieldDef kListRecord[] = {{"NAME"}, {"VALUE"}};
// B5 is the fifth value bound, the key that setBAIND_VALUE passes last and that kListColSql
// matches against NAME.
inline constexpr BindParam kListBinds[] = {{"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},
                                    {"B3", oradb::ORATYPE_NUMBER}, {"B4", oradb::ORATYPE_NUMBER},
                                    {"B5", oradb::ORATYPE_VARCHAR2}};
// 'alpha' and 'beta' exist only at snapshot 13, so this returns rows only where B4 is 13, ordered
// by name.
inline constexpr section::SqlText kListAllSql{R"(select NAME, VALUE from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME in ('alpha','beta')
order by NAME
)"};
inline constexpr section::SqlText kListColSql{R"(select NAME, VALUE from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = :B5
)"};
inline constexpr Statement kListStatements[] = {
    {"getPROBE_LIST_ALL", kListAllSql.view(), Fetch::AllRows},
    {"getPROBE_LIST_COL", kListColSql.view(), Fetch::KeyedRow},
};
inline constexpr section::ClassDescriptor kList{"clsProbeList", section::Kind::RowSet, kListBinds, kListRecord,
                                         kListStatements};

class clsProbeList : public section::SectionData {
public:
    clsProbeList() : SectionData(kList) {}
    bool setBAIND_VALUE(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        const std::string& key)
    {
        return bind({a, b, c, d, key});
    }
    bool getPROBE_LIST_ALL(int pair) { return fetch(probeStatement(kListStatements, "getPROBE_LIST_ALL"), pair); }
    bool getPROBE_LIST_COL(int pair) { return fetch(probeStatement(kListStatements, "getPROBE_LIST_COL"), pair); }
};

// The third parameter cannot be added (not an input parameter).
inline constexpr BindParam kBadBinds[] = {{"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},
                                   {"B3", oradb::ORATYPE_NUMBER, BindSource::Key, 2},
                                   {"B4", oradb::ORATYPE_NUMBER}};
// Reuses the probe record and statements, so it differs from kProbe only in its bind list.
inline constexpr section::ClassDescriptor kBad{"clsProbeBad", section::Kind::SingleRow, kBadBinds, kProbeRecord,
                                        kProbeStatements};

class clsProbeBad : public section::SectionData {
public:
    clsProbeBad() : SectionData(kBad) {}
    bool setBAIND_VALUE(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
    {
        return bind({a, b, c, d});
    }
};

// A computed parameter whose statement finds nothing.
inline constexpr BindParam kTranBinds[] = {{"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},
                                    {"B3", oradb::ORATYPE_NUMBER}, {"B4", oradb::ORATYPE_NUMBER},
                                    {"B5", oradb::ORATYPE_NUMBER, BindSource::Computed}};
inline constexpr std::string_view kTranColumn[] = {"TRAN"};
// ProbeRepo never inserts an 'absent' row, so this scalar query finds nothing at any snapshot.
inline constexpr section::SqlText kTranSql{R"(select VALUE AS TRAN from stats$sysstat
where DBID = :B1 and INSTANCE_NUMBER = :B2 and SNAP_ID = :B4 and NAME = 'absent'
)"};
inline constexpr Statement kTranStatements[] = {{"getTRAN", kTranSql.view(), Fetch::Scalar, kTranColumn}};
inline constexpr section::ClassDescriptor kTran{"clsProbeTran", section::Kind::RowSet, kTranBinds, kProbeRecord,
                                         kTranStatements};

class clsProbeTran : public section::SectionData {
public:
    // onFailure is kept and handed to queryScalar, so each test chooses how the empty result is
    // treated.
    explicit clsProbeTran(ScalarFailure onFailure) : SectionData(kTran), m_onFailure(onFailure) {}
    bool setBAIND_VALUE(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
    {
        return bind({a, b, c, d});
    }
    std::string computed;

private:
    // Supplies the computed parameter's value: it ignores the parameter name, runs getTRAN through
    // queryScalar with the chosen failure mode and keeps the text in the public computed field for
    // the test to inspect.
    std::string computeBind(std::string_view) override
    {
        computed = queryScalar(probeStatement(kTranStatements, "getTRAN"), m_onFailure);
        return computed;
    }
    ScalarFailure m_onFailure;
};

// The repository the probes read.
// Snapshots 10, 11, 12, 13: pair 0 is 10-11, pair 1 is 11-12 across a
// restart, pair 2 is 12-13. 'three' is missing at 11 and 12; 'alpha' and
// 'beta' exist only at 13; 'nothing' is NULL.

struct ProbeRepo {
    fixture::FixtureRepository fx;
    std::unique_ptr<clsSnapId> pairs;
    ProbeRepo()
    {
        // Snapshots 10 and 11 share an 08:00 startup; 12 and 13 share a 10:15 one, so the pair
        // 11-12 crosses a restart.
        fx.snapshot(1, 1, 10, "2026-03-01 10:00:00", "2026-03-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-03-01 10:10:00", "2026-03-01 08:00:00");
        fx.snapshot(1, 1, 12, "2026-03-01 10:20:00", "2026-03-01 10:15:00");
        fx.snapshot(1, 1, 13, "2026-03-01 10:30:00", "2026-03-01 10:15:00");
        // The 'one' and 'two' values follow the snapshot id, so for example 'one' is 110 at 10 and
        // 113 at 13.
        for (long long s : {10, 11, 12, 13}) {
            sysstat(fx, s, "one", 100 + s);
            sysstat(fx, s, "two", 200 + s);
        }
        sysstat(fx, 10, "three", 310);
        sysstat(fx, 13, "three", 313);
        sysstat(fx, 13, "alpha", 1);
        sysstat(fx, 13, "beta", 2);
        // This row gives only SNAP_ID, NAME and VALUE; its VALUE is left NULL.
        fx.insert("STATS$SYSSTAT", {{"SNAP_ID", 11LL}, {"NAME", "nothing"}, {"VALUE", fixture::Value{}}});
        pairs = loadPairs(fx.open());
    }
};

} // namespace sectiontest
