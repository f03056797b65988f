/*
 * Supplies the SQLite functions that translated statements call in place of Oracle built-ins, and
 * kRegistry, which ties each engine function name to its Oracle name, argument counts, result
 * type, emitter role and form. Most handlers read arguments through number(), text() or
 * textView(), which apply Oracle's implicit conversions and treat NULL and '' alike as nothing,
 * run inside guarded() so that a conversion error raised through Raised or a thrown exception
 * becomes the call's error, and answer through resultText() or resultNumber(). One handler can
 * serve several functions, told apart by the tag registerFunctions() stores as user data. roles()
 * checks the registry once, before registration or the first role lookup.
 */
#include "OracleFunctions.h"

#include "OraFormat.h"

#include "../OraError.h"
#include "../OraNumber.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oradb::xlate {
namespace {

// Each message begins with its Oracle error code and is set on the context with
// sqlite3_result_error.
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

// A failed conversion: the message is already set on the context.
struct Raised {};

// A number as SQLite held it: isInt selects the exact int64 in i, otherwise d. value() gives a
// double either way, so integers past 2^53 lose digits there; handlers that can stay exact test
// isInt first.
struct Num {
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    double value() const { return isInt ? static_cast<double>(i) : d; }
};

// Two upper-case hexadecimal digits per byte, high nibble first; zero bytes give an empty text.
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
    // Integers and reals pass as they are; text and blobs are read by readNumber.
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
    // As a NUMBER parameter's text is read: a bind the statement reads only
    // as a number skips this call and is bound so.
    const auto parsed = readNumber(s);
    // The error is set on the context before throwing: guarded() catches Raised without touching
    // the result, so the message stays.
    if (!parsed) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        throw Raised{};
    }
    if (parsed->overflows()) {
        sqlite3_result_error(ctx, kOverflow, -1);
        throw Raised{};
    }
    return Num{parsed->isInteger, parsed->integer, parsed->real};
}

// Oracle's implicit TO_CHAR; NULL and '' are nothing. A number past
// Oracle's range throws ORA-01426: callers run inside guarded().
std::optional<std::string> text(sqlite3_value* v)
{
    // Numbers become their Oracle text through formatNumber; a real outside Oracle's range, NaN
    // included, throws instead and guarded() reports its message. A blob is a RAW and reads as
    // hexadecimal, an empty one as nothing.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return formatNumber(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        if (!inNumberRange(sqlite3_value_double(v)))
            throw OraError(1426, kOverflow);
        return formatNumber(sqlite3_value_double(v));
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

// Oracle's implicit TO_CHAR without copying a text value: the view points
// into SQLite's value, or into `storage` for a number or a RAW.
std::optional<std::string_view> textView(sqlite3_value* v, std::string& storage)
{
    // Only a text value is viewed in place; anything else is converted by text() and moved into
    // storage, which each caller declares beside the view and keeps while the view is used.
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        auto t = text(v);
        if (!t)
            return std::nullopt;
        storage = std::move(*t);
        return std::string_view(storage);
    }
    // sqlite3_value_bytes is called after sqlite3_value_text, so the length is that of the UTF-8
    // text just fetched.
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::string_view view(t ? t : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    if (view.empty())
        return std::nullopt;
    return view;
}

// SQLITE_TRANSIENT has SQLite copy the bytes, so s may be a temporary.
void resultText(sqlite3_context* ctx, const std::optional<std::string>& s)
{
    if (!s || s->empty())
        sqlite3_result_null(ctx); // Oracle has no empty string
    else
        sqlite3_result_text(ctx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
}

// A whole value below 9e15 in magnitude is returned as an integer, so 6.0 comes out as 6; 2.5 and
// 1e16 stay reals. NaN and anything past plus or minus 1e126 fail inNumberRange and give
// ORA-01426.
void resultNumber(sqlite3_context* ctx, double d)
{
    if (!inNumberRange(d)) {
        sqlite3_result_error(ctx, kOverflow, -1);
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

// The registry entry's tag, stored as the user-data pointer by registerFunctions.
int tag(sqlite3_context* ctx)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(ctx)));
}

// An argument Oracle reads as a 32-bit integer (ROUND places, CHR, a
// precision): ORA-01426 beyond that range.
int intArg(sqlite3_context* ctx, double v)
{
    // Truncated toward zero: 3.7 gives 3 and -3.7 gives -3. The test is negated so that NaN, which
    // fails every comparison, also raises ORA-01426.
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
    // Past 1e15 in either direction no text position differs, and sums such as n + p + 1 of such
    // values stay far inside int64. NaN counts as 0.
    constexpr double kFar = 1.0e15;
    if (std::isnan(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -kFar, kFar));
}

// Runs a body that may raise through Raised.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    // Raised means the message is already on the context; any other std::exception has its what()
    // text set as the error.
    try {
        body();
    } catch (const Raised&) {
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The length in bytes of the character starting at s[i]: a well-formed
// UTF-8 sequence is one character, and so is every byte that is not part of
// one (a stray continuation byte, a cut sequence), so that any text of n
// bytes has between n / 4 and n characters.
std::size_t charLength(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // Lead bytes C2..DF start two-byte sequences, E0..EF three-byte and F0..F4 four-byte ones;
    // ASCII, continuation bytes, C0, C1 and F5 upward stand alone. "é" as C3 A9 is one character,
    // while C3 followed by 'a' is two.
    std::size_t n = b < 0xC2 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 1;
    // A sequence cut by the end of the text, or with a byte that is no continuation, counts its
    // lead byte alone, so every walk moves forward at least one byte a step.
    if (n > s.size() - i)
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// A text seen as characters (or as bytes, for the B functions), walked
// without a table of offsets: the memory used is that of the text itself.
struct Units {
    // A view: the text must outlive the Units.
    std::string_view s;
    bool bytes;
    Units(std::string_view str, bool byteUnits) : s(str), bytes(byteUnits) {}
    std::size_t step(std::size_t at) const { return bytes ? 1 : charLength(s, at); }
    // Counting characters walks the whole text on each call, so callers take the size once.
    std::size_t size() const
    {
        if (bytes)
            return s.size();
        std::size_t n = 0;
        for (std::size_t at = 0; at < s.size(); at += charLength(s, at))
            ++n;
        return n;
    }
    // The byte offset of unit k counted from byte `from` (the text's end when past it).
    std::size_t offset(std::size_t k, std::size_t from = 0) const
    {
        if (bytes)
            return std::min(s.size(), from + std::min(k, s.size()));
        std::size_t at = from;
        for (; k > 0 && at < s.size(); --k)
            at += charLength(s, at);
        return at;
    }
    // count units from unit from: by characters, slice(1, 2) of "aéb" runs from byte 1 to byte 4
    // and gives "éb".
    std::string slice(std::size_t from, std::size_t count) const
    {
        const std::size_t a = offset(from);
        const std::size_t b = offset(count, a);
        return std::string(s.substr(a, b - a));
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

// Division: NULL in either argument gives NULL, and a divisor that is integer 0 or real 0.0 gives
// ORA-01476 before any division is done.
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
        // The integer path is taken only for an exact quotient, so 6 / 3 gives integer 2 and 7 / 2
        // gives real 3.5. A divisor of -1 is kept out, tested before the %, because INT64_MIN / -1
        // and INT64_MIN % -1 overflow; such a quotient goes through doubles, and resultNumber
        // still returns a whole one as an integer.
        if (a->isInt && b->isInt && b->i != -1 && a->i % b->i == 0) {
            sqlite3_result_int64(ctx, a->i / b->i);
            return;
        }
        resultNumber(ctx, a->value() / b->value());
    });
}

enum class Cut { Round, Trunc };

// ROUND (tag Cut::Round) and TRUNC (Cut::Trunc) of a number; a missing places argument counts as
// 0, and places outside 32 bits raise ORA-01426.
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
        // An integer with places 0 or more has nothing to cut, for ROUND and TRUNC alike; negative
        // places go through the decimal digits, so ROUND(1250, -2) is 1300.
        if (x->isInt && places >= 0) {
            sqlite3_result_int64(ctx, x->i);
            return;
        }
        const double v = x->value();
        resultNumber(ctx, tag(ctx) == static_cast<int>(Cut::Round) ? roundDecimal(v, places) : truncDecimal(v, places));
    });
}

