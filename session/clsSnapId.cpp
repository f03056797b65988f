#include "clsSnapId.h"

#include <stdexcept>

#include "platform/oradb/OraDatabase.h"
#include "ErrorBox.h"

namespace {

// After each "and" stand three blanks; the texts end with one blank.
constexpr const char* kAllSnapshotsSql =
    "select st.DBID, st.INSTANCE_NUMBER, TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS SNAP_TIME, "
    "st.SNAP_ID, st.SNAP_LEVEL, TO_CHAR(st.STARTUP_TIME,'YYYY-MM-DD HH24:MI:SS') AS STARTUP_TIME "
    "from stats$snapshot st where st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 "
    "order by st.DBID,st.INSTANCE_NUMBER,st.SNAP_ID ";

constexpr const char* kRangeSnapshotsSql =
    "select st.DBID, st.INSTANCE_NUMBER, TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS SNAP_TIME, "
    "st.SNAP_ID, st.SNAP_LEVEL, TO_CHAR(st.STARTUP_TIME,'YYYY-MM-DD HH24:MI:SS') AS STARTUP_TIME "
    "from stats$snapshot st where st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 "
    "and   st.SNAP_ID >= :B3 and   st.SNAP_ID <= :B4 "
    "order by st.DBID,st.INSTANCE_NUMBER,st.SNAP_ID ";

constexpr const char* kBindNames[] = {"B1", "B2", "B3", "B4"};

void failed(const char* procedure)
{
    gFailureBox("clsSnapId", procedure);
}

} // namespace

void clsSnapId::Initialize(std::shared_ptr<oradb::OraDatabase> database)
{
    m_database = std::move(database);
    m_snaps.clear();
    m_status.clear();
    m_testPairs.clear();
}

bool clsSnapId::setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber,
                               const std::string& startSnapId, const std::string& endSnapId)
{
    try {
        if (!m_database)
            throw std::logic_error("no database");
        auto& params = m_database->Parameters();
        for (const char* name : kBindNames)
            params.Add(name, 0, oradb::ORAPARM_INPUT);
        params("B1").setServerType(oradb::ORATYPE_NUMBER);
        params("B2").setServerType(oradb::ORATYPE_NUMBER);
        params("B3").setServerType(oradb::ORATYPE_VARCHAR2);
        params("B4").setServerType(oradb::ORATYPE_VARCHAR2);
        params("B1").setValue(dbid);
        params("B2").setValue(instanceNumber);
        params("B3").setValue(startSnapId);
        params("B4").setValue(endSnapId);
        return true;
    } catch (...) {
        failed("setBAIND_VALUE");
        return false;
    }
}

bool clsSnapId::unsetBAIND_VALUE()
{
    try {
        if (!m_database)
            throw std::logic_error("no database");
        for (const char* name : kBindNames)
            m_database->Parameters().Remove(name);
        return true;
    } catch (...) {
        failed("unsetBAIND_VALUE");
        return false;
    }
}

bool clsSnapId::getSNAP_ID(bool useRange)
{
    std::unique_ptr<oradb::OraDynaset> rs;
    try {
        if (!m_database)
            throw std::logic_error("no database");
        rs = m_database->DbCreateDynaset(useRange ? kRangeSnapshotsSql : kAllSnapshotsSql,
                                         oradb::ORADYN_DEFAULT_OPTIONS);
        m_snaps.reserve(m_snaps.size() + static_cast<std::size_t>(rs->RecordCount()));
        while (!rs->IsEOF()) {
            SnapIdRow row;
            row.DBID = rs->FieldValue("DBID");
            row.INSTANCE_NUMBER = rs->FieldValue("INSTANCE_NUMBER");
            row.SNAP_ID = rs->FieldValue("SNAP_ID");
            row.SNAP_TIME = rs->FieldValue("SNAP_TIME");
            row.SNAP_LEVEL = rs->FieldValue("SNAP_LEVEL");
            row.STARTUP_TIME = rs->FieldValue("STARTUP_TIME");
            m_snaps.push_back(std::move(row));
            rs->MoveNext();
        }
        rs->Close();
        return true;
    } catch (...) {
        if (rs)
            rs->Close();
        // Quietly: the error box below is this procedure's only report.
        if (m_database) {
            for (const char* name : kBindNames) {
                if (m_database->Parameters().find(name))
                    m_database->Parameters().Remove(name);
            }
        }
        failed("getSNAP_ID");
        return false;
    }
}

