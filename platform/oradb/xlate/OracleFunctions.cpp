#include "OracleFunctions.h"

#include "OraFormat.h"

#include "../OraError.h"
#include "../OraNumber.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oradb::xlate {
namespace {

constexpr const char* kInvalidNumber = "ORA-01722: invalid number";
constexpr const char* kDivisorZero = "ORA-01476: divisor is equal to zero";
constexpr const char* kTooManyRows = "ORA-01427: single-row subquery returns more than one row";
constexpr const char* kBadNumberFormat = "ORA-01481: invalid number format model";
constexpr const char* kBadDateFormat = "ORA-01821: date format not recognized";
constexpr const char* kDateMismatch = "ORA-01861: literal does not match format string";
constexpr const char* kNegativeSqrt = "ORA-01428: argument is out of range";
constexpr const char* kOverflow = "ORA-01426: numeric overflow";
constexpr const char* kDateRange = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
constexpr const char* kConcatTooLong = "ORA-01489: result of string concatenation is too long";

// Oracle's SQL text values stop at 4000 bytes.
constexpr std::size_t kMaxText = 4000;

// DATE values: seconds since 1970 from 4712 BC January 1 to 9999 December 31.
constexpr double kFirstDate = -210863606400.0, kLastDate = 253402300799.0;

// A failed conversion: the message is already set on the context.
struct Raised {};

struct Num {
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    double value() const { return isInt ? static_cast<double>(i) : d; }
};

std::string hexOf(const void* data, int size)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    const auto* p = static_cast<const unsigned char*>(data);
    for (int k = 0; k < size; ++k) {
        out += digits[p[k] >> 4];
        out += digits[p[k] & 15];
    }
    return out;
}

// Oracle's implicit TO_NUMBER; NULL and '' are nothing.
std::optional<Num> number(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return Num{true, sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT: return Num{false, 0, sqlite3_value_double(v)};
    default: break;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::string_view s(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    if (s.empty())
        return std::nullopt;
    auto parsed = parseNumber(s);
    if (!parsed) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        throw Raised{};
    }
    const double d = *parsed;
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        return Num{true, static_cast<std::int64_t>(d), 0};
    return Num{false, 0, d};
}

// Oracle's implicit TO_CHAR; NULL and '' are nothing.
std::optional<std::string> text(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return formatNumber(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return formatNumber(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        std::string hex = hexOf(sqlite3_value_blob(v), sqlite3_value_bytes(v));
        if (hex.empty())
            return std::nullopt;
        return hex;
    }
    default: break;
    }
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    std::string s(t ? t : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    if (s.empty())
        return std::nullopt;
    return s;
}

void resultText(sqlite3_context* ctx, const std::optional<std::string>& s)
{
    if (!s || s->empty())
        sqlite3_result_null(ctx); // Oracle has no empty string
    else
        sqlite3_result_text(ctx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d)
{
    if (!std::isfinite(d)) {
        sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
        return;
    }
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultNum(sqlite3_context* ctx, const Num& n)
{
    if (n.isInt)
        sqlite3_result_int64(ctx, n.i);
    else
        resultNumber(ctx, n.d);
}

int tag(sqlite3_context* ctx)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(ctx)));
}

// An argument Oracle reads as a 32-bit integer (ROUND places, CHR, a
// precision): ORA-01426 beyond that range.
int intArg(sqlite3_context* ctx, double v)
{
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
        sqlite3_result_error(ctx, kOverflow, -1);
        throw Raised{};
    }
    return static_cast<int>(t);
}

// A position, length or count in a text: beyond any text all values behave
// alike, so they are clamped to a range no arithmetic on them can leave.
std::int64_t clampedArg(double v)
{
    constexpr double kFar = 1.0e15;
    if (std::isnan(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -kFar, kFar));
}

// Runs a body that may raise through Raised.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const Raised&) {
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Characters of a UTF-8 text: the byte offset where each one starts.
std::vector<std::size_t> charStarts(const std::string& s)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

struct Units {
    const std::string& s;
    bool bytes;
    std::vector<std::size_t> starts;
    Units(const std::string& str, bool byteUnits) : s(str), bytes(byteUnits)
    {
        if (!bytes)
            starts = charStarts(s);
    }
    std::size_t size() const { return bytes ? s.size() : starts.size(); }
    std::size_t offset(std::size_t k) const { return bytes ? k : (k < starts.size() ? starts[k] : s.size()); }
    std::string slice(std::size_t from, std::size_t count) const
    {
        const std::size_t a = offset(from);
        const std::size_t b = offset(std::min(size(), from + count));
        return s.substr(a, b - a);
    }
};