enum class Unary { Sign, Ceil, Floor, Abs, Sqrt };

// One handler for five functions chosen by tag; CEIL, FLOOR and SQRT work in doubles and return a
// whole result as an integer through resultNumber.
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
            // Negating INT64_MIN overflows, so that one value goes through doubles.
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
        // C++ % truncates toward zero, so the sign follows m: MOD(-7, 3) is -1 and MOD(7, -3) is
        // 1. A divisor of -1 always leaves 0 and is answered directly, since INT64_MIN % -1
        // overflows.
        if (m->isInt && n->isInt) {
            sqlite3_result_int64(ctx, n->i == -1 ? 0 : m->i % n->i);
            return;
        }
        // The real form uses the truncated quotient for the same sign rule: MOD(7.5, 2) is 7.5 - 2
        // * 3 = 1.5.
        resultNumber(ctx, m->value() - n->value() * std::trunc(m->value() / n->value()));
    });
}

void fnPower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // std::pow of a negative base with a fractional exponent gives NaN, and an overflow gives
        // infinity; resultNumber turns both into ORA-01426.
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
    // Always an error: nothing is read, so no guarded() is needed.
    sqlite3_result_error(ctx, kTooManyRows, -1);
}

// LIMIT for an AND-ed ROWNUM bound; tag: 0 "<=", 1 "<", 2 "=".
void fnRownumLimit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The row count a LIMIT may allow. "<=" floors the bound (ROWNUM <= 2.5 allows 2), "<" takes
    // its ceiling minus one (ROWNUM < 2.5 and ROWNUM < 3 both allow 2), and "=" allows one row
    // only for a bound of exactly 1, so ROWNUM = 2 selects none. A NULL bound and any negative
    // count give 0.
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
        // With no mask, or a NULL first argument, the value goes out as its Oracle text, so a NULL
        // value gives NULL whatever the mask.
        if (argc == 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            resultText(ctx, text(argv[0])); // no mask: Oracle's number text
            return;
        }
        // With a mask the first argument is read as a number before the mask is read, so a text
        // that is no number raises ORA-01722 first; when formatNumberMask returns nothing,
        // ORA-01481 is set.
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

// A DATE argument as stored: whole seconds within Oracle's range. A value
// outside the range, or one that is no number of seconds (a text in a DATE
// column), is an error naming the column when the statement passed its name
// as argument `column`.
std::optional<std::int64_t> dateArg(sqlite3_context* ctx, int argc, sqlite3_value** argv, int at, int column)
{
    // at is the date's argument position and column that of the optional column name, which is
    // read only to word an error.
    sqlite3_value* v = argv[at];
    const auto name = [&]() -> std::string {
        auto n = column < argc ? text(argv[column]) : std::nullopt;
        return n.value_or("");
    };
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    // An integer outside the range leaves the switch for the out-of-range error at the end.
    case SQLITE_INTEGER: {
        const std::int64_t seconds = sqlite3_value_int64(v);
        if (inDateRange(seconds))
            return seconds;
        break;
    }
    case SQLITE_FLOAT: {
        // A real is floored to whole seconds: 86399.7 gives 86399 and -0.5 gives -1, the last
        // second of 1969. NaN also leaves the switch for the out-of-range error at the end.
        const double d = std::floor(sqlite3_value_double(v));
        if (d >= static_cast<double>(kFirstDate) && d <= static_cast<double>(kLastDate))
            return static_cast<std::int64_t>(d);
        if (std::isnan(d))
            break;
        sqlite3_result_error(ctx, dateOutOfRange(name()).c_str(), -1);
        throw Raised{};
    }
    // Text and blobs are no number of seconds: ORA-01858.
    default:
        sqlite3_result_error(ctx, notADate(name()).c_str(), -1);
        throw Raised{};
    }
    sqlite3_result_error(ctx, dateOutOfRange(name()).c_str(), -1);
    throw Raised{};
}

// TO_CHAR(date, mask[, column]).
void fnToCharDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // The date is read before the mask, so a bad date raises its error even with a NULL mask;
        // dateArg has checked the range, so a nothing from formatDate means a bad mask, ORA-01821.
        const auto date = dateArg(ctx, argc, argv, 0, 2);
        std::string storeMask;
        const auto mask = textView(argv[1], storeMask);
        if (!date || !mask) {
            sqlite3_result_null(ctx);
            return;
        }
        auto out = formatDate(*date, *mask);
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
        // Without a mask the text is read as DD-MON-RR.
        auto mask = argc > 1 ? text(argv[1]) : std::optional<std::string>("DD-MON-RR");
        if (!s || !mask) {
            sqlite3_result_null(ctx);
            return;
        }
        // parseDate throws Oracle's error for a field out of its range, which guarded() sets; a
        // text that does not follow the mask gives ORA-01861.
        auto d = parseDate(*s, *mask);
        if (!d)
            sqlite3_result_error(ctx, kDateMismatch, -1);
        else
            sqlite3_result_int64(ctx, *d);
    });
}

