/*
 * Turns SQL text into tokens carrying their offset, length and 1-based line and column, and ends
 * the list with an End token. Words and bind names are upper-cased, and a word is a keyword when a
 * binary search finds it in the sorted table. Whitespace and both comment forms are skipped, and
 * line starts are tracked through comments and strings. String literals turn a doubled quote into
 * one quote, quoted names keep their text as written, and "(+)" with any spaces inside becomes a
 * single outer-join token. An unterminated comment, string or name, a bind without a name, or an
 * unknown character throws a translation error at the token's start.
 */
#include "Lexer.h"

#include "TranslationError.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace oradb::xlate {
namespace {

// Words that end an expression or start a clause; they can never be an alias.
// Kept sorted for the binary search.
constexpr std::array<std::string_view, 47> kKeywords = {
    "ALL",    "AND",    "AS",        "ASC",     "BETWEEN", "BY",     "CASE",   "CONNECT",
    "CROSS",  "DESC",   "DISTINCT",  "ELSE",    "END",     "ESCAPE", "EXCEPT", "EXISTS",
    "FOR",    "FROM",   "FULL",      "GROUP",   "HAVING",  "IN",     "INNER",  "INTERSECT",
    "IS",     "JOIN",   "LEFT",      "LIKE",    "MINUS",   "NATURAL", "NOT",   "NULL",
    "ON",     "OR",     "ORDER",     "OUTER",   "PIVOT",   "PRIOR",  "RIGHT",  "SELECT",
    "START",  "THEN",   "UNION",     "UNIQUE",  "USING",   "WHEN",   "WHERE",
};

bool isIdentChar(char c)
{
    // Bytes at or above 0x80 are accepted, so multibyte UTF-8 names pass through whole.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'
        || static_cast<unsigned char>(c) >= 0x80;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char keeps toupper's argument in its valid range for bytes at or above
    // 0x80.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool isKeyword(std::string_view upperWord)
{
    // The binary search needs a sorted table; the static_assert checks this at compile time. The
    // caller must already have upper-cased the word.
    static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end()));
    return std::binary_search(kKeywords.begin(), kKeywords.end(), upperWord);
}

std::vector<Token> tokenize(std::string_view sql)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    int line = 1;
    std::size_t lineStart = 0;
    const std::size_t n = sql.size();

    // Counts the newlines inside a token that spans lines, so the columns of later tokens are
    // measured from the right line start.
    auto advanceLines = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (sql[k] == '\n') {
                ++line;
                lineStart = k + 1;
            }
    };
    auto push = [&](TokenKind kind, std::string text, std::size_t start) {
        // The length is i - start, so i must already be past the token when push is called.
        tokens.push_back({kind, std::move(text), start, i - start, line, static_cast<int>(start - lineStart) + 1});
    };

    while (i < n) {
        const char c = sql[i];
        if (c == '\n') {
            ++i;
            ++line;
            lineStart = i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        const int col = static_cast<int>(start - lineStart) + 1;
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The loop stops before the newline, leaving it to the newline branch to count the
            // line.
            while (i < n && sql[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t close = sql.find("*/", i + 2);
            if (close == std::string_view::npos)
                throw translationError("unterminated comment", line, col);
            advanceLines(i, close);
            i = close + 2;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            while (i < n && isIdentChar(sql[i]))
                ++i;
            std::string word = upper(sql.substr(start, i - start));
            const TokenKind kind = isKeyword(word) ? TokenKind::Keyword : TokenKind::Identifier;
            push(kind, std::move(word), start);
            continue;
        }
        // A number is digits, an optional fraction, and an exponent only when digits follow it.
        // ".5" and "1." are accepted. In "1e", the e is left to start an identifier.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                ++i;
            if (i < n && sql[i] == '.') {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t k = i + 1;
                if (k < n && (sql[k] == '+' || sql[k] == '-'))
                    ++k;
                if (k < n && std::isdigit(static_cast<unsigned char>(sql[k]))) {
                    i = k;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            push(TokenKind::Number, std::string(sql.substr(start, i - start)), start);
            continue;
        }
        if (c == '\'') {
            std::string value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw translationError("unterminated string literal", line, col);
                if (sql[i] == '\'') {
                    // A doubled quote inside the literal stands for one quote in the value.
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        value += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql[i++];
            }
            // The start line is captured before the lines are advanced, so the token reports where
            // it began.
            const int startLine = line;
            advanceLines(start, i);
            tokens.push_back({TokenKind::String, std::move(value), start, i - start, startLine, col});
            continue;
        }
        if (c == '"') {
            const std::size_t close = sql.find('"', i + 1);
            if (close == std::string_view::npos)
                throw translationError("unterminated quoted name", line, col);
            i = close + 1;
            push(TokenKind::QuotedIdent, std::string(sql.substr(start + 1, close - start - 1)), start);
            continue;
        }
        if (c == ':') {
            ++i;
            while (i < n && isIdentChar(sql[i]))
                ++i;
            // Digits count as identifier characters, so ":1" is accepted. A lone ":" throws.
            if (i == start + 1)
                throw translationError("bind variable without a name", line, col);
            push(TokenKind::Bind, upper(sql.substr(start + 1, i - start - 1)), start);
            continue;
        }
        if (c == '(') {
            std::size_t k = i + 1;
            while (k < n && std::isspace(static_cast<unsigned char>(sql[k])))
                ++k;
            // Spaces may appear around the +. Anything other than "( + )" falls through, and "("
            // becomes an ordinary symbol.
            if (k < n && sql[k] == '+') {
                std::size_t m = k + 1;
                while (m < n && std::isspace(static_cast<unsigned char>(sql[m])))
                    ++m;
                if (m < n && sql[m] == ')') {
                    i = m + 1;
                    push(TokenKind::OuterMark, "(+)", start);
                    continue;
                }
            }
        }
        // Two-character operators are tried first, so "<=" is not split into "<" and "=".
        static constexpr std::string_view kTwoChar[] = {"||", "<>", "!=", "^=", "<=", ">="};
        bool matched = false;
        for (std::string_view op : kTwoChar) {
            if (sql.substr(i, 2) == op) {
                i += 2;
                push(TokenKind::Symbol, std::string(op), start);
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // A lone "!" or "^" is not in this set, so it reaches the error below.
        if (std::string_view("(),.+-*/=<>").find(c) != std::string_view::npos) {
            ++i;
            push(TokenKind::Symbol, std::string(1, c), start);
            continue;
        }
        throw translationError(std::string("unexpected character '") + c + "'", line, col);
    }
    // The End token sits at offset n with length 0, and its column is one past the last character.
    tokens.push_back({TokenKind::End, "", n, 0, line, static_cast<int>(n - lineStart) + 1});
    return tokens;
}

} // namespace oradb::xlate
