#include "clsDbInstance.h"

#include <stdexcept>

#include "platform/oradb/OraDatabase.h"
#include "ErrorBox.h"

const char* const clsDbInstance::kSql =
    "SELECT DISTINCT di.DBID, di.DB_NAME, di.VERSION, di.INSTANCE_NUMBER, di.INSTANCE_NAME, "
    "di.HOST_NAME, di.PARALLEL from stats$database_instance di order by di.DBID, di.INSTANCE_NUMBER ";

void clsDbInstance::Initialize(std::shared_ptr<oradb::OraDatabase> database)
{
    m_database = std::move(database);
    m_rows.clear();
}

bool clsDbInstance::getDB_INSTANCE()
{
    std::unique_ptr<oradb::OraDynaset> rs;
    m_refusedBusy = false;
    try {
        const std::shared_ptr<oradb::OraDatabase> database = m_database.lock();
        if (!database)
            throw std::logic_error("no database");
        rs = database->DbCreateDynaset(kSql, oradb::ORADYN_DEFAULT_OPTIONS);
        while (!rs->IsEOF()) {
            DbInstanceRow r;
            r.DBID = rs->Fields("DBID").value();
            r.DB_NAME = rs->Fields("DB_NAME").value();
            r.VERSION = rs->Fields("VERSION").value();
            r.INSTANCE_NUMBER = rs->Fields("INSTANCE_NUMBER").value();
            r.INSTANCE_NAME = rs->Fields("INSTANCE_NAME").value();
            r.HOST_NAME = rs->Fields("HOST_NAME").value();
            r.PARALLEL = rs->Fields("PARALLEL").value();
            m_rows.push_back(std::move(r));
            rs->MoveNext();
        }
        rs->Close();
        return true;
    } catch (...) {
        m_refusedBusy = handlingBusyRefusal();
        if (rs)
            rs->Close();
        logFailureAndShowBox("clsDbInstance", "getDB_INSTANCE", m_database.lock().get());
        return false;
    }
}

int clsDbInstance::rownum() const
{
    return static_cast<int>(m_rows.size());
}

const clsDbInstance::DbInstanceRow& clsDbInstance::row(int i) const
{
    if (i < 0 || i >= rownum())
        throw std::out_of_range("clsDbInstance: no row " + std::to_string(i));
    return m_rows[static_cast<std::size_t>(i)];
}

const std::string& clsDbInstance::dbid(int i) const { return row(i).DBID; }
const std::string& clsDbInstance::DB_NAME(int i) const { return row(i).DB_NAME; }
const std::string& clsDbInstance::VERSION(int i) const { return row(i).VERSION; }
const std::string& clsDbInstance::INSTANCE_NUMBER(int i) const { return row(i).INSTANCE_NUMBER; }
const std::string& clsDbInstance::INSTANCE_NAME(int i) const { return row(i).INSTANCE_NAME; }
const std::string& clsDbInstance::HOST_NAME(int i) const { return row(i).HOST_NAME; }
const std::string& clsDbInstance::PARALLEL(int i) const { return row(i).PARALLEL; }
