#include "EmitConversions.h"

namespace oradb::xlate {

VType typeOf(FnType t)
{
    switch (t) {
    case FnType::Number: return VType::Number;
    case FnType::Text: return VType::Text;
    case FnType::Date: return VType::Date;
    case FnType::Raw: return VType::Raw;
    case FnType::OfArgument: return VType::Unknown;
    }
    return VType::Unknown;
}

VType resultType(const EngineFunction& f, std::span<const Operand> args)
{
    const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : Operand{}; };
    switch (f.form) {
    case Form::Aggregate:
        if (f.args == FnArgs::Number)
            return VType::Number;
        return f.result == FnType::OfArgument ? arg(0).type : typeOf(f.result);
    case Form::Ranking:
    case Form::RatioToReport:
    case Form::RatioOfTotal:
        return VType::Number;
    case Form::Shift:
    case Form::Extreme:
        return arg(0).type;
    case Form::Decode:
        // The first result's; text when that is the NULL literal.
        return arg(2).isNull ? VType::Text : arg(2).type;
    case Form::Nvl:
        return arg(0).isNull ? arg(1).type : arg(0).type;
    case Form::Nvl2:
        return arg(1).isNull ? arg(2).type : arg(1).type;
    case Form::Coalesce:
        // The first argument's whose type is known.
        for (const Operand& a : args)
            if (a.type != VType::Unknown)
                return a.type;
        return VType::Unknown;
    case Form::ToChar:
        return VType::Text;
    case Form::RoundTrunc:
        // TRUNC of a DATE is a DATE; anything else is read as a number.
        return arg(0).type == VType::Date ? VType::Date : VType::Number;
    case Form::Call:
        return typeOf(f.result);
    }
    return VType::Unknown;
}

Harmony harmonyOf(const Operand& a, const Operand& b)
{
    const auto numberSide = [](const Operand& x) { return x.type == VType::Number; };
    const auto convertible = [](const Operand& x) { return x.type == VType::Text || x.isBind; };
    if (numberSide(a) && convertible(b))
        return Harmony::RightNumber;
    if (numberSide(b) && convertible(a))
        return Harmony::LeftNumber;
    if (a.type == VType::Date && b.type == VType::Text)
        return Harmony::RightDate;
    if (b.type == VType::Date && a.type == VType::Text)
        return Harmony::LeftDate;
    return Harmony::None;
}

std::string call(Role role)
{
    std::string out(engineName(role));
    out += '(';
    return out;
}

std::string quote(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string literal(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// SQLite builds a temporary b-tree of the values on every run of the
// statement for any list it cannot test in place: for the short lists of our
// statements (a few event or parameter names) that costs more than the rest
// of a one-interval statement. A column tested against two to five values is
// written as the comparisons the list stands for, which SQLite documents as
// the list's meaning: "a IN (x, y)" is "a = +x OR a = +y" (the values take no
// affinity); NOT IN is the negation, "a <> +x AND a <> +y", with the same
// answer where a value or the column is NULL. Only a column is written more
// than once: any other expression stays a list, evaluated once (the typing
// pass decides, Annotations::shortLists).
std::string inList(const std::string& a, bool comparisons, const std::vector<std::string>& values, bool negated)
{
    if (!comparisons) {
        std::string list;
        for (const std::string& v : values)
            list += (list.empty() ? "" : ", ") + v;
        return "(" + a + (negated ? " NOT IN (" : " IN (") + list + "))";
    }
    std::string out;
    for (const std::string& v : values)
        out += (out.empty() ? "" : negated ? " AND " : " OR ") + ("(" + a + (negated ? " <> +" : " = +") + v + ")");
    return "(" + out + ")";
}

} // namespace oradb::xlate