// date + days[, column].
void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto date = dateArg(ctx, argc, argv, 0, 2);
        auto days = number(ctx, argv[1]);
        if (!date || !days) {
            sqlite3_result_null(ctx);
            return;
        }
        // Days may be fractional and are rounded to the nearest second: 0.5 adds 43200 and 1/3
        // adds 28800.
        const double seconds = std::round(days->value() * 86400.0);
        const double sum = static_cast<double>(*date) + seconds;
        // The range is tested in doubles so that a huge day count cannot overflow int64 first; a
        // NaN sum fails the test too and gives ORA-01841.
        if (!(sum >= static_cast<double>(kFirstDate) && sum <= static_cast<double>(kLastDate))) {
            sqlite3_result_error(ctx, kDateRange, -1);
            return;
        }
        // Both within the range: the sum of the two is exact.
        sqlite3_result_int64(ctx, *date + static_cast<std::int64_t>(seconds));
    });
}

// TRUNC(date[, column]): midnight of its day.
void fnTruncDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto date = dateArg(ctx, argc, argv, 0, 1);
        if (!date) {
            sqlite3_result_null(ctx);
            return;
        }
        // Rounds down for dates before 1970: -1 second gives day -1 and midnight -86400, that is
        // 1969-12-31, where plain division would give 0.
        std::int64_t day = *date / 86400;
        if (*date % 86400 < 0)
            --day;
        sqlite3_result_int64(ctx, day * 86400);
    });
}

// || : NULL counts as empty; the result is NULL only when it is empty.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // A text longer than the bound can only come from the repository itself
        // (a long column): it passes, but nothing grows past it.
        std::string out;
        // The limit starts at 4000 bytes and rises to the longest single argument, and is tested
        // after each append so a long result fails early: two 3000-byte texts give ORA-01489,
        // while one 5000-byte text passes alone. Numbers are appended as their Oracle text.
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
    });
}

// The longest head of a text that fits in n bytes without splitting a character.
std::string fitBytes(std::string s, std::size_t n)
{
    // s[n] exists here because s is longer than n; when it is a continuation byte the cut moves
    // back to its lead byte, so "aé" (61 C3 A9) cut to 2 bytes gives "a".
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
        // NULL in any argument, an empty pad (which text() makes nothing) or a width below 1 gives
        // NULL.
        if (!s || !n || !pad || n->value() < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        // A pad past the longest text gives the longest text.
        const auto width = static_cast<std::size_t>(std::min(std::trunc(n->value()), static_cast<double>(kMaxText)));
        // Width counts characters; a text that already has that many is cut to them, so
        // LPAD('abc', 2) is 'ab' with no padding.
        std::size_t end = 0, have = 0;
        for (; end < s->size() && have < width; ++have)
            end += charLength(*s, end);
        if (have == width) {
            resultText(ctx, fitBytes(s->substr(0, end), kMaxText));
            return;
        }
        // The pad's characters in turn; every character is at least one byte,
        // so the fill ends once it holds the longest text.
        std::string fill;
        // The pad is repeated from its start, character by character: LPAD('7', 3, '0') fills 00
        // and gives 007. Tag 0 puts the fill in front (LPAD), tag 1 after (RPAD).
        for (std::size_t k = have, at = 0; k < width && fill.size() <= kMaxText; ++k) {
            if (at >= pad->size())
                at = 0;
            const std::size_t len = charLength(*pad, at);
            fill.append(*pad, at, len);
            at += len;
        }
        resultText(ctx, fitBytes(tag(ctx) == 0 ? fill + *s : *s + fill, kMaxText));
    });
}

// SUBSTR / SUBSTRB (tag 1: bytes).
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto pos = number(ctx, argv[1]);
        // With no length, a count larger than any text; clampedArg later bounds it to 1e15.
        std::optional<Num> len = argc > 2 ? number(ctx, argv[2]) : std::optional<Num>(Num{true, INT64_MAX / 2, 0});
        if (!s || !pos || !len) {
            sqlite3_result_null(ctx);
            return;
        }
        Units u(*s, tag(ctx) == 1);
        // Positions and lengths count characters, or bytes for SUBSTRB.
        const auto n = static_cast<std::int64_t>(u.size());
        auto p = clampedArg(pos->value());
        const auto count = clampedArg(len->value());
        if (count < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        // Position 0 acts as 1, and a negative one counts from the end: SUBSTR('hello', -3) starts
        // at 5 - 3 + 1 = 3 and gives 'llo'. A length below 1 or a start outside the text gives
        // NULL.
        if (p == 0)
            p = 1;
        if (p < 0)
            p = n + p + 1;
        if (p < 1 || p > n) {
            sqlite3_result_null(ctx);
            return;
        }
        // SUBSTR('hello', 2, 3) slices 3 units from index 1: 'ell'. The count is bounded by the
        // text length before the size_t cast.
        resultText(ctx, u.slice(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(std::min(count, n))));
    });
}

// INSTR / INSTRB (tag 1: bytes): position of the n-th occurrence, 0 when none.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        std::string storeS, storeSub;
        auto s = textView(argv[0], storeS);
        auto sub = textView(argv[1], storeSub);
        // Position and occurrence default to 1; position 0 or an occurrence below 1 finds nothing
        // and answers 0.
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
        const Units u(*s, tag(ctx) == 1);
        const auto n = static_cast<std::int64_t>(u.size());
        const auto m = static_cast<std::int64_t>(Units(*sub, tag(ctx) == 1).size());
        // Occurrences start at units first .. last; counted forwards, or
        // backwards keeping only the last nth seen.
        const std::int64_t first = p > 0 ? p - 1 : 0;
        // k is the 0-based unit where an occurrence may start. Forward, it runs from p - 1 to the
        // last start that still fits m units; backward (p < 0), it runs from the text's start to n
        // + p + 1 - m, so p = -1 allows every start.
        const std::int64_t last = p > 0 ? n - m : n + p + 1 - m;
        std::deque<std::int64_t> found;
        std::size_t at = u.offset(static_cast<std::size_t>(std::min(first, n)));
        // k moves one unit at a time, so overlapping occurrences count: INSTR('aaa', 'aa', 1, 2)
        // is 2. The search text is compared bytewise at each unit's start.
        for (std::int64_t k = first; k <= last && at < s->size(); at += u.step(at), ++k) {
            if (s->compare(at, sub->size(), *sub) != 0)
                continue;
            found.push_back(k + 1);
            if (p > 0 && static_cast<std::int64_t>(found.size()) == nth) {
                sqlite3_result_int64(ctx, k + 1);
                return;
            }
            // Backward, the deque keeps at most nth matches, dropping the oldest, so at the end
            // its front is the nth match from the right: INSTR('abcabc', 'b', -1) finds 2 then 5,
            // drops 2 and answers 5.
            if (p < 0 && static_cast<std::int64_t>(found.size()) > nth)
                found.pop_front();
        }
        sqlite3_result_int64(ctx, p < 0 && static_cast<std::int64_t>(found.size()) == nth ? found.front() : 0);
    });
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        auto from = text(argv[1]);
        auto to = argc > 2 ? text(argv[2]) : std::nullopt;
        // A NULL text gives NULL and a NULL search text leaves the text unchanged; a NULL or
        // missing replacement removes each match.
        if (!s || !from) {
            resultText(ctx, s);
            return;
        }
        std::string out;
        std::size_t at = 0;
        // from is never empty here, since text() gives nothing for '', so each hit moves at
        // forward and the loop ends.
        for (std::size_t hit; (hit = s->find(*from, at)) != std::string::npos; at = hit + from->size()) {
            out += s->substr(at, hit - at) + to.value_or("");
            // The bound is 4000 bytes, or the text's own length when longer, tested after each
            // piece so a growing result stops early.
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
    });
}

