/*
 * Tests OraParameters: names match ignoring case, an Add of a name already present replaces its
 * entry, and using an absent name throws OraError. A removed name can then be added again.
 */
#include <gtest/gtest.h>

#include "platform/oradb/OraDatabase.h"

namespace {

using oradb::OraError;
using oradb::OraParameters;

TEST(Parameters, AddOfAPresentNameReplacesIt)
{
    OraParameters params;
    params.Add("B1", 0, oradb::ORAPARM_INPUT);
    params("B1").setServerType(oradb::ORATYPE_NUMBER);
    params("B1").setValue("42");
    // A bind routine that failed half-way left B1 behind; the next one adds it again.
    params.Add("b1", 0, oradb::ORAPARM_INPUT);
    // "b1" matches "B1" ignoring case, so the count stays 1 and the entry returns to what Add
    // gives: value "0" and type VARCHAR2, not the earlier 42 and NUMBER.
    EXPECT_EQ(params.Count(), 1);
    EXPECT_EQ(params("B1").value(), "0");
    EXPECT_EQ(params("B1").serverType(), oradb::ORATYPE_VARCHAR2);
}

TEST(Parameters, NamesIgnoreCase)
{
    OraParameters params;
    params.Add("Top_Num", 0, oradb::ORAPARM_INPUT);
    params("TOP_NUM").setValue("10");
    EXPECT_EQ(params("top_num").value(), "10");
    ASSERT_NE(params.find("TOP_NUM"), nullptr);
    params.Remove("TOP_num");
    EXPECT_EQ(params.Count(), 0);
}

TEST(Parameters, AbsentNamesRaise)
{
    struct Case {
        const char* name;
        // A plain function pointer holds these lambdas because none of them captures anything.
        void (*op)(OraParameters&);
    };
    const Case cases[] = {
        {"Remove", [](OraParameters& p) { p.Remove("B9"); }},
        {"set serverType", [](OraParameters& p) { p("B9").setServerType(oradb::ORATYPE_NUMBER); }},
        {"set value", [](OraParameters& p) { p("B9").setValue("1"); }},
        {"Remove twice", [](OraParameters& p) { p.Remove("B1"); p.Remove("B1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh list, so a removal in one case cannot affect the next.
        OraParameters params;
        params.Add("B1", 0, oradb::ORAPARM_INPUT);
        EXPECT_THROW(c.op(params), OraError);
    }
}

TEST(Parameters, RemovedNameCanBeAddedAgain)
{
    OraParameters params;
    params.Add("B1", 0, oradb::ORAPARM_INPUT);
    params.Remove("B1");
    // find returns nullptr for an absent name instead of throwing.
    EXPECT_EQ(params.find("B1"), nullptr);
    params.Add("B1", 0, oradb::ORAPARM_INPUT);
    params("B1").setValue("7");
    EXPECT_EQ(params("B1").value(), "7");
}

} // namespace
