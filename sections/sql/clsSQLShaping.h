#pragma once

#include <functional>
#include <string>
#include <vector>

// Turns a statement's stored text pieces, as the statement-text grid shows
// them, into readable lines, and keeps the pieces so that the piece view can
// be drawn again without the database. The main window holds one for its
// life; each Initialize refills it from the grid.
class clsSQLShaping {
public:
    // The statement-text grid as the shaper reads it: its row count (header
    // included), its header cells, its cells, and the byte length of a text in
    // the Japanese code page (a piece is stored in at most 64 such bytes).
    struct GridView {
        std::function<int()> rows;
        std::function<std::string(int col)> header;
        std::function<std::string(int row, int col)> cell;
        std::function<int(const std::string&)> byteLength;
    };

    // Reads the headers of columns 1 to 4, row 1's key, START_ID and END_ID,
    // and the pieces of column 4. A grid without a data row fails.
    bool Initialize(const GridView& grid);
    // Joins the pieces, reshapes the text and splits it into lines.
    bool ExecShaping();

    int org_rownum() const { return static_cast<int>(m_pieces.size()); }
    const std::string& org_sql_text(int i) const { return m_pieces.at(static_cast<std::size_t>(i)); }
    int shp_rownum() const { return m_shpRownum; }
    const std::string& shp_sql_text(int i) const;

    const std::string& Col1Name() const { return m_colName[0]; }
    const std::string& Col2Name() const { return m_colName[1]; }
    const std::string& Col3Name() const { return m_colName[2]; }
    const std::string& Col4Name() const { return m_colName[3]; }
    const std::string& Col1Value() const { return m_colValue[0]; }
    const std::string& Col2Value() const { return m_colValue[1]; }
    const std::string& Col3Value() const { return m_colValue[2]; }

    // The joined and the shaped text, as the steps leave them.
    const std::string& joinedText() const { return m_joined; }
    const std::string& shapedText() const { return m_shaped; }

private:
    bool InputSqlJoin();
    bool ShapingMain();
    bool MakeOutBuffer();

    std::string m_joined;
    std::vector<std::string> m_pieces;
    std::vector<std::string> m_lines; // one more than shown: the last is always empty
    int m_shpRownum = 0;
    std::string m_colName[4];
    std::string m_colValue[3];
    std::string m_shaped;
    std::function<int(const std::string&)> m_byteLength;
};
