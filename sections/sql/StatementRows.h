#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oradb/OraDatabase.h"

class clsSnapId;

namespace section {

// The data classes behind the statement views of the "SQL ordered by"
// sections (its text, its plans): one statement of the selected interval,
// named by its key in B5, read into rows of text fields. The text keyed by
// OLD_HASH_VALUE serves Oracle 11 and 10, the one keyed by HASH_VALUE Oracle
// 9. A pair across a restart runs nothing and keeps one empty row; so does a
// statement that returns no row. Binds B1 to B5 (NUMBER). Every member that
// can fail shows "(class){member} Error" and returns false; a failing getter
// first removes the binds.
class StatementRows {
public:
    StatementRows(const StatementRows&) = delete;
    StatementRows& operator=(const StatementRows&) = delete;
    virtual ~StatementRows() = default;

    void Initialize(std::shared_ptr<oradb::OraDatabase> database, const clsSnapId& snapId, const std::string& version);
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& b5);
    bool unsetBAIND_VALUE();
    // Binds pair `pair` of the interval list and the statement's key, runs
    // the getter and unbinds, in one read transaction ended checked before
    // the rows are shown (ReadScope::end): a read whose rows cannot be
    // trusted fails through the getter's box. False after any failure.
    bool readPair(int pair, const std::string& key);
    int rownum() const { return static_cast<int>(m_rows.size()); }
    // Field f of row r: "" for a "DB RESTART" pair, else the stored text.
    std::string value(int row, int pair, int field) const;

    const std::string& oldHashSql() const { return m_oldHashSql; }
    const std::string& hashSql() const { return m_hashSql; }

protected:
    StatementRows(std::string_view className, std::string_view getter, std::string oldHashSql, std::string hashSql,
                  std::vector<std::string> fields);
    // The getter: appends the statement's rows for pair `pair`.
    bool fetchRows(int pair);

private:
    void failure(std::string_view member) const;

    std::string m_class, m_getter, m_oldHashSql, m_hashSql;
    std::vector<std::string> m_fields;
    std::shared_ptr<oradb::OraDatabase> m_database;
    const clsSnapId* m_snapId = nullptr;
    std::string m_version;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace section
