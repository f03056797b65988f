// Every ranking statement the "SQL ordered by" class assembles equals the
// statement written out in full in data/sql_ordered_by_texts.txt, blank runs
// aside; and the class holds exactly those 66, each run by its own getter.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "sections/sql/SQLorderedbyTexts.h"
#include "sections/sql/clsSQLorderedby.h"

namespace {

using namespace sqlorderedby;

std::string fold(std::string_view s)
{
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

struct WrittenOut {
    std::map<std::string, std::string> blocks, texts;

    std::string expand(const std::string& s, int depth = 0) const
    {
        if (depth > 8)
            throw std::runtime_error("blocks nest too deep");
        static const std::regex ref(R"(\{(\w+)\})");
        std::string out;
        auto it = std::sregex_iterator(s.begin(), s.end(), ref);
        std::size_t last = 0;
        for (; it != std::sregex_iterator(); ++it) {
            out.append(s, last, static_cast<std::size_t>(it->position()) - last);
            out += expand(blocks.at((*it)[1].str()), depth + 1);
            last = static_cast<std::size_t>(it->position() + it->length());
        }
        out.append(s, last);
        return out;
    }
};

WrittenOut load()
{
    std::ifstream in(std::string(SENNAVIK_SECTION_TEST_DATA) + "/sql_ordered_by_texts.txt");
    if (!in)
        throw std::runtime_error("sql_ordered_by_texts.txt not found");
    WrittenOut w;
    std::string line, *current = nullptr;
    while (std::getline(in, line)) {
        if (line.starts_with("#"))
            continue;
        if (line.starts_with("@")) {
            current = &w.blocks[line.substr(1)];
            continue;
        }
        if (line.starts_with("== ")) {
            current = &w.texts[line.substr(3)];
            continue;
        }
        if (current)
            *current += line + "\n";
    }
    return w;
}

} // namespace

TEST(SQLorderedbyTexts, EveryTextEqualsTheWrittenOutStatement)
{
    const WrittenOut w = load();
    ASSERT_EQ(w.texts.size(), 66u);
    int generated = 0;
    for (std::string_view version : {"11", "10", "9"})
        for (Ordering o : kOrderings)
            for (Kind k : {Kind::Total, Kind::Exec, Kind::Time}) {
                const std::string name =
                    std::string(version) + "_" + std::string(orderingName(o)) + "_" + std::string(kindName(k));
                const std::string_view text = statementText(version, o, k);
                const auto written = w.texts.find(name);
                if (written == w.texts.end()) {
                    EXPECT_TRUE(text.empty()) << name << " has no written-out statement";
                    continue;
                }
                ++generated;
                EXPECT_EQ(fold(text), fold(w.expand(written->second))) << name;
                // One line of text, every piece followed by one blank.
                EXPECT_EQ(text.find('\n'), std::string_view::npos) << name;
                EXPECT_TRUE(text.ends_with(' ')) << name;
            }
    EXPECT_EQ(generated, 66);
}

TEST(SQLorderedbyTexts, VersionsWithoutATextAndKindsWithout)
{
    for (Ordering o : {Ordering::Cpu, Ordering::Elapsed, Ordering::Cluster, Ordering::IoWait})
        for (Kind k : {Kind::Total, Kind::Exec, Kind::Time})
            EXPECT_TRUE(statementText("9", o, k).empty()) << orderingName(o);
    for (Ordering o : {Ordering::Executions, Ordering::ParseCalls, Ordering::SharableMemory, Ordering::VersionCount})
        for (std::string_view v : {"11", "10", "9"})
            EXPECT_TRUE(statementText(v, o, Kind::Exec).empty()) << orderingName(o);
    for (std::string_view v : {"", "8", "12", "10.2", " 11", "11 "})
        EXPECT_TRUE(statementText(v, Ordering::Gets, Kind::Total).empty()) << "[" << v << "]";
}

TEST(SQLorderedbyTexts, RowCutPerVersion)
{
    for (Ordering o : kOrderings)
        for (Kind k : {Kind::Total, Kind::Exec}) {
            if (!hasKind(o, k))
                continue;
            EXPECT_TRUE(fold(statementText("11", o, k)).ends_with("where rownum <= :TOP_NUM")) << orderingName(o);
            EXPECT_TRUE(fold(statementText("10", o, k)).ends_with("where rownum < :TOP_NUM")) << orderingName(o);
            const std::string_view t9 = statementText("9", o, k);
            if (!t9.empty()) {
                EXPECT_TRUE(fold(t9).ends_with("where rownum < :TOP_NUM")) << orderingName(o);
            }
        }
}

TEST(SQLorderedbyTexts, EachGetterRunsItsOwnTextPerVersion)
{
    const section::ClassDescriptor& d = clsSQLorderedby::descriptor();
    EXPECT_EQ(d.statements.size(), 66u);
    std::set<std::pair<std::string, std::string>> seen;
    for (const section::Statement& s : d.statements) {
        EXPECT_TRUE(seen.insert({std::string(s.member), std::string(s.form)}).second) << s.member;
        EXPECT_EQ(s.fetch, s.member.ends_with("_TIME") ? section::Fetch::KeyedRow : section::Fetch::AllRows);
        // 25 copied fields on 11, 22 on 10, 19 on 9 (Cluster: three more;
        // Version Count: neither a total nor a share).
        std::size_t n = s.form == "11" ? 25 : s.form == "10" ? 22 : 19;
        if (s.member.find("_CLUSTER_") != std::string_view::npos)
            n += 3;
        if (s.member.find("_VERSION_COUNT_") != std::string_view::npos)
            n -= 2;
        EXPECT_EQ(s.columns.size(), n) << s.member << " " << s.form;
    }
}