// TRANSLATE: a table of the from-text's characters (the first occurrence
// of a character decides; one-byte characters in a direct table), then one
// walk to size the result and one to write it straight into the buffer
// handed to the engine: a long text is neither grown nor copied.
void fnTranslate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        std::string storeS, storeFrom, storeTo;
        auto s = textView(argv[0], storeS);
        auto from = textView(argv[1], storeFrom);
        auto to = textView(argv[2], storeTo);
        if (!s || !from || !to) {
            sqlite3_result_null(ctx);
            return;
        }
        // What becomes of a character: kept, dropped or replaced by a target.
        struct Target {
            bool mapped = false;
            std::string_view text; // empty: the character is dropped
        };
        std::array<Target, 256> bytes{};
        std::unordered_map<std::string_view, Target> longer;
        // from and to are walked in step, one character each; a from character past the end of to
        // gets an empty target and is dropped. TRANSLATE('a-b', '-ab', '_') maps '-' to '_', drops
        // a and b, and gives '_'.
        for (std::size_t f = 0, t = 0; f < from->size();) {
            const std::size_t fl = charLength(*from, f);
            Target target{true, {}};
            if (t < to->size()) {
                const std::size_t tl = charLength(*to, t);
                target.text = to->substr(t, tl);
                t += tl;
            }
            // A one-byte character keeps its first mapping through the mapped flag, a longer one
            // through try_emplace, which never replaces.
            auto& oneByte = bytes[static_cast<unsigned char>((*from)[f])];
            if (fl == 1 && !oneByte.mapped)
                oneByte = target;
            else if (fl > 1)
                longer.try_emplace(from->substr(f, fl), target);
            f += fl;
        }
        // The usual case, one-byte characters to one byte or to nothing:
        // each byte of the text is looked up on its own in one table (the
        // bytes of a longer character are never mapped then).
        std::array<short, 256> byteTo;
        byteTo.fill(-1); // kept
        // The byte table alone is exact only when no source character is multibyte, every mapped
        // source byte is ASCII and no target is longer than one byte: a source byte of 0x80 or
        // more would also hit the bytes inside the text's multibyte characters. The loop stops at
        // the first entry that rules it out, leaving byteTo unused.
        bool bytewise = longer.empty();
        bool drops = false;
        for (std::size_t b = 0; b < bytes.size() && bytewise; ++b) {
            if (!bytes[b].mapped)
                continue;
            bytewise = b < 0x80 && bytes[b].text.size() <= 1;
            drops = drops || bytes[b].text.empty();
            // byteTo holds -1 for a kept byte, -2 for a dropped one, else the replacement byte.
            byteTo[b] = bytes[b].text.empty() ? short{-2} : static_cast<short>(static_cast<unsigned char>(bytes[b].text[0]));
        }
        // The character at `at` (its length in *len) and what it becomes.
        const auto lookUp = [&](std::size_t at, std::size_t* len) -> const Target* {
            const auto b = static_cast<unsigned char>((*s)[at]);
            *len = b < 0x80 ? 1 : charLength(*s, at);
            if (*len == 1)
                return bytes[b].mapped ? &bytes[b] : nullptr;
            const auto it = longer.find(s->substr(at, *len));
            return it == longer.end() ? nullptr : &it->second;
        };
        // The size is known before anything is written: the text's own size when bytes are only
        // replaced, that size less the dropped bytes, or per character the length of its target or
        // of itself.
        std::size_t size = bytewise && !drops ? s->size() : 0;
        if (bytewise && drops) {
            for (const char c : *s)
                size += byteTo[static_cast<unsigned char>(c)] != -2;
        } else if (!bytewise) {
            for (std::size_t at = 0, len = 0; at < s->size(); at += len) {
                const Target* hit = lookUp(at, &len);
                size += hit ? hit->text.size() : len;
            }
        }
        if (size == 0) {
            sqlite3_result_null(ctx); // Oracle has no empty string
            return;
        }
        // One byte more for the terminating NUL written after the last character. The buffer goes
        // to SQLite with sqlite3_free as its destructor, so SQLite owns it from then on; a failed
        // allocation sets the out-of-memory error.
        char* out = static_cast<char*>(sqlite3_malloc64(size + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        char* w = out;
        if (bytewise) {
            for (const char c : *s) {
                const short to = byteTo[static_cast<unsigned char>(c)];
                if (to == -1)
                    *w++ = c;
                else if (to >= 0)
                    *w++ = static_cast<char>(to);
            }
        } else {
            for (std::size_t at = 0, len = 0; at < s->size(); at += len) {
                const Target* hit = lookUp(at, &len);
                // A character with no mapping is copied as it stands; a dropped one has an empty
                // target and writes nothing.
                const std::string_view c = hit ? hit->text : s->substr(at, len);
                if (c.size() == 1)
                    *w++ = c[0];
                else
                    w = std::copy(c.begin(), c.end(), w);
            }
        }
        *w = '\0';
        // Handed over as a NUL-terminated text when it holds no NUL of its
        // own: the engine then knows it ends there and never copies it to
        // add one (which whatever reads the result would ask for).
        if (size <= static_cast<std::size_t>(std::numeric_limits<int>::max()) && !std::memchr(out, 0, size))
            sqlite3_result_text(ctx, out, -1, sqlite3_free);
        else
            sqlite3_result_text64(ctx, out, static_cast<sqlite3_uint64>(size), sqlite3_free, SQLITE_UTF8);
    });
}

void fnLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        std::string store;
        // LENGTH counts characters and LENGTHB (tag 1) bytes; a number is measured as its Oracle
        // text, so LENGTH(123) is 3.
        auto s = textView(argv[0], store);
        if (!s)
            sqlite3_result_null(ctx);
        else
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(Units(*s, tag(ctx) == 1).size()));
    });
}

void fnCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        // Each byte is cased on its own through cctype, tag 0 lowering and tag 1 upper-casing;
        // NULL stays NULL.
        auto s = text(argv[0]);
        if (s)
            for (char& c : *s)
                c = static_cast<char>(tag(ctx) == 0 ? std::tolower(static_cast<unsigned char>(c)) : std::toupper(static_cast<unsigned char>(c)));
        resultText(ctx, s);
    });
}

// LTRIM (tag 0), RTRIM (1), TRIM (2).
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        // The trim set defaults to a blank and is a set of single bytes: each byte of the text
        // found in it is removed from the trimmed end.
        auto set = argc > 1 ? text(argv[1]) : std::optional<std::string>(" ");
        if (!s || !set) {
            sqlite3_result_null(ctx);
            return;
        }
        // Tag 0 trims only the left, 1 only the right, 2 both: RTRIM('xxaxx', 'x') is 'xxa'. A
        // text trimmed away entirely gives NULL.
        std::size_t a = 0, b = s->size();
        if (tag(ctx) != 1)
            while (a < b && set->find((*s)[a]) != std::string::npos)
                ++a;
        if (tag(ctx) != 0)
            while (b > a && set->find((*s)[b - 1]) != std::string::npos)
                --b;
        resultText(ctx, s->substr(a, b - a));
    });
}

void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = number(ctx, argv[0]);
        if (!n) {
            sqlite3_result_null(ctx);
            return;
        }
        // Only the low byte of the code is kept: CHR(321) is byte 65, 'A'. A code outside 32 bits
        // raises ORA-01426.
        resultText(ctx, std::string(1, static_cast<char>(intArg(ctx, n->value()) & 0xFF)));
    });
}

void fnRawToHex(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]); // a RAW reads as its hexadecimal text
        // text() already gives upper-case hexadecimal for a blob; only a text is upper-cased here,
        // and a number keeps its digits.
        if (s && sqlite3_value_type(argv[0]) == SQLITE_TEXT)
            for (char& c : *s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        resultText(ctx, s);
    });
}

// RAW values live in the repository as upper-case hexadecimal text.
void fnHexToRaw(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto s = text(argv[0]);
        if (!s) {
            sqlite3_result_null(ctx);
            return;
        }
        // An odd count of digits gets a leading 0, so 'ABC' becomes '0ABC'; the result is
        // upper-case hexadecimal text, and any character that is no hexadecimal digit raises
        // ORA-01465.
        std::string hex = s->size() % 2 ? "0" + *s : *s;
        for (char& c : hex) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                sqlite3_result_error(ctx, "ORA-01465: invalid hex number", -1);
                return;
            }
        }
        resultText(ctx, hex);
    });
}

// LIKE, case-sensitive, with _ and % over characters and an optional escape.
// Matched without recursion: on a mismatch only the last % seen takes one
// more character (any earlier % could only do what it does), so the work is
// at most the product of the two lengths and usually linear. The subject is
// walked in place: the memory is that of the pattern.
bool likeMatch(std::string_view s, std::string_view p, std::optional<std::string_view> esc)
{
    // The pattern is first turned into items: a literal character, _ for one character, or % for
    // any run, with consecutive % merged into one.
    enum class Kind { Char, One, Any };
    struct Item {
        Kind kind;
        std::string_view text;
    };
    std::vector<Item> pattern;
    for (std::size_t j = 0; j < p.size();) {
        std::string_view pc = p.substr(j, charLength(p, j));
        j += pc.size();
        // The escape makes the next character literal; an escape that ends the pattern is read as
        // if it were no escape.
        if (esc && pc == *esc && j < p.size()) {
            pc = p.substr(j, charLength(p, j));
            j += pc.size();
            pattern.push_back({Kind::Char, pc});
        } else if (pc == "%") {
            if (pattern.empty() || pattern.back().kind != Kind::Any)
                pattern.push_back({Kind::Any, {}});
        } else if (pc == "_") {
            pattern.push_back({Kind::One, {}});
        } else {
            pattern.push_back({Kind::Char, pc});
        }
    }

    // i is the byte offset in the subject and j the pattern item; starJ and starI record the last
    // % and the subject offset where its match currently ends.
    std::size_t i = 0, j = 0;
    std::size_t starJ = std::string::npos, starI = 0;
    while (i < s.size()) {
        const std::size_t len = charLength(s, i);
        // Reaching a % records it and first lets it match nothing.
        if (j < pattern.size() && pattern[j].kind == Kind::Any) {
            starJ = j++;
            starI = i;
        } else if (j < pattern.size() && (pattern[j].kind == Kind::One || pattern[j].text == s.substr(i, len))) {
            i += len;
            ++j;
        } else if (starJ != std::string::npos) {
            // On a mismatch after a %, the % takes one more character and matching resumes after
            // it. When the next item is a literal, the subject jumps to that literal's next
            // occurrence, and none left means no match: 'xxab' with '%ab' jumps from offset 1 to
            // 2, where 'a' and 'b' match.
            j = starJ + 1;
            starI += charLength(s, starI);
            // The % can only end where the character after it comes next.
            if (j < pattern.size() && pattern[j].kind == Kind::Char) {
                starI = s.find(pattern[j].text, starI);
                if (starI == std::string_view::npos)
                    return false;
            }
            i = starI;
        } else {
            return false;
        }
    }
    // Trailing % items match the empty rest.
    while (j < pattern.size() && pattern[j].kind == Kind::Any)
        ++j;
    return j == pattern.size();
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        std::string storeS, storeP, storeEsc;
        auto s = textView(argv[0], storeS);
        auto p = textView(argv[1], storeP);
        // A NULL or empty escape argument means no escape.
        std::optional<std::string_view> esc = argc > 2 ? textView(argv[2], storeEsc) : std::nullopt;
        if (!s || !p) {
            sqlite3_result_null(ctx);
            return;
        }
        // 1 for a match and 0 otherwise; a NULL or empty subject or pattern gives NULL.
        sqlite3_result_int(ctx, likeMatch(*s, *p, esc) ? 1 : 0);
    });
}

void fnV1024(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto n = [&](int k) -> std::optional<double> {
            auto v = number(ctx, argv[k]);
            return v ? std::optional<double>(v->value()) : std::nullopt;
        };
        // value, precision and base are read as numbers, so a text that is none raises ORA-01722;
        // intArg is then called on the precision only to raise ORA-01426 past 32 bits.
        const std::optional<double> value = n(0), precision = n(3), base = n(4);
        if (precision)
            intArg(ctx, *precision);
        const std::string out = v1024(value, text(argv[1]), text(argv[2]), precision, base);
        // v1024 always returns at least one character, a blank for a zero value, and the result is
        // set as it is.
        sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    });
}

// ---- aggregates ------------------------------------------------------------

