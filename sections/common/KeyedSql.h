#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "SqlText.h"

// A row-set section's keyed statement wraps its all-rows statement:
// "select * from ( ", the all-rows statement's lines, each with blanks put in
// front (some sections leave out its last lines, the ordering), then one
// closing line that compares the key columns, for example
// ") Z where Z.CACHE = :B5". Both come from one literal written a fragment to
// a line, as SqlText takes it, so the two texts cannot drift apart.
namespace section {

// A statement literal, kept whole so that its lines can be told apart.
template <std::size_t N>
struct SqlLines {
    char raw[N]{};

    consteval SqlLines(const char (&lines)[N])
    {
        if (N < 2 || lines[N - 2] != '\n')
            throw "a statement literal must end with a line break";
        std::copy_n(lines, N, raw);
    }
    constexpr std::size_t lineCount() const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < N; ++i)
            n += raw[i] == '\n';
        return n;
    }
};

// The closing line of a keyed statement, without its final blank.
template <std::size_t N>
struct SqlClosing {
    char raw[N]{};
    consteval SqlClosing(const char (&s)[N]) { std::copy_n(s, N, raw); }
};

// A keyed statement's characters, sized at compile time.
template <std::size_t N>
struct BuiltSql {
    std::array<char, N> text{};
    constexpr std::string_view view() const { return {text.data(), N}; }
};

namespace detail {

template <SqlLines Lines, std::size_t Indent, std::size_t Drop, SqlClosing Closing>
consteval std::size_t keyedSize()
{
    constexpr std::string_view head = "select * from ( ";
    const std::size_t keep = Lines.lineCount() - Drop;
    std::size_t size = head.size();
    std::size_t line = 0, start = 0;
    for (std::size_t i = 0; i + 1 < sizeof(Lines.raw) && line < keep; ++i) {
        if (Lines.raw[i] != '\n')
            continue;
        size += Indent + (i - start) + 1;
        ++line;
        start = i + 1;
    }
    return size + (sizeof(Closing.raw) - 1) + 1;
}

} // namespace detail

// The keyed statement of an all-rows statement: its first lineCount - Drop
// lines, each with Indent blanks in front, inside "select * from ( " and the
// closing line.
template <SqlLines Lines, std::size_t Indent, std::size_t Drop, SqlClosing Closing>
consteval auto keyedSql()
{
    if (Drop >= Lines.lineCount())
        throw "nothing left to wrap";
    constexpr std::size_t n = detail::keyedSize<Lines, Indent, Drop, Closing>();
    constexpr std::string_view head = "select * from ( ";
    BuiltSql<n> out;
    std::size_t o = 0;
    for (char c : head)
        out.text[o++] = c;
    const std::size_t keep = Lines.lineCount() - Drop;
    std::size_t line = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i + 1 < sizeof(Lines.raw) && line < keep; ++i) {
        if (lineStart)
            for (std::size_t k = 0; k < Indent; ++k)
                out.text[o++] = ' ';
        lineStart = Lines.raw[i] == '\n';
        out.text[o++] = lineStart ? ' ' : Lines.raw[i];
        line += lineStart;
    }
    for (std::size_t i = 0; i + 1 < sizeof(Closing.raw); ++i)
        out.text[o++] = Closing.raw[i];
    out.text[o++] = ' ';
    if (o != n)
        throw "keyed statement size";
    return out;
}

// The all-rows statement of the same literal.
template <SqlLines Lines>
consteval auto allRowsSql()
{
    return SqlText<sizeof(Lines.raw)>(Lines.raw);
}

} // namespace section
