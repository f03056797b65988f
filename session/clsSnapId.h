#pragma once

#include <memory>
#include <string>
#include <vector>

namespace oradb { class OraDatabase; }

// The snapshots of one instance as intervals: pair i is snapshot i (START_*)
// and snapshot i + 1 (END_*) of the fetched order. Qt-free; every section's
// data class reads it.
class clsSnapId {
public:
    void Initialize(std::shared_ptr<oradb::OraDatabase> database);
    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber,
                        const std::string& startSnapId, const std::string& endSnapId);
    bool unsetBAIND_VALUE();
    bool getSTART_END_SNAP_ID(bool useRange);
    int rownum() const;

    // Pair properties; an index outside 0 .. rownum() - 1 throws std::out_of_range.
    const std::string& REPORT_STATUS(int i) const;
    const std::string& START_DBID(int i) const;
    const std::string& START_INSTANCE_NUMBER(int i) const;
    const std::string& START_SNAP_ID(int i) const;
    const std::string& START_SNAP_TIME(int i) const;
    const std::string& START_STARTUP_TIME(int i) const;
    const std::string& START_SNAP_LEVEL(int i) const;
    const std::string& END_DBID(int i) const;
    const std::string& END_INSTANCE_NUMBER(int i) const;
    const std::string& END_SNAP_ID(int i) const;
    const std::string& END_SNAP_TIME(int i) const;
    const std::string& END_STARTUP_TIME(int i) const;
    const std::string& END_SNAP_LEVEL(int i) const;

    struct SnapIdRow {
        std::string DBID, INSTANCE_NUMBER, SNAP_ID, SNAP_TIME, SNAP_LEVEL, STARTUP_TIME;
    };
    struct SnapPairRow {
        std::string REPORT_STATUS;
        SnapIdRow start, end;
    };

    // For tests and fixtures: a list built from given pairs, no database needed.
    void setPairsForTest(std::vector<SnapPairRow> pairs) { m_testPairs = std::move(pairs); }

private:
    enum class Status : unsigned char { Ok, SnapLevelNg, DbRestart };

    bool getSNAP_ID(bool useRange);
    void checkIndex(int i) const;
    const SnapIdRow& start(int i) const;
    const SnapIdRow& end(int i) const;

    std::shared_ptr<oradb::OraDatabase> m_database;
    // Pair i is snapshots i and i + 1 of this list: the pairs are not copied
    // out of it (a million snapshots would be held three times), only their
    // status is kept, one byte each.
    std::vector<SnapIdRow> m_snaps;
    std::vector<Status> m_status;
    std::vector<SnapPairRow> m_testPairs;
};
