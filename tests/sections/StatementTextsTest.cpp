// The classes whose statements are assembled from shared blocks send exactly
// the texts they sent when each was written out in full: every statement of
// every class named in data/statement_texts.txt equals its recorded text,
// character for character, and the record names every statement such a
// class holds.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "sections/SectionCatalogue.h"

namespace {

// "clsHostCPU getCPUS" or, for a text one member runs on one version only,
// "clsFileIOStats getFILE_IO_STATS_ALL 10".
std::string keyOf(std::string_view cls, const section::Statement& st)
{
    std::string key = std::string(cls) + " " + std::string(st.member);
    if (!st.form.empty())
        key.append(" ").append(st.form);
    return key;
}

// The record: "== key" opens a text; the next line is the text, closed by a
// '|' so that its final blank survives editors.
std::map<std::string, std::string> recorded()
{
    std::ifstream in(std::string(SENNAVIK_SECTION_TEST_DATA) + "/statement_texts.txt");
    if (!in)
        throw std::runtime_error("statement_texts.txt not found");
    std::map<std::string, std::string> out;
    std::string line, key;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with("#"))
            continue;
        if (line.starts_with("== ")) {
            key = line.substr(3);
            continue;
        }
        if (key.empty() || !line.ends_with("|"))
            throw std::runtime_error("statement_texts.txt: a text without its key or its closing '|'");
        if (!out.emplace(key, line.substr(0, line.size() - 1)).second)
            throw std::runtime_error("statement_texts.txt: " + key + " twice");
        key.clear();
    }
    return out;
}

} // namespace

TEST(StatementTexts, AssembledTextsEqualTheRecordedOnes)
{
    const auto texts = recorded();
    ASSERT_FALSE(texts.empty());
    std::set<std::string> recordedClasses;
    for (const auto& [key, text] : texts)
        recordedClasses.insert(key.substr(0, key.find(' ')));

    std::set<std::string> seenClasses, seenKeys;
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* cls : row.entry->classes) {
            const std::string name(cls->name);
            if (!recordedClasses.count(name) || !seenClasses.insert(name).second)
                continue;
            for (const section::Statement& st : cls->statements) {
                const std::string key = keyOf(name, st);
                seenKeys.insert(key);
                const auto it = texts.find(key);
                if (it == texts.end()) {
                    ADD_FAILURE() << key << ": not in the record";
                    continue;
                }
                EXPECT_EQ(st.sql, it->second) << key;
            }
        }
    EXPECT_EQ(seenClasses, recordedClasses) << "a recorded class the catalogue does not run";
    for (const auto& [key, text] : texts)
        EXPECT_TRUE(seenKeys.count(key)) << key << ": recorded, but the class has no such statement";
}