// ---- numbers ---------------------------------------------------------------

void fnNum(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = number(ctx, argv[0]);
        if (!n)
            sqlite3_result_null(ctx);
        else
            resultNum(ctx, *n);
    });
}

void fnDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto a = number(ctx, argv[0]);
        auto b = number(ctx, argv[1]);
        if (!a || !b) {
            sqlite3_result_null(ctx);
            return;
        }
        if (b->value() == 0.0) {
            sqlite3_result_error(ctx, kDivisorZero, -1);
            return;
        }
        if (a->isInt && b->isInt && b->i != -1 && a->i % b->i == 0) {
            sqlite3_result_int64(ctx, a->i / b->i);
            return;
        }
        resultNumber(ctx, a->value() / b->value());
    });
}

enum class Cut { Round, Trunc };

void fnRoundTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto x = number(ctx, argv[0]);
        std::optional<Num> p = argc > 1 ? number(ctx, argv[1]) : std::optional<Num>(Num{true, 0, 0});
        if (!x || !p) {
            sqlite3_result_null(ctx);
            return;
        }
        const int places = intArg(ctx, p->value());
        if (x->isInt && places >= 0) {
            sqlite3_result_int64(ctx, x->i);
            return;
        }
        const double v = x->value();
        resultNumber(ctx, tag(ctx) == static_cast<int>(Cut::Round) ? roundDecimal(v, places) : truncDecimal(v, places));
    });
}

enum class Unary { Sign, Ceil, Floor, Abs, Sqrt };

void fnUnary(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto x = number(ctx, argv[0]);
        if (!x) {
            sqlite3_result_null(ctx);
            return;
        }
        const double v = x->value();
        switch (static_cast<Unary>(tag(ctx))) {
        case Unary::Sign: sqlite3_result_int(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0)); return;
        case Unary::Ceil: resultNumber(ctx, std::ceil(v)); return;
        case Unary::Floor: resultNumber(ctx, std::floor(v)); return;
        case Unary::Abs:
            if (x->isInt && x->i != INT64_MIN)
                sqlite3_result_int64(ctx, x->i < 0 ? -x->i : x->i);
            else
                resultNumber(ctx, std::fabs(v));
            return;
        case Unary::Sqrt:
            if (v < 0)
                sqlite3_result_error(ctx, kNegativeSqrt, -1);
            else
                resultNumber(ctx, std::sqrt(v));
            return;
        }
    });
}

void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto m = number(ctx, argv[0]);
        auto n = number(ctx, argv[1]);
        if (!m || !n) {
            sqlite3_result_null(ctx);
            return;
        }
        // MOD(m, 0) is m; the sign follows m.
        if (n->value() == 0) {
            resultNum(ctx, *m);
            return;
        }
        if (m->isInt && n->isInt) {
            sqlite3_result_int64(ctx, n->i == -1 ? 0 : m->i % n->i);
            return;
        }
        resultNumber(ctx, m->value() - n->value() * std::trunc(m->value() / n->value()));
    });
}

void fnPower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto a = number(ctx, argv[0]);
        auto b = number(ctx, argv[1]);
        if (!a || !b)
            sqlite3_result_null(ctx);
        else
            resultNumber(ctx, std::pow(a->value(), b->value()));
    });
}

// RATIO_TO_REPORT: the value over the window total; NULL when the total is 0.
void fnRatio(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto a = number(ctx, argv[0]);
        auto b = number(ctx, argv[1]);
        if (!a || !b || b->value() == 0)
            sqlite3_result_null(ctx);
        else
            resultNumber(ctx, a->value() / b->value());
    });
}

void fnTooManyRows(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_error(ctx, kTooManyRows, -1);
}

// LIMIT for an AND-ed ROWNUM bound; tag: 0 "<=", 1 "<", 2 "=".
void fnRownumLimit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = number(ctx, argv[0]);
        std::int64_t rows = 0;
        if (n) {
            const double v = n->value();
            switch (tag(ctx)) {
            case 0: rows = clampedArg(std::floor(v)); break;
            case 1: rows = clampedArg(std::ceil(v)) - 1; break;
            default: rows = v == 1.0 ? 1 : 0; break;
            }
        }
        sqlite3_result_int64(ctx, rows < 0 ? 0 : rows);
    });
}

