#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oradb::xlate {

enum class TokenKind {
    Identifier,  // unquoted name, upper-cased in `text`; may hold $ and #
    QuotedIdent, // "Name", kept as written
    Keyword,     // a reserved word (see kKeywords), upper-cased
    Number,      // 12, 1.5, .5, 1e3
    String,      // 'text' with '' unescaped
    Bind,        // :NAME or :1, `text` is the upper-case name without the colon
    OuterMark,   // (+)
    Symbol,      // ( ) , . + - * / || = <> != ^= < > <= >=
    End,
};

struct Token {
    TokenKind kind;
    std::string text;
    std::size_t offset;
    std::size_t length;
    int line;
    int column;
};

// Splits one Oracle statement into tokens. Comments (-- and /* */, hints
// included) are skipped. Throws OraError on a character it does not know or
// an unterminated literal.
std::vector<Token> tokenize(std::string_view sql);

bool isKeyword(std::string_view upperWord);

} // namespace oradb::xlate
