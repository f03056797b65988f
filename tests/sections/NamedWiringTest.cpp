// Values chosen by version and keys bound after B1..B4 are written by name:
// the positional forms, where two values of one type could be swapped and
// still build, do not build.
#include <span>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "sections/common/BindKeys.h"
#include "sections/common/SectionDescriptor.h"
#include "sections/segments/clsSegmentsby.h"
#include "sections/sql/clsSQLorderedby.h"
#include "sections/waits/clsTopNWaitEvents.h"

namespace {

using Layouts = section::ByVersion<const int*>;

template <class T, class... Args>
concept BracedFrom = requires(Args... args) { T{args...}; };

// Only the designated form builds: {a, b, c} would let a swap of two
// versions' layouts build and run.
static_assert(!BracedFrom<Layouts, const int*, const int*, const int*>);
static_assert(!BracedFrom<Layouts, const int*>);
static_assert(BracedFrom<Layouts>);

// A class's keys likewise: {"5", ""} (a row limit and an event) does not build.
static_assert(!BracedFrom<clsTopNWaitEvents::Keys, const char*, const char*>);
static_assert(!BracedFrom<clsSQLorderedby::Keys, std::string, std::string, std::string>);
// Nor does a bare list where a grid or series takes its keys.
static_assert(!BracedFrom<section::BoundKeys, const char*, const char*>);
static_assert(!BracedFrom<section::BoundKeys, const char*>);
static_assert(!std::is_convertible_v<section::Keys, section::BoundKeys>);

// A key struct states its bind parameters in bind order; a struct declared
// in another order than the bind list fails the check its class's file makes.
struct TwoKeys {
    [[no_unique_address]] section::NamedOnly<TwoKeys> named = {};
    section::Key<"B5"> limit;
    section::Key<"EVENT"> event;
};
constexpr section::BindParam kInOrder[] = {
    {"B1", 2}, {"B2", 2}, {"B3", 2}, {"B4", 2}, {"B5", 2}, {"TWT", 2, section::BindSource::Computed}, {"EVENT", 1},
};
constexpr section::BindParam kSwapped[] = {{"B1", 2}, {"B2", 2}, {"B3", 2}, {"B4", 2}, {"EVENT", 1}, {"B5", 2}};
constexpr section::BindParam kOneMore[] = {{"B1", 2}, {"B2", 2}, {"B3", 2}, {"B4", 2}, {"B5", 2}, {"EVENT", 1},
                                           {"B7", 1}};
static_assert(section::keysFollow<TwoKeys>(kInOrder));
static_assert(!section::keysFollow<TwoKeys>(kSwapped));
static_assert(!section::keysFollow<TwoKeys>(kOneMore));

} // namespace

TEST(NamedWiring, VersionsLeftOutHaveNone)
{
    const int nine = 9, eleven = 11;
    constexpr int ten = 10;
    const Layouts layouts{.v9 = &nine, .v11 = &eleven};
    ASSERT_NE(layouts.find("9"), nullptr);
    EXPECT_EQ(*layouts.find("9"), &nine);
    EXPECT_EQ(*layouts.find("10"), nullptr);
    EXPECT_EQ(*layouts.find("11"), &eleven);
    EXPECT_EQ(layouts.find("12"), nullptr);
    const Layouts same = Layouts::all(&ten);
    EXPECT_EQ(*same.find("9"), &ten);
    EXPECT_EQ(*same.find("11"), &ten);
}

TEST(NamedWiring, KeysAreBoundInTheOrderOfTheirParameters)
{
    const section::BoundKeys limit = clsTopNWaitEvents::Keys{.rowLimit = "5", .event = "db file read"};
    EXPECT_EQ(limit.values(), (section::Keys{"5", "db file read"}));
    const section::BoundKeys ranking = clsSQLorderedby::Keys{.statement = "7", .share = "1", .rowLimit = "65"};
    EXPECT_EQ(ranking.values(), (section::Keys{"7", "1", "65"}));
    EXPECT_EQ(section::BoundKeys::blank(2).values(), (section::Keys{"", ""}));
    EXPECT_TRUE(section::BoundKeys().values().empty());
}

TEST(NamedWiring, AClassReadsTheKeysItReceivesByName)
{
    // The segment key of the "Segments by" rankings: four texts, each a key of
    // its own, read back from the values a series binds, in bind order.
    const section::Keys given{"SALES", "ORDERS", "P1", "TABLE PARTITION"};
    using K = clsSegmentsby::Keys;
    EXPECT_EQ(section::keyValue<&K::owner>(given), "SALES");
    EXPECT_EQ(section::keyValue<&K::objectName>(given), "ORDERS");
    EXPECT_EQ(section::keyValue<&K::subobjectName>(given), "P1");
    EXPECT_EQ(section::keyValue<&K::objectType>(given), "TABLE PARTITION");
    // A key after the values given is bound empty, as bind() binds it, even
    // where a value lies past them (the first two of the four given).
    const std::span<const std::string> two = std::span(given).first(2);
    EXPECT_EQ(section::keyValue<&K::objectName>(two), "ORDERS");
    EXPECT_EQ(section::keyValue<&K::subobjectName>(two), "");
    EXPECT_EQ(section::keyValue<&TwoKeys::event>(section::Keys{"5", "db file read"}), "db file read");
}
