#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "SectionDescriptor.h"

namespace section {

// A statement written one fragment to a line in a raw string literal that ends
// with a line break: every line becomes the fragment followed by exactly one
// blank, which is how the statements are joined. Blanks inside a line stay.
template <std::size_t N>
struct SqlText {
    char text[N - 1]{};

    consteval SqlText(const char (&lines)[N])
    {
        if (N < 2 || lines[N - 2] != '\n')
            throw "a statement literal must end with a line break";
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[i] = lines[i] == '\n' ? ' ' : lines[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// Statements that share most of their text: the pieces, each a SqlText,
// joined in order (concatSql(kView, kOrder)).
template <std::size_t N>
struct SqlChars {
    char text[N]{};
    constexpr std::string_view view() const { return {text, N}; }
};

template <std::size_t... Ns>
consteval auto concatSql(const SqlText<Ns>&... parts)
{
    SqlChars<((Ns - 1) + ...)> out;
    std::size_t at = 0;
    ((std::copy(parts.text, parts.text + (Ns - 1), out.text + at), at += Ns - 1), ...);
    return out;
}

// A statement assembled at compile time by a constexpr function that returns
// a std::string (for families of statements built from one pattern).
template <std::size_t N>
struct BuiltSql {
    std::array<char, N> text{};
    constexpr std::string_view view() const { return {text.data(), N}; }
};

template <auto Build>
consteval auto buildSql()
{
    constexpr std::size_t n = Build().size();
    BuiltSql<n> out;
    const auto s = Build();
    std::copy(s.begin(), s.end(), out.text.begin());
    return out;
}

// Statements whose texts are assembled when the program starts, for families
// too costly to build at compile time: the shapes (member, fetch kind,
// columns) stay constexpr, so that StatementNames checks the members at
// compile time, and texts[k] becomes the text of shapes[k]. The texts must
// outlive the statements (namespace-scope strings of the same file, defined
// before them).
template <std::size_t N>
std::array<Statement, N> withTexts(const Statement (&shapes)[N], const std::string (&texts)[N])
{
    std::array<Statement, N> out{};
    for (std::size_t k = 0; k < N; ++k) {
        out[k] = shapes[k];
        out[k].sql = texts[k];
    }
    return out;
}

} // namespace section
