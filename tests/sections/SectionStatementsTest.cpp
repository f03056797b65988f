// Every statement of every section class, checked as a typo would break it:
// it translates and runs on the full repository schema, every bind it names
// is one its class declares, every column it copies is a field of its record
// and comes back from the statement.
#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "sections/SectionCatalogue.h"

namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The :NAME binds of a statement, outside its string literals.
std::set<std::string> bindsNamed(std::string_view sql)
{
    std::set<std::string> out;
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] == '\'')
            quoted = !quoted;
        if (quoted || sql[i] != ':')
            continue;
        std::size_t j = i + 1;
        while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
            ++j;
        if (j > i + 1)
            out.insert(upper(sql.substr(i + 1, j - i - 1)));
        i = j - 1;
    }
    return out;
}

// A value of the bind's type: a number, a text, or for the pair's start and
// end time (btime, etime) a time as the interval list renders it.
std::string bindValue(const section::BindParam& b)
{
    if (b.serverType == oradb::ORATYPE_NUMBER)
        return "1";
    const std::string name = upper(b.name);
    // A text that reads as a number too: some keys (a target instance's
    // number) are compared with a NUMBER column.
    return name == "BTIME" || name == "ETIME" ? "2026-01-01 00:00:00" : "1";
}

// Every data class the catalogue's sections run, once each.
std::vector<const section::ClassDescriptor*> catalogueClasses()
{
    std::vector<const section::ClassDescriptor*> out;
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* cls : row.entry->classes)
            if (std::find(out.begin(), out.end(), cls) == out.end())
                out.push_back(cls);
    return out;
}

} // namespace

TEST(SectionStatements, EveryTextRunsOnTheRepositorySchema)
{
    fixture::FixtureRepository fx; // the full schema, no rows
    auto db = fx.open();
    ASSERT_FALSE(catalogueClasses().empty());
    std::set<std::string> classNames;
    for (const section::ClassDescriptor* cls : catalogueClasses()) {
        SCOPED_TRACE(std::string(cls->name));
        EXPECT_TRUE(classNames.insert(std::string(cls->name)).second) << "listed twice";
        std::set<std::string> declared, fields, members;
        for (const section::BindParam& b : cls->binds) {
            declared.insert(upper(b.name));
            if (b.source == section::BindSource::Computed) {
                EXPECT_NE(section::computingStatement(*cls, b.name), nullptr)
                    << "no statement values the computed bind " << b.name;
            }
        }
        for (const section::FieldDef& f : cls->record)
            EXPECT_TRUE(fields.insert(std::string(f.name)).second) << "field twice: " << f.name;
        std::set<std::string> filled;
        for (const section::Statement& st : cls->statements) {
            if (st.fetch == section::Fetch::Scalar)
                continue;
            if (st.columns.empty())
                filled = fields;
            for (std::string_view c : st.columns)
                filled.insert(std::string(c));
        }
        EXPECT_EQ(filled, fields) << "a field that no statement fills";
        for (const section::Statement& st : cls->statements) {
            SCOPED_TRACE(std::string(st.member));
            EXPECT_TRUE(members.insert(std::string(st.member) + "/" + std::string(st.form)).second)
                << "one member, two statements of one form";
            for (const std::string& b : bindsNamed(st.sql))
                EXPECT_TRUE(declared.count(b)) << "undeclared bind :" << b;
            for (std::string_view c : st.columns)
                EXPECT_TRUE(fields.count(std::string(c)) || st.fetch == section::Fetch::Scalar)
                    << "not a field: " << c;

            for (const section::BindParam& b : cls->binds) {
                db->Parameters().Add(std::string(b.name), 0, oradb::ORAPARM_INPUT);
                db->Parameters()(std::string(b.name)).setServerType(b.serverType);
                db->Parameters()(std::string(b.name)).setValue(bindValue(b));
            }
            try {
                auto rs = db->DbCreateDynaset(st.sql, oradb::ORADYN_DEFAULT_OPTIONS);
                std::set<std::string> returned;
                for (const std::string& c : rs->columnNames())
                    returned.insert(upper(c));
                const auto copied = st.columns.empty() ? std::vector<std::string_view>() :
                                                         std::vector<std::string_view>(st.columns.begin(), st.columns.end());
                for (std::string_view c : copied)
                    EXPECT_TRUE(returned.count(upper(c))) << "the statement does not return " << c;
                if (copied.empty() && st.fetch != section::Fetch::Scalar) {
                    for (const section::FieldDef& f : cls->record)
                        EXPECT_TRUE(returned.count(upper(f.name))) << "the statement does not return " << f.name;
                }
                rs->Close();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the engine cannot run it: " << e.what();
            }
            for (const section::BindParam& b : cls->binds)
                db->Parameters().Remove(std::string(b.name));
        }
    }
}

// A class binds each name once: setBAIND_VALUE gives a key its value as the
// name is added, which a second parameter of the same name would reset.
TEST(SectionStatements, EveryClassNamesEachBindOnce)
{
    for (const section::ClassDescriptor* cls : catalogueClasses()) {
        std::set<std::string> seen;
        for (const section::BindParam& b : cls->binds)
            EXPECT_TRUE(seen.insert(upper(b.name)).second) << cls->name << " binds " << b.name << " twice";
    }
}
