#include "clsSQLShaping.h"

#include <stdexcept>

#include "session/ErrorBox.h"

namespace {

constexpr const char* kCrLf = "\r\n";

void failure(const char* member)
{
    showErrorBox("clsSQLShaping", member);
}

// Replaces `from` by `to` until the text no longer changes.
void collapse(std::string& s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at))
        s.replace(at, from.size(), to);
}

// The last character of a UTF-8 text.
std::string lastCharacter(const std::string& s)
{
    std::size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80)
        --i;
    return i > 0 ? s.substr(i - 1) : std::string();
}

} // namespace

bool clsSQLShaping::Initialize(const GridView& grid)
{
    try {
        m_joined.clear();
        m_pieces.clear();
        m_lines.clear();
        m_shpRownum = 0;
        m_shaped.clear();
        m_byteLength = grid.byteLength;
        for (int c = 0; c < 4; ++c)
            m_colName[c] = grid.header(c + 1);
        if (grid.rows() < 2)
            throw std::out_of_range("no data row");
        for (int c = 0; c < 3; ++c)
            m_colValue[c] = grid.cell(1, c + 1);
        for (int r = 1; r < grid.rows(); ++r)
            m_pieces.push_back(grid.cell(r, 4));
        return true;
    } catch (...) {
        failure("Initialize");
        return false;
    }
}

bool clsSQLShaping::ExecShaping()
{
    try {
        if (!InputSqlJoin() || !ShapingMain() || !MakeOutBuffer()) {
            failure("ExecShaping");
            return false;
        }
        return true;
    } catch (...) {
        failure("ExecShaping");
        return false;
    }
}

const std::string& clsSQLShaping::shp_sql_text(int i) const { return m_lines.at(static_cast<std::size_t>(i)); }

// Joins the pieces: a piece that is not the last, is shorter than 64 bytes
// and ends in a single-byte character was cut at a blank that the stored
// text lost, so one blank goes between it and the next piece; the others
// join directly. Then the outer blanks go and every run of blanks becomes one.
bool clsSQLShaping::InputSqlJoin()
{
    try {
        const std::size_t n = m_pieces.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::string piece = m_pieces[i];
            if (i + 1 < n && m_byteLength(piece) < 64 && m_byteLength(lastCharacter(piece)) == 1)
                piece.append(static_cast<std::size_t>(64 - m_byteLength(piece)), ' ');
            m_joined += piece;
        }
        const std::size_t first = m_joined.find_first_not_of(' ');
        m_joined = first == std::string::npos ? std::string() : m_joined.substr(first, m_joined.find_last_not_of(' ') - first + 1);
        collapse(m_joined, "  ", " ");
        return true;
    } catch (...) {
        failure("InputSqlJoin");
        return false;
    }
}

// The text's own lines, without blank lines. Its first line break becomes a
// blank rather than nothing, so that the words on either side of it stay
// apart, and no line starts with a blank.
bool clsSQLShaping::ShapingMain()
{
    try {
        std::string s = m_joined;
        if (const std::size_t at = s.find(kCrLf); at != std::string::npos)
            s.replace(at, 2, 1, ' ');
        collapse(s, "  ", " ");
        collapse(s, "\r\n ", kCrLf);
        collapse(s, "\r\n\r\n", kCrLf);
        if (!s.empty() && s.front() == ' ')
            s.erase(0, 1);
        m_shaped = s + kCrLf;
        return true;
    } catch (...) {
        failure("ShapingMain");
        return false;
    }
}

bool clsSQLShaping::MakeOutBuffer()
{
    try {
        m_lines.clear();
        std::size_t from = 0;
        for (std::size_t at = m_shaped.find(kCrLf); at != std::string::npos; at = m_shaped.find(kCrLf, from)) {
            m_lines.push_back(m_shaped.substr(from, at - from));
            from = at + 2;
        }
        m_lines.push_back(m_shaped.substr(from));
        m_shpRownum = static_cast<int>(m_lines.size()) - 1;
        return true;
    } catch (...) {
        failure("MakeOutBuffer");
        return false;
    }
}
