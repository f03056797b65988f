#include "clsSnapId.h"

#include <limits>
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

// The failure's box, its line naming the repository and user the list was
// read from (a NULL met in a row says nothing of where it was read).
void failed(const char* procedure, const std::weak_ptr<oradb::OraDatabase>& database)
{
    logFailureAndShowBox("clsSnapId", procedure, database.lock().get());
}

} // namespace

void clsSnapId::Initialize(std::shared_ptr<oradb::OraDatabase> database)
{
    m_database = std::move(database);
    m_pairs = std::make_shared<Pairs>();
}

void clsSnapId::setPairsForTest(std::vector<SnapPairRow> pairs)
{
    m_pairs = std::make_shared<Pairs>();
    m_pairs->m_testPairs = std::move(pairs);
}

clsSnapId::Pairs& clsSnapId::editablePairs()
{
    if (m_pairs.use_count() > 1)
        m_pairs = std::make_shared<Pairs>(*m_pairs);
    return *m_pairs;
}

bool clsSnapId::setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber,
                               const std::string& startSnapId, const std::string& endSnapId)
{
    try {
        const std::shared_ptr<oradb::OraDatabase> database = m_database.lock();
        if (!database)
            throw std::logic_error("no database");
        auto& params = database->Parameters();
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
        failed("setBAIND_VALUE", m_database);
        return false;
    }
}

bool clsSnapId::unsetBAIND_VALUE()
{
    try {
        const std::shared_ptr<oradb::OraDatabase> database = m_database.lock();
        if (!database)
            throw std::logic_error("no database");
        for (const char* name : kBindNames)
            database->Parameters().Remove(name);
        return true;
    } catch (...) {
        failed("unsetBAIND_VALUE", m_database);
        return false;
    }
}

bool clsSnapId::getSNAP_ID(bool useRange)
{
    std::shared_ptr<oradb::OraDatabase> database;
    m_refusedBusy = false;
    try {
        database = m_database.lock();
        if (!database)
            throw std::logic_error("no database");
        // The rows are taken as they are read: a million snapshots are never
        // held as a million rows of texts.
        Pairs& pairs = editablePairs();
        std::array<std::size_t, 6> columns{};
        bool first = true;
        database->DbForEachRow(useRange ? kRangeSnapshotsSql : kAllSnapshotsSql, [&](const oradb::OraRow& row) {
            if (first) {
                static constexpr const char* kNames[] = {"DBID", "INSTANCE_NUMBER", "SNAP_ID",
                                                         "SNAP_TIME", "SNAP_LEVEL", "STARTUP_TIME"};
                for (std::size_t c = 0; c < columns.size(); ++c)
                    columns[c] = row.column(kNames[c]);
                first = false;
            }
            std::array<std::string_view, 6> values;
            for (std::size_t c = 0; c < columns.size(); ++c)
                values[c] = row.value(columns[c]);
            pairs.add(values);
        });
        return true;
    } catch (...) {
        m_refusedBusy = handlingBusyRefusal();
        // Quietly: the error box below is this procedure's only report.
        if (database) {
            for (const char* name : kBindNames) {
                if (database->Parameters().find(name))
                    database->Parameters().Remove(name);
            }
        }
        failed("getSNAP_ID", m_database);
        return false;
    }
}

bool clsSnapId::getSTART_END_SNAP_ID(bool useRange)
{
    if (!getSNAP_ID(useRange)) {
        showErrorBox("clsSnapId", "getSTART_END_SNAP_ID"); // getSNAP_ID logged why
        return false;
    }
    editablePairs().addStatuses();
    return true;
}

int clsSnapId::rownum() const
{
    return m_pairs->count();
}

