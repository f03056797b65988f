#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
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
    // The last getSTART_END_SNAP_ID failed because another program held the
    // file (ORA-00054, its busy refusal): the same load can succeed once that
    // program is done.
    bool refusedBusy() const { return m_refusedBusy; }
    int rownum() const;

    // Pair properties; an index outside 0 .. rownum() - 1 throws std::out_of_range.
    const std::string& REPORT_STATUS(int i) const;
    std::string START_DBID(int i) const;
    std::string START_INSTANCE_NUMBER(int i) const;
    std::string START_SNAP_ID(int i) const;
    std::string START_SNAP_TIME(int i) const;
    std::string START_STARTUP_TIME(int i) const;
    std::string START_SNAP_LEVEL(int i) const;
    std::string END_DBID(int i) const;
    std::string END_INSTANCE_NUMBER(int i) const;
    std::string END_SNAP_ID(int i) const;
    std::string END_SNAP_TIME(int i) const;
    std::string END_STARTUP_TIME(int i) const;
    std::string END_SNAP_LEVEL(int i) const;

    struct SnapIdRow {
        std::string DBID, INSTANCE_NUMBER, SNAP_ID, SNAP_TIME, SNAP_LEVEL, STARTUP_TIME;
    };
    struct SnapPairRow {
        std::string REPORT_STATUS;
        SnapIdRow start, end;
    };

    enum class Column : unsigned char { DBID, INSTANCE_NUMBER, SNAP_ID, SNAP_TIME, SNAP_LEVEL, STARTUP_TIME };

    // The loaded pairs. Never changed once another holder shares it (a
    // reload builds a new one), so that a holder such as the range keeps
    // reading the list it was given without copying it.
    class Pairs {
    public:
        int count() const;
        // A value of the start or end snapshot of pair i; throws
        // std::out_of_range for an index naming no pair.
        std::string value(int i, bool end, Column column) const;
        const std::string& status(int i) const;

    private:
        friend class clsSnapId;
        enum class Status : unsigned char { Ok, SnapLevelNg, DbRestart };
        // A snapshot's six texts as places in one buffer, where each text
        // stands behind its length (two bytes). A text equal to the previous
        // snapshot's (DBID and INSTANCE_NUMBER always, the level and start-up
        // time mostly) is not stored again: a million snapshots hold little
        // more than their ids and times. A deque: a long list grows without
        // being copied.
        using Snap = std::array<std::uint32_t, 6>;

        void checkIndex(int i) const;
        std::string_view text(const Snap& snap, Column column) const;
        void add(const std::array<std::string_view, 6>& values);
        void addStatuses();

        std::string m_texts;
        std::deque<Snap> m_snaps;
        std::vector<Status> m_status; // pair i: snapshots i and i + 1
        std::vector<SnapPairRow> m_testPairs;
    };
    // The pairs as loaded, for a holder that keeps them past a reload.
    std::shared_ptr<const Pairs> pairs() const { return m_pairs; }

    // For tests and fixtures: a list built from given pairs, no database needed.
    void setPairsForTest(std::vector<SnapPairRow> pairs);

private:
    bool getSNAP_ID(bool useRange);
    Pairs& editablePairs();

    // The connection belongs to gOraDatabase alone: closing it logs off
    // whatever lists still hold.
    std::weak_ptr<oradb::OraDatabase> m_database;
    std::shared_ptr<Pairs> m_pairs = std::make_shared<Pairs>();
    bool m_refusedBusy = false;
};
