// Every statement of the section catalogue and every statement the program
// loads its lists with translates to exactly the text, binds, number binds
// and column names recorded in data/recorded_translations.txt. The record
// holds each Oracle text beside its translation, so that a change inside the
// translator that is meant to keep its output shows here byte for byte.
//
// The record's format, one entry after another:
//     == NAME
//     oracle N        then N bytes of Oracle text and a newline
//     sqlite N        then N bytes of SQLite text and a newline
//     binds[ NAME:number| NAME:text]...
//     columns N       then N lines, one column name each
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordedTranslations.h"

using namespace xlatetest;

namespace {

TEST(RecordedTranslations, EveryCatalogueAndLoaderStatementTranslatesAsRecorded)
{
    const std::vector<Recorded> record = readRecord();
    // The catalogue's statements and the three lists the program loads.
    ASSERT_GT(record.size(), 370u);
    std::set<std::string> names;
    int loaders = 0;
    for (const Recorded& e : record) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "recorded twice";
        loaders += e.name.rfind("loader.", 0) == 0;
        try {
            const oradb::xlate::Translation& t = oradb::xlate::translate(e.oracle);
            EXPECT_EQ(t.sql, e.sqlite);
            EXPECT_EQ(bindsOf(t), e.binds);
            EXPECT_EQ(t.columnNames, e.columns);
        } catch (const std::exception& x) {
            ADD_FAILURE() << "no translation: " << x.what();
        }
    }
    EXPECT_EQ(loaders, 3);
}

} // namespace
