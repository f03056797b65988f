/*
 * Builds the SQL text and getter names of a single-row section from its metric table. selectList
 * and selectFrom write a row's cells as "select expr AS FIELD, ... <from>". MetricStatements first
 * expands the table into one row per form, or one row per cell when the row has no getter of its
 * own. It then asks the caller's text function for each row's statement and keeps getter, text and
 * column fields in parallel vectors that each Statement is built from.
 */
#include "MetricTable.h"

#include <stdexcept>

namespace section {

std::vector<std::string_view> namesOf(std::string_view blankSeparated)
{
    std::vector<std::string_view> out;
    while (!blankSeparated.empty()) {
        // Splits at each blank: "10 9" gives "10", then "9" with npos, which empties the rest and
        // ends the loop.
        const std::size_t end = blankSeparated.find(' ');
        out.push_back(blankSeparated.substr(0, end));
        blankSeparated = end == std::string_view::npos ? std::string_view() : blankSeparated.substr(end + 1);
    }
    return out;
}

std::string selectList(const Metric& m)
{
    std::string out;
    for (const Cell& c : m.cells) {
        if (c.field.empty())
            continue;
        if (c.per != Per::None)
            throw std::logic_error("a rate cell's expression is its class's: " + std::string(c.field));
        if (!out.empty())
            out += ", ";
        out.append(c.sql).append(" AS ").append(c.field);
    }
    // The closing blank lets selectFrom append the FROM text directly.
    out += ' ';
    return out;
}

std::string selectFrom(const Metric& m, std::string_view from)
{
    std::string out = "select " + selectList(m);
    out.append(from);
    return out;
}

std::vector<std::string> gettersOf(const Metric& m)
{
    if (!m.member.empty())
        return {std::string(m.member)};
    std::vector<std::string> out;
    for (const Cell& c : m.cells)
        if (!c.field.empty())
            out.push_back("get" + std::string(c.field));
    return out;
}

MetricStatements::MetricStatements(std::span<const Metric> table,
                                   const std::function<std::string(const Metric&)>& text)
{
    // One row per statement: the row itself (once per form), or a row of
    // one cell.
    std::vector<Metric> rows;
    for (const Metric& m : table) {
        if (!m.member.empty()) {
            // With no tags the row stays one row with an empty form; with "10 9" it becomes two
            // copies, forms "10" then "9".
            if (m.formTags.empty())
                rows.push_back(m);
            for (std::string_view tag : namesOf(m.formTags)) {
                Metric one = m;
                one.form = tag;
                rows.push_back(one);
            }
            continue;
        }
        for (const Cell& c : m.cells) {
            if (c.field.empty())
                continue;
            Metric one = m;
            // The copy keeps only this cell, in slot 0, and reads the cell's inputs instead of the
            // row's when it names any.
            one.cells = {};
            one.cells[0] = c;
            if (!c.inputs.names.empty())
                one.source = c.inputs;
            rows.push_back(one);
        }
    }
    // Reserving for every row keeps these vectors from reallocating while later Statements are
    // built from their back elements.
    m_members.reserve(rows.size());
    m_texts.reserve(rows.size());
    m_columns.reserve(rows.size());
    m_statements.reserve(rows.size());
    for (const Metric& m : rows) {
        m_members.push_back(gettersOf(m).front());
        // A getter may repeat only under another form.
        for (const Statement& s : m_statements)
            if (s.member == m_members.back() && s.form == m.form)
                throw std::logic_error("a getter named twice: " + m_members.back());
        try {
            m_texts.push_back(text(m));
        } catch (const std::logic_error& e) {
            // Prefixes the getter's name so a failure at startup points to its row.
            throw std::logic_error(m_members.back() + ": " + e.what());
        }
        if (m_texts.back().empty())
            throw std::logic_error("an empty statement for " + m_members.back());
        std::vector<std::string_view>& columns = m_columns.emplace_back();
        for (const Cell& c : m.cells)
            if (!c.field.empty())
                columns.push_back(c.field);
        m_statements.push_back(
            Statement{m_members.back(), m_texts.back(), m.fetch, m_columns.back(), m.restartTest, m.form});
    }
}

} // namespace section