bool clsSnapId::getSTART_END_SNAP_ID(bool useRange)
{
    if (!getSNAP_ID(useRange)) {
        gErrorBox("clsSnapId", "getSTART_END_SNAP_ID"); // getSNAP_ID logged why
        return false;
    }
    m_status.reserve(m_snaps.size());
    for (std::size_t i = m_status.size(); i + 1 < m_snaps.size(); ++i) {
        const SnapIdRow& start = m_snaps[i];
        const SnapIdRow& end = m_snaps[i + 1];
        Status status = Status::Ok;
        if (end.SNAP_LEVEL != start.SNAP_LEVEL)
            status = Status::SnapLevelNg;
        // Both texts are 'YYYY-MM-DD HH24:MI:SS', so text order is time order.
        if (end.STARTUP_TIME > start.SNAP_TIME)
            status = Status::DbRestart;
        m_status.push_back(status);
    }
    return true;
}

int clsSnapId::rownum() const
{
    return static_cast<int>(m_testPairs.empty() ? m_status.size() : m_testPairs.size());
}

void clsSnapId::checkIndex(int i) const
{
    if (i < 0 || i >= rownum())
        throw std::out_of_range("clsSnapId: no pair " + std::to_string(i));
}

const clsSnapId::SnapIdRow& clsSnapId::start(int i) const
{
    checkIndex(i);
    return m_testPairs.empty() ? m_snaps[static_cast<std::size_t>(i)] : m_testPairs[static_cast<std::size_t>(i)].start;
}

const clsSnapId::SnapIdRow& clsSnapId::end(int i) const
{
    checkIndex(i);
    return m_testPairs.empty() ? m_snaps[static_cast<std::size_t>(i) + 1] : m_testPairs[static_cast<std::size_t>(i)].end;
}

const std::string& clsSnapId::REPORT_STATUS(int i) const
{
    static const std::string kTexts[] = {"OK", "SNAP_LEVEL NG", "DB RESTART"};
    checkIndex(i);
    if (!m_testPairs.empty())
        return m_testPairs[static_cast<std::size_t>(i)].REPORT_STATUS;
    return kTexts[static_cast<std::size_t>(m_status[static_cast<std::size_t>(i)])];
}

const std::string& clsSnapId::START_DBID(int i) const { return start(i).DBID; }
const std::string& clsSnapId::START_INSTANCE_NUMBER(int i) const { return start(i).INSTANCE_NUMBER; }
const std::string& clsSnapId::START_SNAP_ID(int i) const { return start(i).SNAP_ID; }
const std::string& clsSnapId::START_SNAP_TIME(int i) const { return start(i).SNAP_TIME; }
const std::string& clsSnapId::START_STARTUP_TIME(int i) const { return start(i).STARTUP_TIME; }
const std::string& clsSnapId::START_SNAP_LEVEL(int i) const { return start(i).SNAP_LEVEL; }
const std::string& clsSnapId::END_DBID(int i) const { return end(i).DBID; }
const std::string& clsSnapId::END_INSTANCE_NUMBER(int i) const { return end(i).INSTANCE_NUMBER; }
const std::string& clsSnapId::END_SNAP_ID(int i) const { return end(i).SNAP_ID; }
const std::string& clsSnapId::END_SNAP_TIME(int i) const { return end(i).SNAP_TIME; }
const std::string& clsSnapId::END_STARTUP_TIME(int i) const { return end(i).STARTUP_TIME; }
const std::string& clsSnapId::END_SNAP_LEVEL(int i) const { return end(i).SNAP_LEVEL; }