void clsSnapId::Pairs::add(const std::array<std::string_view, 6>& values)
{
    Snap snap;
    for (std::size_t c = 0; c < values.size(); ++c) {
        const std::string_view v = values[c];
        if (!m_snaps.empty() && text(m_snaps.back(), static_cast<Column>(c)) == v) {
            snap[c] = m_snaps.back()[c];
            continue;
        }
        if (v.size() > 0xFFFF)
            throw std::length_error("clsSnapId: a snapshot's text of " + std::to_string(v.size()) + " bytes");
        if (m_texts.size() + 2 + v.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("clsSnapId: the snapshots' texts pass 4 GB");
        snap[c] = static_cast<std::uint32_t>(m_texts.size());
        m_texts += static_cast<char>(v.size() & 0xFF);
        m_texts += static_cast<char>(v.size() >> 8);
        m_texts.append(v);
    }
    m_snaps.push_back(snap);
}

void clsSnapId::Pairs::addStatuses()
{
    m_status.reserve(m_snaps.size());
    for (std::size_t i = m_status.size(); i + 1 < m_snaps.size(); ++i) {
        const Snap& start = m_snaps[i];
        const Snap& end = m_snaps[i + 1];
        Status status = Status::Ok;
        if (text(end, Column::SNAP_LEVEL) != text(start, Column::SNAP_LEVEL))
            status = Status::SnapLevelNg;
        // Both texts are 'YYYY-MM-DD HH24:MI:SS', so text order is time order.
        if (text(end, Column::STARTUP_TIME) > text(start, Column::SNAP_TIME))
            status = Status::DbRestart;
        m_status.push_back(status);
    }
}

std::string_view clsSnapId::Pairs::text(const Snap& snap, Column column) const
{
    const std::size_t at = snap[static_cast<std::size_t>(column)];
    const std::size_t size = static_cast<unsigned char>(m_texts[at]) | static_cast<std::size_t>(static_cast<unsigned char>(m_texts[at + 1])) << 8;
    return std::string_view(m_texts).substr(at + 2, size);
}

int clsSnapId::Pairs::count() const
{
    return static_cast<int>(m_testPairs.empty() ? m_status.size() : m_testPairs.size());
}

void clsSnapId::Pairs::checkIndex(int i) const
{
    if (i < 0 || i >= count())
        throw std::out_of_range("clsSnapId: no pair " + std::to_string(i));
}

std::string clsSnapId::Pairs::value(int i, bool end, Column column) const
{
    checkIndex(i);
    const auto at = static_cast<std::size_t>(i);
    if (m_testPairs.empty())
        return std::string(text(m_snaps[end ? at + 1 : at], column));
    const SnapIdRow& row = end ? m_testPairs[at].end : m_testPairs[at].start;
    switch (column) {
    case Column::DBID: return row.DBID;
    case Column::INSTANCE_NUMBER: return row.INSTANCE_NUMBER;
    case Column::SNAP_ID: return row.SNAP_ID;
    case Column::SNAP_TIME: return row.SNAP_TIME;
    case Column::SNAP_LEVEL: return row.SNAP_LEVEL;
    case Column::STARTUP_TIME: return row.STARTUP_TIME;
    }
    return {};
}

const std::string& clsSnapId::Pairs::status(int i) const
{
    static const std::string kTexts[] = {"OK", "SNAP_LEVEL NG", "DB RESTART"};
    checkIndex(i);
    if (!m_testPairs.empty())
        return m_testPairs[static_cast<std::size_t>(i)].REPORT_STATUS;
    return kTexts[static_cast<std::size_t>(m_status[static_cast<std::size_t>(i)])];
}

const std::string& clsSnapId::REPORT_STATUS(int i) const { return m_pairs->status(i); }
std::string clsSnapId::START_DBID(int i) const { return m_pairs->value(i, false, Column::DBID); }
std::string clsSnapId::START_INSTANCE_NUMBER(int i) const { return m_pairs->value(i, false, Column::INSTANCE_NUMBER); }
std::string clsSnapId::START_SNAP_ID(int i) const { return m_pairs->value(i, false, Column::SNAP_ID); }
std::string clsSnapId::START_SNAP_TIME(int i) const { return m_pairs->value(i, false, Column::SNAP_TIME); }
std::string clsSnapId::START_STARTUP_TIME(int i) const { return m_pairs->value(i, false, Column::STARTUP_TIME); }
std::string clsSnapId::START_SNAP_LEVEL(int i) const { return m_pairs->value(i, false, Column::SNAP_LEVEL); }
std::string clsSnapId::END_DBID(int i) const { return m_pairs->value(i, true, Column::DBID); }
std::string clsSnapId::END_INSTANCE_NUMBER(int i) const { return m_pairs->value(i, true, Column::INSTANCE_NUMBER); }
std::string clsSnapId::END_SNAP_ID(int i) const { return m_pairs->value(i, true, Column::SNAP_ID); }
std::string clsSnapId::END_SNAP_TIME(int i) const { return m_pairs->value(i, true, Column::SNAP_TIME); }
std::string clsSnapId::END_STARTUP_TIME(int i) const { return m_pairs->value(i, true, Column::STARTUP_TIME); }
std::string clsSnapId::END_SNAP_LEVEL(int i) const { return m_pairs->value(i, true, Column::SNAP_LEVEL); }