// ---- text ------------------------------------------------------------------

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (argc == 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            resultText(ctx, text(argv[0])); // no mask: Oracle's number text
            return;
        }
        auto x = number(ctx, argv[0]);
        auto mask = text(argv[1]);
        if (!x || !mask) {
            sqlite3_result_null(ctx);
            return;
        }
        auto out = formatNumberMask(x->value(), *mask);
        if (!out)
            sqlite3_result_error(ctx, kBadNumberFormat, -1);
        else
            resultText(ctx, out);
    });
}

void fnToCharDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        auto mask = text(argv[1]);
        if (!mask) {
            sqlite3_result_null(ctx);
            return;
        }
        auto out = formatDate(sqlite3_value_int64(argv[0]), *mask);
        if (!out)
            sqlite3_result_error(ctx, kBadDateFormat, -1);
        else
            resultText(ctx, out);
    });
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto mask = argc > 1 ? text(argv[1]) : std::optional<std::string>("DD-MON-RR");
        if (!s || !mask) {
            sqlite3_result_null(ctx);
            return;
        }
        auto d = parseDate(*s, *mask);
        if (!d)
            sqlite3_result_error(ctx, kDateMismatch, -1);
        else
            sqlite3_result_int64(ctx, *d);
    });
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto days = number(ctx, argv[1]);
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !days) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::int64_t date = sqlite3_value_int64(argv[0]);
        const double seconds = days->value() * 86400.0;
        const double sum = static_cast<double>(date) + seconds;
        if (!(sum >= kFirstDate && sum <= kLastDate)) {
            sqlite3_result_error(ctx, kDateRange, -1);
            return;
        }
        sqlite3_result_int64(ctx, date + std::llround(seconds));
    });
}

void fnTruncDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t s = sqlite3_value_int64(argv[0]);
    std::int64_t day = s / 86400;
    if (s % 86400 < 0)
        --day;
    sqlite3_result_int64(ctx, day * 86400);
}

// || : NULL counts as empty; the result is NULL only when it is empty.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A text longer than the bound can only come from the repository itself
    // (a long column): it passes, but nothing grows past it.
    std::string out;
    std::size_t longest = kMaxText;
    for (int k = 0; k < argc; ++k) {
        if (auto s = text(argv[k])) {
            longest = std::max(longest, s->size());
            out += *s;
        }
        if (out.size() > longest) {
            sqlite3_result_error(ctx, kConcatTooLong, -1);
            return;
        }
    }
    resultText(ctx, out);
}

// The longest head of a text that fits in n bytes without splitting a character.
std::string fitBytes(std::string s, std::size_t n)
{
    if (s.size() <= n)
        return s;
    std::size_t cut = n;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    s.resize(cut);
    return s;
}

void fnPad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto n = number(ctx, argv[1]);
        auto pad = argc > 2 ? text(argv[2]) : std::optional<std::string>(" ");
        if (!s || !n || !pad || n->value() < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        // A pad past the longest text gives the longest text.
        const auto width = static_cast<std::size_t>(std::min(std::trunc(n->value()), static_cast<double>(kMaxText)));
        Units u(*s, false);
        if (u.size() >= width) {
            resultText(ctx, fitBytes(u.slice(0, width), kMaxText));
            return;
        }
        Units p(*pad, false);
        std::string fill;
        for (std::size_t k = 0; k < width - u.size() && fill.size() <= kMaxText; ++k)
            fill += p.slice(k % p.size(), 1);
        resultText(ctx, fitBytes(tag(ctx) == 0 ? fill + *s : *s + fill, kMaxText));
    });
}

// SUBSTR / SUBSTRB (tag 1: bytes).
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto pos = number(ctx, argv[1]);
        std::optional<Num> len = argc > 2 ? number(ctx, argv[2]) : std::optional<Num>(Num{true, INT64_MAX / 2, 0});
        if (!s || !pos || !len) {
            sqlite3_result_null(ctx);
            return;
        }
        Units u(*s, tag(ctx) == 1);
        const auto n = static_cast<std::int64_t>(u.size());
        auto p = clampedArg(pos->value());
        const auto count = clampedArg(len->value());
        if (count < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        if (p == 0)
            p = 1;
        if (p < 0)
            p = n + p + 1;
        if (p < 1 || p > n) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, u.slice(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(std::min(count, n))));
    });
}

