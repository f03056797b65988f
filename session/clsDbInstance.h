#pragma once

#include <memory>
#include <string>
#include <vector>

namespace oradb { class OraDatabase; }

// The database instances STATSPACK has recorded, one row per distinct
// (DBID, DB_NAME, VERSION, INSTANCE_NUMBER, INSTANCE_NAME, HOST_NAME, PARALLEL).
// Qt-free.
class clsDbInstance {
public:
    void Initialize(std::shared_ptr<oradb::OraDatabase> database);
    // Runs the query and appends its rows; shows its own error box on failure.
    bool getDB_INSTANCE();
    // The last getDB_INSTANCE failed because another program held the file
    // (ORA-00054, its busy refusal): the same query can succeed once that
    // program is done.
    bool refusedBusy() const { return m_refusedBusy; }
    int rownum() const;

    // Row properties; an index outside 0 .. rownum() - 1 throws std::out_of_range.
    const std::string& dbid(int i) const;
    const std::string& DB_NAME(int i) const;
    const std::string& VERSION(int i) const;
    const std::string& INSTANCE_NUMBER(int i) const;
    const std::string& INSTANCE_NAME(int i) const;
    const std::string& HOST_NAME(int i) const;
    const std::string& PARALLEL(int i) const;

    struct DbInstanceRow {
        std::string DBID, DB_NAME, VERSION, INSTANCE_NUMBER, INSTANCE_NAME, HOST_NAME, PARALLEL;
    };

    static const char* const kSql;

private:
    const DbInstanceRow& row(int i) const;

    // The connection belongs to gOraDatabase alone: closing it logs off
    // whatever lists still hold.
    std::weak_ptr<oradb::OraDatabase> m_database;
    std::vector<DbInstanceRow> m_rows;
    bool m_refusedBusy = false;
};
