#include "SqlText.h"

#include <algorithm>
#include <stdexcept>

namespace section {

std::string sqlLines(std::string_view lines)
{
    if (lines.empty() || lines.back() != '\n')
        throw std::logic_error("a statement literal must end with a line break");
    std::string out(lines);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

std::string sqlJoin(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (std::string_view p : parts)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts)
        out += p;
    return out;
}

std::string keyedLines(std::string_view lines, std::size_t indent, std::size_t drop, std::string_view closing)
{
    if (lines.empty() || lines.back() != '\n')
        throw std::logic_error("a statement literal must end with a line break");
    const auto count = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    if (drop >= count)
        throw std::logic_error("nothing left to wrap");
    std::string out = "select * from ( ";
    std::size_t start = 0;
    for (std::size_t k = 0; k < count - drop; ++k) {
        const std::size_t end = lines.find('\n', start);
        out.append(indent, ' ');
        out.append(lines, start, end - start);
        out += ' ';
        start = end + 1;
    }
    out += closing;
    out += ' ';
    return out;
}

RowSetSql rowSetSql(std::string_view select, std::string_view orderBy, std::string_view keyCondition)
{
    return {orderBy.empty() ? std::string(select) : sqlJoin({select, orderBy, " "}),
            sqlJoin({"select * from ( ", select, ") Z where ", keyCondition, " "})};
}

SqlBuilder& SqlBuilder::operator<<(std::string_view fragment)
{
    m_text += fragment;
    m_text += ' ';
    return *this;
}

SqlBuilder& SqlBuilder::list(std::span<const std::string> items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_text += items[i];
        m_text += i + 1 < items.size() ? ", " : " ";
    }
    return *this;
}

std::string SqlBuilder::str() && { return std::move(m_text); }

std::string pairJoinLines(std::string_view table, const PairJoinLayout& layout)
{
    struct Condition {
        std::string_view left, right;
    };
    static constexpr Condition kConditions[] = {
        {"b.snap_id", ":B3"},         {"e.snap_id", ":B4"},         {"b.dbid", ":B1"},
        {"e.dbid", ":B1"},            {"b.dbid", "e.dbid"},         {"b.instance_number", ":B2"},
        {"e.instance_number", ":B2"}, {"b.instance_number", "e.instance_number"},
    };
    std::string out = sqlJoin({layout.from, table, " b, ", table, " e\n"});
    for (const Condition& c : kConditions) {
        const std::size_t start = out.size();
        out += &c == kConditions ? std::string_view("where ") : layout.andLead;
        out += c.left;
        const std::size_t width = out.size() - start;
        out.append(layout.column > width ? layout.column - width : 1, ' ');
        out += "= ";
        out += c.right;
        out += '\n';
    }
    return out;
}

std::string sqlLinesAt(std::string_view before, std::string_view snapshot, std::string_view after)
{
    return sqlLines(sqlJoin({before, snapshot, after}));
}

std::string beginEndSql(std::string_view selectList, const SnapshotText& side, std::string_view begin,
                        std::string_view end)
{
    return sqlJoin({"select ", selectList, "from ( ", side(kBeginSnapshot), ") ", begin, ", ( ", side(kEndSnapshot), ") ", end,
                    " where ", begin, ".DBID = ", end, ".DBID and   ", begin, ".INSTANCE_NUMBER = ", end,
                    ".INSTANCE_NUMBER "});
}

} // namespace section