// INSTR / INSTRB (tag 1: bytes): position of the n-th occurrence, 0 when none.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto sub = text(argv[1]);
        std::optional<Num> pos = argc > 2 ? number(ctx, argv[2]) : std::optional<Num>(Num{true, 1, 0});
        std::optional<Num> occ = argc > 3 ? number(ctx, argv[3]) : std::optional<Num>(Num{true, 1, 0});
        if (!s || !sub || !pos || !occ) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto p = clampedArg(pos->value());
        const auto nth = clampedArg(occ->value());
        if (p == 0 || nth < 1) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        Units u(*s, tag(ctx) == 1);
        Units needle(*sub, tag(ctx) == 1);
        const auto n = static_cast<std::int64_t>(u.size());
        const auto m = static_cast<std::int64_t>(needle.size());
        std::int64_t found = 0;
        auto matchAt = [&](std::int64_t k) { return u.slice(static_cast<std::size_t>(k), static_cast<std::size_t>(m)) == *sub; };
        if (p > 0) {
            for (std::int64_t k = p - 1; k + m <= n; ++k)
                if (matchAt(k) && ++found == nth) {
                    sqlite3_result_int64(ctx, k + 1);
                    return;
                }
        } else {
            for (std::int64_t k = n + p + 1 - m; k >= 0; --k)
                if (k + m <= n && matchAt(k) && ++found == nth) {
                    sqlite3_result_int64(ctx, k + 1);
                    return;
                }
        }
        sqlite3_result_int(ctx, 0);
    });
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    auto from = text(argv[1]);
    auto to = argc > 2 ? text(argv[2]) : std::nullopt;
    if (!s || !from) {
        resultText(ctx, s);
        return;
    }
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = s->find(*from, at)) != std::string::npos; at = hit + from->size()) {
        out += s->substr(at, hit - at) + to.value_or("");
        if (out.size() > std::max(kMaxText, s->size())) {
            sqlite3_result_error(ctx, kConcatTooLong, -1);
            return;
        }
    }
    out += s->substr(at);
    if (out.size() > std::max(kMaxText, s->size())) {
        sqlite3_result_error(ctx, kConcatTooLong, -1);
        return;
    }
    resultText(ctx, out);
}

void fnTranslate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    auto from = text(argv[1]);
    auto to = text(argv[2]);
    if (!s || !from || !to) {
        sqlite3_result_null(ctx);
        return;
    }
    Units us(*s, false), uf(*from, false), ut(*to, false);
    std::string out;
    for (std::size_t k = 0; k < us.size(); ++k) {
        const std::string c = us.slice(k, 1);
        std::size_t f = 0;
        while (f < uf.size() && uf.slice(f, 1) != c)
            ++f;
        if (f == uf.size())
            out += c;
        else if (f < ut.size())
            out += ut.slice(f, 1);
    }
    resultText(ctx, out);
}

void fnLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    if (!s)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(Units(*s, tag(ctx) == 1).size()));
}

void fnCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    if (s)
        for (char& c : *s)
            c = static_cast<char>(tag(ctx) == 0 ? std::tolower(static_cast<unsigned char>(c)) : std::toupper(static_cast<unsigned char>(c)));
    resultText(ctx, s);
}

// LTRIM (tag 0), RTRIM (1), TRIM (2).
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    auto set = argc > 1 ? text(argv[1]) : std::optional<std::string>(" ");
    if (!s || !set) {
        sqlite3_result_null(ctx);
        return;
    }
    std::size_t a = 0, b = s->size();
    if (tag(ctx) != 1)
        while (a < b && set->find((*s)[a]) != std::string::npos)
            ++a;
    if (tag(ctx) != 0)
        while (b > a && set->find((*s)[b - 1]) != std::string::npos)
            --b;
    resultText(ctx, s->substr(a, b - a));
}

void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = number(ctx, argv[0]);
        if (!n) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, std::string(1, static_cast<char>(intArg(ctx, n->value()) & 0xFF)));
    });
}