struct Spread {
    // Running statistics in Welford's form: n non-null rows, their mean, and m2, the sum of
    // squared distances from it. SQLite zero-fills the context on first use, which is the empty
    // state.
    std::int64_t n;
    double mean;
    double m2;
    // Set once a value fails to convert; later rows are skipped and the final call reports
    // ORA-01722.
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
        // Values 2 then 4: first mean 2 and m2 0, then delta 2, mean 3 and m2 2 * (4 - 3) = 2, so
        // VARIANCE is 2 / (2 - 1) = 2 and STDDEV its square root.
        const double delta = v - st->mean;
        st->mean += delta / static_cast<double>(st->n);
        st->m2 += delta * (v - st->mean);
    } catch (const Raised&) {
        // number() has also set the error on the context; the flag carries the failure to the
        // final call.
        st->failed = true;
    }
}

// STDDEV (tag 0) and VARIANCE (1): sample statistics, 0 for a single row.
void spreadFinal(sqlite3_context* ctx)
{
    // With size 0 SQLite allocates nothing, so a group where step never ran gives null here and
    // NULL as the result.
    auto* st = static_cast<Spread*>(sqlite3_aggregate_context(ctx, 0));
    if (st && st->failed) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return;
    }
    if (!st || st->n == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Sample statistics divide by n - 1; a single row gives 0, not NULL.
    const double variance = st->n == 1 ? 0.0 : st->m2 / static_cast<double>(st->n - 1);
    resultNumber(ctx, tag(ctx) == 0 ? std::sqrt(variance) : variance);
}

// SUM as Oracle's NUMBER adds: exact in 64-bit integers while the total
// fits, in doubles past that (where SQLite's own sum() stops with "integer
// overflow"). Also a window function: rows leave the frame through the
// inverse step.
struct Total {
    // rows counts non-null values, the inverse step taking them out again; integer holds the exact
    // total until an addition overflows, after which isReal stays set and real holds the total for
    // the rest of the group, even if it would fit again.
    std::int64_t rows;
    std::int64_t integer;
    double real;
    bool isReal;
};

void totalAdd(sqlite3_context* ctx, sqlite3_value* v, int sign)
{
    auto* st = static_cast<Total*>(sqlite3_aggregate_context(ctx, sizeof(Total)));
    if (!st)
        return;
    guarded(ctx, [&] {
        auto x = number(ctx, v);
        if (!x)
            return;
        st->rows += sign;
        std::int64_t sum = 0;
        // The compiler builtins report int64 overflow without overflowing: INT64_MAX + 1 fails
        // here, and the total continues as a double from about 9.22e18.
        if (!st->isReal && x->isInt
            && !(sign > 0 ? __builtin_add_overflow(st->integer, x->i, &sum) : __builtin_sub_overflow(st->integer, x->i, &sum))) {
            st->integer = sum;
            return;
        }
        if (!st->isReal) {
            st->isReal = true;
            st->real = static_cast<double>(st->integer);
        }
        // A row leaving the frame is subtracted in doubles once the total is real.
        st->real += sign * x->value();
    });
}

void totalStep(sqlite3_context* ctx, int, sqlite3_value** argv) { totalAdd(ctx, argv[0], 1); }
void totalInverse(sqlite3_context* ctx, int, sqlite3_value** argv) { totalAdd(ctx, argv[0], -1); }

// Serves both as final and as the window value function: no non-null row in the group or frame
// gives NULL, and an integer total stays exact.
void totalValue(sqlite3_context* ctx)
{
    const auto* st = static_cast<const Total*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || st->rows == 0)
        sqlite3_result_null(ctx);
    else if (!st->isReal)
        sqlite3_result_int64(ctx, st->integer);
    else
        resultNumber(ctx, st->real);
}

// Turns a tag enum into the int kept in the registry.
constexpr int tagOf(auto kind) { return static_cast<int>(kind); }

