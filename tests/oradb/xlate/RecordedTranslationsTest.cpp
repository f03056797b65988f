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

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/oradb/xlate/Translator.h"

namespace {

struct Recorded {
    std::string name, oracle, sqlite, binds;
    std::vector<std::string> columns;
};

// The bind list as the record writes it.
std::string bindsOf(const oradb::xlate::Translation& t)
{
    std::string out = "binds";
    for (std::size_t k = 0; k < t.binds.size(); ++k)
        out += " " + t.binds[k] + (t.numberBinds.at(k) ? ":number" : ":text");
    return out;
}

class Reader {
public:
    explicit Reader(std::string text) : m_text(std::move(text)) {}

    bool atEnd() const { return m_at >= m_text.size(); }

    std::string line()
    {
        const std::size_t end = m_text.find('\n', m_at);
        if (end == std::string::npos)
            fail("a line without its end");
        std::string out = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        return out;
    }

    // "WORD N", then N bytes and a newline.
    std::string sized(const std::string& word)
    {
        const std::string head = line();
        if (head.rfind(word + " ", 0) != 0)
            fail("'" + word + " N' expected, found '" + head + "'");
        const std::size_t n = std::stoul(head.substr(word.size() + 1));
        if (m_at + n >= m_text.size() || m_text[m_at + n] != '\n')
            fail(word + " text of the wrong length");
        std::string out = m_text.substr(m_at, n);
        m_at += n + 1;
        return out;
    }

    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("recorded_translations.txt at byte " + std::to_string(m_at) + ": " + what);
    }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

std::vector<Recorded> readRecord()
{
    std::ifstream in(std::string(SENNAVIK_XLATE_TEST_DATA) + "/recorded_translations.txt", std::ios::binary);
    if (!in)
        throw std::runtime_error("recorded_translations.txt not found");
    std::stringstream all;
    all << in.rdbuf();
    Reader r(all.str());
    std::vector<Recorded> out;
    while (!r.atEnd()) {
        Recorded e;
        const std::string head = r.line();
        if (head.rfind("== ", 0) != 0)
            r.fail("'== NAME' expected, found '" + head + "'");
        e.name = head.substr(3);
        e.oracle = r.sized("oracle");
        e.sqlite = r.sized("sqlite");
        e.binds = r.line();
        const std::string columns = r.line();
        if (columns.rfind("columns ", 0) != 0)
            r.fail("'columns N' expected");
        for (std::size_t n = std::stoul(columns.substr(8)); n > 0; --n)
            e.columns.push_back(r.line());
        out.push_back(std::move(e));
    }
    return out;
}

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