void fnRawToHex(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = text(argv[0]); // a RAW reads as its hexadecimal text
    if (s && sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        for (char& c : *s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    resultText(ctx, s);
}

// RAW values live in the repository as upper-case hexadecimal text.
void fnHexToRaw(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = text(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string hex = s->size() % 2 ? "0" + *s : *s;
    for (char& c : hex) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            sqlite3_result_error(ctx, "ORA-01465: invalid hex number", -1);
            return;
        }
    }
    resultText(ctx, hex);
}

// LIKE, case-sensitive, with _ and % over characters and an optional escape.
// Matched without recursion: on a mismatch only the last % seen takes one
// more character (any earlier % could only do what it does), so the work is
// at most the product of the two lengths and usually linear.
bool likeMatch(const Units& s, const Units& p, const std::optional<std::string>& esc)
{
    enum class Kind { Char, One, Any };
    struct Item {
        Kind kind;
        std::string text;
    };
    std::vector<Item> pattern;
    for (std::size_t j = 0; j < p.size(); ++j) {
        std::string pc = p.slice(j, 1);
        if (esc && pc == *esc && j + 1 < p.size())
            pattern.push_back({Kind::Char, p.slice(++j, 1)});
        else if (pc == "%") {
            if (pattern.empty() || pattern.back().kind != Kind::Any)
                pattern.push_back({Kind::Any, {}});
        } else if (pc == "_")
            pattern.push_back({Kind::One, {}});
        else
            pattern.push_back({Kind::Char, std::move(pc)});
    }
    std::vector<std::string> subject(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        subject[i] = s.slice(i, 1);

    std::size_t i = 0, j = 0;
    std::size_t starJ = std::string::npos, starI = 0;
    while (i < subject.size()) {
        if (j < pattern.size() && pattern[j].kind == Kind::Any) {
            starJ = j++;
            starI = i;
        } else if (j < pattern.size() && (pattern[j].kind == Kind::One || pattern[j].text == subject[i])) {
            ++i;
            ++j;
        } else if (starJ != std::string::npos) {
            j = starJ + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (j < pattern.size() && pattern[j].kind == Kind::Any)
        ++j;
    return j == pattern.size();
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto p = text(argv[1]);
        std::optional<std::string> esc = argc > 2 ? text(argv[2]) : std::nullopt;
        if (!s || !p) {
            sqlite3_result_null(ctx);
            return;
        }
        Units us(*s, false), up(*p, false);
        sqlite3_result_int(ctx, likeMatch(us, up, esc) ? 1 : 0);
    });
}

void fnV1024(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = [&](int k) -> std::optional<double> {
            auto v = number(ctx, argv[k]);
            return v ? std::optional<double>(v->value()) : std::nullopt;
        };
        const std::optional<double> value = n(0), precision = n(3), base = n(4);
        if (precision)
            intArg(ctx, *precision);
        const std::string out = v1024(value, text(argv[1]), text(argv[2]), precision, base);
        sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    });
}

// ---- aggregates ------------------------------------------------------------

struct Spread {
    std::int64_t n;
    double mean;
    double m2;
    bool failed;
};

void spreadStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* st = static_cast<Spread*>(sqlite3_aggregate_context(ctx, sizeof(Spread)));
    if (!st || st->failed)
        return;
    try {
        auto x = number(ctx, argv[0]);
        if (!x)
            return;
        const double v = x->value();
        ++st->n;
        const double delta = v - st->mean;
        st->mean += delta / static_cast<double>(st->n);
        st->m2 += delta * (v - st->mean);
    } catch (const Raised&) {
        st->failed = true;
    }
}

// STDDEV (tag 0) and VARIANCE (1): sample statistics, 0 for a single row.
void spreadFinal(sqlite3_context* ctx)
{
    auto* st = static_cast<Spread*>(sqlite3_aggregate_context(ctx, 0));
    if (st && st->failed) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return;
    }
    if (!st || st->n == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const double variance = st->n == 1 ? 0.0 : st->m2 / static_cast<double>(st->n - 1);
    resultNumber(ctx, tag(ctx) == 0 ? std::sqrt(variance) : variance);
}

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);
using FinalFn = void (*)(sqlite3_context*);

struct Registration {
    const char* name;
    int nArg; // -1: any number
    bool deterministic;
    ScalarFn scalar;
    ScalarFn step;
    FinalFn final;
    int tag;
};