// The registry (OracleFunctions.h). Oracle functions written one to one are
// named with their argument counts; the emitter's own calls with their role.
constexpr EngineFunction kRegistry[] = {
    {.name = "ora_num", .nArg = 1, .deterministic = true, .scalar = fnNum,
     .oracle = "TO_NUMBER", .minArgs = 1, .maxArgs = 1, .result = FnType::Number, .args = FnArgs::Number, .role = Role::Number},
    {.name = "ora_div", .nArg = 2, .deterministic = false, .scalar = fnDiv, .role = Role::Divide},
    {.name = "ora_round", .nArg = -1, .deterministic = true, .scalar = fnRoundTrunc, .tag = tagOf(Cut::Round),
     .oracle = "ROUND", .minArgs = 1, .maxArgs = 2, .role = Role::Round, .form = Form::RoundTrunc},
    {.name = "ora_trunc", .nArg = -1, .deterministic = true, .scalar = fnRoundTrunc, .tag = tagOf(Cut::Trunc),
     .oracle = "TRUNC", .minArgs = 1, .maxArgs = 2, .role = Role::Trunc, .form = Form::RoundTrunc},
    {.name = "ora_sign", .nArg = 1, .deterministic = true, .scalar = fnUnary, .tag = tagOf(Unary::Sign),
     .oracle = "SIGN", .minArgs = 1, .maxArgs = 1, .result = FnType::Number},
    {.name = "ora_ceil", .nArg = 1, .deterministic = true, .scalar = fnUnary, .tag = tagOf(Unary::Ceil),
     .oracle = "CEIL", .minArgs = 1, .maxArgs = 1, .result = FnType::Number},
    {.name = "ora_floor", .nArg = 1, .deterministic = true, .scalar = fnUnary, .tag = tagOf(Unary::Floor),
     .oracle = "FLOOR", .minArgs = 1, .maxArgs = 1, .result = FnType::Number},
    {.name = "ora_abs", .nArg = 1, .deterministic = true, .scalar = fnUnary, .tag = tagOf(Unary::Abs),
     .oracle = "ABS", .minArgs = 1, .maxArgs = 1, .result = FnType::Number},
    {.name = "ora_sqrt", .nArg = 1, .deterministic = false, .scalar = fnUnary, .tag = tagOf(Unary::Sqrt),
     .oracle = "SQRT", .minArgs = 1, .maxArgs = 1, .result = FnType::Number},
    {.name = "ora_mod", .nArg = 2, .deterministic = true, .scalar = fnMod,
     .oracle = "MOD", .minArgs = 2, .maxArgs = 2, .result = FnType::Number},
    {.name = "ora_power", .nArg = 2, .deterministic = true, .scalar = fnPower,
     .oracle = "POWER", .minArgs = 2, .maxArgs = 2, .result = FnType::Number},
    {.name = "ora_ratio", .nArg = 2, .deterministic = true, .scalar = fnRatio, .oracle = kRatioOfTotal,
     .minArgs = 2, .maxArgs = 2, .role = Role::Ratio, .form = Form::RatioOfTotal},
    {.name = "ora_too_many_rows", .nArg = 0, .deterministic = false, .scalar = fnTooManyRows, .role = Role::TooManyRows},
    {.name = "ora_rownum_le", .nArg = 1, .deterministic = false, .scalar = fnRownumLimit, .tag = 0, .role = Role::RownumLe},
    {.name = "ora_rownum_lt", .nArg = 1, .deterministic = false, .scalar = fnRownumLimit, .tag = 1, .role = Role::RownumLt},
    {.name = "ora_rownum_eq", .nArg = 1, .deterministic = false, .scalar = fnRownumLimit, .tag = 2, .role = Role::RownumEq},
    {.name = "ora_to_char", .nArg = -1, .deterministic = false, .scalar = fnToChar, .oracle = "TO_CHAR", .minArgs = 1,
     .maxArgs = 2, .result = FnType::Text, .role = Role::NumberText, .form = Form::ToChar},
    {.name = "ora_to_char_date", .nArg = -1, .deterministic = false, .scalar = fnToCharDate, .role = Role::DateText},
    {.name = "ora_to_date", .nArg = -1, .deterministic = false, .scalar = fnToDate,
     .oracle = "TO_DATE", .minArgs = 1, .maxArgs = 2, .result = FnType::Date, .role = Role::Date},
    {.name = "ora_date_add", .nArg = -1, .deterministic = true, .scalar = fnDateAdd, .role = Role::DateAdd},
    {.name = "ora_trunc_date", .nArg = -1, .deterministic = true, .scalar = fnTruncDate, .role = Role::TruncDate},
    {.name = "ora_concat", .nArg = -1, .deterministic = true, .scalar = fnConcat, .role = Role::Concat},
    {.name = "ora_lpad", .nArg = -1, .deterministic = true, .scalar = fnPad, .tag = 0,
     .oracle = "LPAD", .minArgs = 2, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_rpad", .nArg = -1, .deterministic = true, .scalar = fnPad, .tag = 1,
     .oracle = "RPAD", .minArgs = 2, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_substr", .nArg = -1, .deterministic = true, .scalar = fnSubstr, .tag = 0,
     .oracle = "SUBSTR", .minArgs = 2, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_substrb", .nArg = -1, .deterministic = true, .scalar = fnSubstr, .tag = 1,
     .oracle = "SUBSTRB", .minArgs = 2, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_instr", .nArg = -1, .deterministic = true, .scalar = fnInstr, .tag = 0,
     .oracle = "INSTR", .minArgs = 2, .maxArgs = 4, .result = FnType::Number, .args = FnArgs::Text},
    {.name = "ora_instrb", .nArg = -1, .deterministic = true, .scalar = fnInstr, .tag = 1,
     .oracle = "INSTRB", .minArgs = 2, .maxArgs = 4, .result = FnType::Number, .args = FnArgs::Text},
    {.name = "ora_replace", .nArg = -1, .deterministic = true, .scalar = fnReplace,
     .oracle = "REPLACE", .minArgs = 2, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_translate", .nArg = 3, .deterministic = true, .scalar = fnTranslate,
     .oracle = "TRANSLATE", .minArgs = 3, .maxArgs = 3, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_length", .nArg = 1, .deterministic = true, .scalar = fnLength, .tag = 0,
     .oracle = "LENGTH", .minArgs = 1, .maxArgs = 1, .result = FnType::Number, .args = FnArgs::Text},
    {.name = "ora_lengthb", .nArg = 1, .deterministic = true, .scalar = fnLength, .tag = 1,
     .oracle = "LENGTHB", .minArgs = 1, .maxArgs = 1, .result = FnType::Number, .args = FnArgs::Text},
    {.name = "ora_lower", .nArg = 1, .deterministic = true, .scalar = fnCase, .tag = 0,
     .oracle = "LOWER", .minArgs = 1, .maxArgs = 1, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_upper", .nArg = 1, .deterministic = true, .scalar = fnCase, .tag = 1,
     .oracle = "UPPER", .minArgs = 1, .maxArgs = 1, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_ltrim", .nArg = -1, .deterministic = true, .scalar = fnTrim, .tag = 0,
     .oracle = "LTRIM", .minArgs = 1, .maxArgs = 2, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_rtrim", .nArg = -1, .deterministic = true, .scalar = fnTrim, .tag = 1,
     .oracle = "RTRIM", .minArgs = 1, .maxArgs = 2, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_trim", .nArg = 1, .deterministic = true, .scalar = fnTrim, .tag = 2,
     .oracle = "TRIM", .minArgs = 1, .maxArgs = 1, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_chr", .nArg = 1, .deterministic = true, .scalar = fnChr,
     .oracle = "CHR", .minArgs = 1, .maxArgs = 1, .result = FnType::Text},
    {.name = "ora_rawtohex", .nArg = 1, .deterministic = true, .scalar = fnRawToHex,
     .oracle = "RAWTOHEX", .minArgs = 1, .maxArgs = 1, .result = FnType::Text, .args = FnArgs::Text},
    {.name = "ora_hextoraw", .nArg = 1, .deterministic = true, .scalar = fnHexToRaw,
     .oracle = "HEXTORAW", .minArgs = 1, .maxArgs = 1, .result = FnType::Raw, .args = FnArgs::Text},
    {.name = "ora_like", .nArg = -1, .deterministic = true, .scalar = fnLike, .role = Role::Like},
    {.name = "ora_v1024", .nArg = 5, .deterministic = true, .scalar = fnV1024,
     .oracle = "STATSPACK.V1024", .minArgs = 5, .maxArgs = 5, .result = FnType::Text},
    {.name = "ora_sum", .nArg = 1, .deterministic = true, .step = totalStep, .final = totalValue, .value = totalValue,
     .inverse = totalInverse, .oracle = "SUM", .minArgs = 1, .maxArgs = 1, .args = FnArgs::Number, .role = Role::Sum, .form = Form::Aggregate},
    {.name = "ora_stddev", .nArg = 1, .deterministic = true, .step = spreadStep, .final = spreadFinal, .tag = 0,
     .oracle = "STDDEV", .minArgs = 1, .maxArgs = 1, .args = FnArgs::Number, .role = Role::Stddev, .form = Form::Aggregate},
    {.name = "ora_variance", .nArg = 1, .deterministic = true, .step = spreadStep, .final = spreadFinal, .tag = 1,
     .oracle = "VARIANCE", .minArgs = 1, .maxArgs = 1, .args = FnArgs::Number, .role = Role::Variance, .form = Form::Aggregate},
    // Written with SQLite's own functions: nothing to register.
    {.oracle = "AVG", .minArgs = 1, .maxArgs = 1, .args = FnArgs::Number, .form = Form::Aggregate, .sqlite = "avg"},
    {.oracle = "COUNT", .minArgs = 0, .maxArgs = 1, .form = Form::Aggregate, .sqlite = "count"},
    {.oracle = "MAX", .minArgs = 1, .maxArgs = 1, .result = FnType::OfArgument, .form = Form::Aggregate, .sqlite = "max"},
    {.oracle = "MIN", .minArgs = 1, .maxArgs = 1, .result = FnType::OfArgument, .form = Form::Aggregate, .sqlite = "min"},
    {.oracle = "RANK", .form = Form::Ranking, .sqlite = "rank"},
    {.oracle = "DENSE_RANK", .form = Form::Ranking, .sqlite = "dense_rank"},
    {.oracle = "ROW_NUMBER", .form = Form::Ranking, .sqlite = "row_number"},
    {.oracle = "LAG", .minArgs = 1, .maxArgs = 3, .form = Form::Shift, .sqlite = "lag"},
    {.oracle = "LEAD", .minArgs = 1, .maxArgs = 3, .form = Form::Shift, .sqlite = "lead"},
    {.oracle = "FIRST_VALUE", .minArgs = 1, .maxArgs = 1, .form = Form::Shift, .sqlite = "first_value"},
    {.oracle = "LAST_VALUE", .minArgs = 1, .maxArgs = 1, .form = Form::Shift, .sqlite = "last_value"},
    {.oracle = "RATIO_TO_REPORT", .minArgs = 1, .maxArgs = 1, .form = Form::RatioToReport},
    {.oracle = "DECODE", .minArgs = 3, .maxArgs = 255, .form = Form::Decode},
    {.oracle = "NVL", .minArgs = 2, .maxArgs = 2, .form = Form::Nvl, .sqlite = "coalesce"},
    {.oracle = "NVL2", .minArgs = 3, .maxArgs = 3, .form = Form::Nvl2},
    {.oracle = "COALESCE", .minArgs = 1, .maxArgs = 64, .form = Form::Coalesce, .sqlite = "coalesce"},
    {.oracle = "GREATEST", .minArgs = 1, .maxArgs = 64, .form = Form::Extreme, .sqlite = "max"},
    {.oracle = "LEAST", .minArgs = 1, .maxArgs = 64, .form = Form::Extreme, .sqlite = "min"},
};

