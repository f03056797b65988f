// An interval's statement compares each of its four binds with NUMBER
// columns in every view it reads, and the emitter converts the bind at each
// comparison (Oracle reads a bind compared with a number as a number).
// SQLite evaluates each such call once per run and place: some eighty
// function calls a run for a Load Profile figure. Where a bind has no other
// use, the conversion moves to the bind itself.
#include "NumberBinds.h"

#include <cctype>
#include <string_view>

namespace oradb::xlate {
namespace {

constexpr std::string_view kConvert = "ora_num(";

bool identifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Calls f(position, length, slot) for each ?k outside quotes.
template <typename F>
void forEachBind(const std::string& sql, F&& f)
{
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote)
                quote = 0; // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c != '?')
            continue;
        std::size_t j = i + 1;
        std::size_t slot = 0;
        while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
            slot = slot * 10 + static_cast<std::size_t>(sql[j++] - '0');
        if (j > i + 1)
            f(i, j - i, slot);
        i = j - 1;
    }
}

// ?k at `at` of `length` stands as ora_num(?k), the whole call.
bool converted(const std::string& sql, std::size_t at, std::size_t length)
{
    const std::size_t start = at - std::min(at, kConvert.size());
    return at >= kConvert.size() && std::string_view(sql).substr(start, kConvert.size()) == kConvert
        && (start == 0 || !identifierChar(sql[start - 1])) && at + length < sql.size() && sql[at + length] == ')';
}

} // namespace

std::vector<bool> takeNumberBinds(std::string& sql, std::size_t bindCount)
{
    std::vector<bool> number(bindCount, true);
    std::vector<bool> used(bindCount, false);
    forEachBind(sql, [&](std::size_t at, std::size_t length, std::size_t slot) {
        if (slot == 0 || slot > bindCount)
            return;
        used[slot - 1] = true;
        if (!converted(sql, at, length))
            number[slot - 1] = false;
    });
    for (std::size_t k = 0; k < bindCount; ++k)
        number[k] = number[k] && used[k];
    std::string out;
    out.reserve(sql.size());
    std::size_t copied = 0;
    forEachBind(sql, [&](std::size_t at, std::size_t length, std::size_t slot) {
        if (slot == 0 || slot > bindCount || !number[slot - 1])
            return;
        out.append(sql, copied, at - kConvert.size() - copied);
        out.append(sql, at, length);
        copied = at + length + 1; // past the call's ')'
    });
    out.append(sql, copied, std::string::npos);
    sql = std::move(out);
    return number;
}

} // namespace oradb::xlate
