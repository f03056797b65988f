/*
 * Parses the recorded translations file into entries. readRecord loads the whole file, and one
 * RecordReader walks it with a single byte offset, handing out newline-ended lines and
 * length-prefixed blocks. Each entry is a "== NAME" line, an "oracle N" block, a "sqlite N" block,
 * a binds line, and a "columns N" line followed by N lines. Any mismatch throws runtime_error
 * giving the byte offset reached.
 */
#pragma once

// The record of every catalogue and loader statement's translation
// (data/recorded_translations.txt), read entry by entry; its format is
// RecordedTranslationsTest.cpp's.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/oradb/xlate/Translator.h"

namespace xlatetest {

struct Recorded {
    std::string name, oracle, sqlite, binds;
    std::vector<std::string> columns;
};

// The bind list as the record writes it.
inline std::string bindsOf(const oradb::xlate::Translation& t)
{
    std::string out = "binds";
    for (std::size_t k = 0; k < t.binds.size(); ++k)
        out += " " + t.binds[k] + (t.numberBinds.at(k) ? ":number" : ":text");
    return out;
}

class RecordReader {
public:
    explicit RecordReader(std::string text) : m_text(std::move(text)) {}

    bool atEnd() const { return m_at >= m_text.size(); }

    std::string line()
    {
        const std::size_t end = m_text.find('\n', m_at);
        if (end == std::string::npos)
            fail("a line without its end");
        std::string out = m_text.substr(m_at, end - m_at);
        // Skipping past the newline makes the next read start on the following line.
        m_at = end + 1;
        return out;
    }

    // "WORD N", then N bytes and a newline.
    std::string sized(const std::string& word)
    {
        const std::string head = line();
        if (head.rfind(word + " ", 0) != 0)
            fail("'" + word + " N' expected, found '" + head + "'");
        // stoul throws if the text after the word does not start with digits.
        const std::size_t n = std::stoul(head.substr(word.size() + 1));
        // The block must be followed by a newline, so "oracle 5" needs "abcde\n"; checking the
        // size first keeps the index inside the text.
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

inline std::vector<Recorded> readRecord()
{
    // Reading in binary mode keeps the byte counts in the file matching what is read.
    std::ifstream in(std::string(SENNAVIK_XLATE_TEST_DATA) + "/recorded_translations.txt", std::ios::binary);
    if (!in)
        throw std::runtime_error("recorded_translations.txt not found");
    std::stringstream all;
    all << in.rdbuf();
    RecordReader r(all.str());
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
        // A count of zero reads no lines.
        for (std::size_t n = std::stoul(columns.substr(8)); n > 0; --n)
            e.columns.push_back(r.line());
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace xlatetest