// The entry of each role, found once; a role without exactly one entry,
// or an entry that is neither a scalar, an aggregate nor a window function,
// is a registry fault that stops the first translation or registration.
struct Roles {
    // The engine name per role, views into the registry's static names, indexed by the Role value.
    std::array<std::string_view, kRoles> names{};

    Roles()
    {
        for (const EngineFunction& f : kRegistry) {
            // An entry with no engine name must name an Oracle function, have a form other than
            // Call, and carry no handlers and no role.
            if (f.name.empty()) {
                // SQLite's own: an Oracle function, a form of the emitter's,
                // no implementation and no role.
                if (f.oracle.empty() || f.form == Form::Call || f.scalar || f.step || f.role != Role::None)
                    throw OraError(0, "malformed function registration: " + std::string(f.oracle));
                continue;
            }
            const bool aggregate = f.step && f.final && !f.scalar;
            // A scalar has no step or final; an aggregate has step and final, and value and
            // inverse either both, making a window function, or neither.
            const bool shapeOk = (f.scalar && !f.step && !f.final) || (aggregate && !f.value == !f.inverse);
            if (!shapeOk)
                throw OraError(0, "malformed function registration: " + std::string(f.name));
            if (f.role == Role::None)
                continue;
            std::string_view& slot = names[static_cast<std::size_t>(f.role)];
            if (!slot.empty())
                throw OraError(0, "two functions registered for one role: " + std::string(slot) + ", " + std::string(f.name));
            slot = f.name;
        }
        // Every role index from 1 up to kRoles - 1 needs an entry; index 0 is not checked.
        for (int r = 1; r < kRoles; ++r)
            if (names[static_cast<std::size_t>(r)].empty())
                throw OraError(0, "no function registered for role " + std::to_string(r));
    }
};

const Roles& roles()
{
    // Built on the first call and kept; if the constructor throws, the next call builds it again
    // and throws again.
    static const Roles r;
    return r;
}

} // namespace

// The whole registry, SQLite's own functions included.
std::span<const EngineFunction> engineFunctions()
{
    return kRegistry;
}

const EngineFunction* oracleFunction(std::string_view oracleName)
{
    // Looked up for every function of every statement, and by the passes
    // for each aggregate they look for: by a map built once.
    static const std::unordered_map<std::string_view, const EngineFunction*> byName = [] {
        std::unordered_map<std::string_view, const EngineFunction*> out;
        // Keys are the Oracle names as the registry writes them, upper-case, so the lookup is
        // exact and case-sensitive; a name listed twice throws when the map is first built.
        for (const EngineFunction& f : kRegistry)
            if (!f.oracle.empty() && !out.emplace(f.oracle, &f).second)
                throw OraError(0, "two functions registered for " + std::string(f.oracle));
        return out;
    }();
    const auto it = byName.find(oracleName);
    return it == byName.end() ? nullptr : it->second;
}

std::string_view engineName(Role role)
{
    // The role must be below kRoles; roles() validates the registry on first use.
    return roles().names[static_cast<std::size_t>(role)];
}

void registerFunctions(sqlite3* db)
{
    // Validating first means a faulty registry stops before any function reaches the database.
    roles();
    for (const EngineFunction& f : kRegistry) {
        if (f.name.empty())
            continue;
        const std::string name(f.name);
        // SQLITE_DETERMINISTIC lets SQLite reuse the result of a call whose arguments are
        // constant; entries marked false are evaluated at each use.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The tag travels as the user-data pointer and comes back through tag().
        void* tag = reinterpret_cast<void*>(static_cast<std::intptr_t>(f.tag));
        // An entry with a value function is registered as a window function with its four
        // callbacks; the rest pass their scalar, or step and final, with the unused ones null.
        const int rc = f.value ? sqlite3_create_window_function(db, name.c_str(), f.nArg, flags, tag, f.step, f.final,
                                                                 f.value, f.inverse, nullptr)
                               : sqlite3_create_function_v2(db, name.c_str(), f.nArg, flags, tag, f.scalar, f.step,
                                                            f.final, nullptr);
        // A failure throws with SQLite's message; functions registered before it stay registered.
        if (rc != SQLITE_OK)
            throw OraError(0, "cannot register " + name + ": " + sqlite3_errmsg(db));
    }
}

} // namespace oradb::xlate