// Every function the emitter writes. Not deterministic: those that raise an
// error only for the rows that reach them, so that SQLite never evaluates them
// ahead of a CASE or DECODE branch.
constexpr Registration kFunctions[] = {
    {"ora_num", 1, true, fnNum, nullptr, nullptr, 0},
    {"ora_div", 2, false, fnDiv, nullptr, nullptr, 0},
    {"ora_round", -1, true, fnRoundTrunc, nullptr, nullptr, static_cast<int>(Cut::Round)},
    {"ora_trunc", -1, true, fnRoundTrunc, nullptr, nullptr, static_cast<int>(Cut::Trunc)},
    {"ora_sign", 1, true, fnUnary, nullptr, nullptr, static_cast<int>(Unary::Sign)},
    {"ora_ceil", 1, true, fnUnary, nullptr, nullptr, static_cast<int>(Unary::Ceil)},
    {"ora_floor", 1, true, fnUnary, nullptr, nullptr, static_cast<int>(Unary::Floor)},
    {"ora_abs", 1, true, fnUnary, nullptr, nullptr, static_cast<int>(Unary::Abs)},
    {"ora_sqrt", 1, false, fnUnary, nullptr, nullptr, static_cast<int>(Unary::Sqrt)},
    {"ora_mod", 2, true, fnMod, nullptr, nullptr, 0},
    {"ora_power", 2, true, fnPower, nullptr, nullptr, 0},
    {"ora_ratio", 2, true, fnRatio, nullptr, nullptr, 0},
    {"ora_too_many_rows", 0, false, fnTooManyRows, nullptr, nullptr, 0},
    {"ora_rownum_le", 1, false, fnRownumLimit, nullptr, nullptr, 0},
    {"ora_rownum_lt", 1, false, fnRownumLimit, nullptr, nullptr, 1},
    {"ora_rownum_eq", 1, false, fnRownumLimit, nullptr, nullptr, 2},
    {"ora_to_char", -1, false, fnToChar, nullptr, nullptr, 0},
    {"ora_to_char_date", 2, false, fnToCharDate, nullptr, nullptr, 0},
    {"ora_to_date", -1, false, fnToDate, nullptr, nullptr, 0},
    {"ora_date_add", 2, true, fnDateAdd, nullptr, nullptr, 0},
    {"ora_trunc_date", 1, true, fnTruncDate, nullptr, nullptr, 0},
    {"ora_concat", -1, true, fnConcat, nullptr, nullptr, 0},
    {"ora_lpad", -1, true, fnPad, nullptr, nullptr, 0},
    {"ora_rpad", -1, true, fnPad, nullptr, nullptr, 1},
    {"ora_substr", -1, true, fnSubstr, nullptr, nullptr, 0},
    {"ora_substrb", -1, true, fnSubstr, nullptr, nullptr, 1},
    {"ora_instr", -1, true, fnInstr, nullptr, nullptr, 0},
    {"ora_instrb", -1, true, fnInstr, nullptr, nullptr, 1},
    {"ora_replace", -1, true, fnReplace, nullptr, nullptr, 0},
    {"ora_translate", 3, true, fnTranslate, nullptr, nullptr, 0},
    {"ora_length", 1, true, fnLength, nullptr, nullptr, 0},
    {"ora_lengthb", 1, true, fnLength, nullptr, nullptr, 1},
    {"ora_lower", 1, true, fnCase, nullptr, nullptr, 0},
    {"ora_upper", 1, true, fnCase, nullptr, nullptr, 1},
    {"ora_ltrim", -1, true, fnTrim, nullptr, nullptr, 0},
    {"ora_rtrim", -1, true, fnTrim, nullptr, nullptr, 1},
    {"ora_trim", 1, true, fnTrim, nullptr, nullptr, 2},
    {"ora_chr", 1, true, fnChr, nullptr, nullptr, 0},
    {"ora_rawtohex", 1, true, fnRawToHex, nullptr, nullptr, 0},
    {"ora_hextoraw", 1, true, fnHexToRaw, nullptr, nullptr, 0},
    {"ora_like", -1, true, fnLike, nullptr, nullptr, 0},
    {"ora_v1024", 5, true, fnV1024, nullptr, nullptr, 0},
    {"ora_stddev", 1, true, nullptr, spreadStep, spreadFinal, 0},
    {"ora_variance", 1, true, nullptr, spreadStep, spreadFinal, 1},
};

} // namespace

void registerFunctions(sqlite3* db)
{
    for (const Registration& r : kFunctions) {
        const bool scalar = r.scalar != nullptr;
        if (scalar == (r.step != nullptr) || (r.step != nullptr) != (r.final != nullptr))
            throw OraError(0, std::string("malformed function registration: ") + r.name);
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, r.name, r.nArg, flags, reinterpret_cast<void*>(static_cast<std::intptr_t>(r.tag)),
                                                  r.scalar, r.step, r.final, nullptr);
        if (rc != SQLITE_OK)
            throw OraError(0, std::string("cannot register ") + r.name + ": " + sqlite3_errmsg(db));
    }
}

} // namespace oradb::xlate
