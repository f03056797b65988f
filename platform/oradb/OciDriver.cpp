#include "OciDriver.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "OciApi.h"
#include "OraDatabase.h"
#include "OraText.h"

namespace oradb {

using namespace oci;

namespace {

const char* const kUnresolvedText = "TNS:could not resolve the connect identifier specified";

// The entry points, resolved from one loaded library.
struct OciLibrary {
    std::string path;
    OCIEnvCreate_t envCreate = nullptr;
    OCIHandleAlloc_t handleAlloc = nullptr;
    OCIHandleFree_t handleFree = nullptr;
    OCIDescriptorFree_t descriptorFree = nullptr;
    OCILogon_t logon = nullptr;
    OCILogoff_t logoff = nullptr;
    OCIStmtPrepare_t stmtPrepare = nullptr;
    OCIBindByName_t bindByName = nullptr;
    OCIDefineByPos_t defineByPos = nullptr;
    OCIStmtExecute_t stmtExecute = nullptr;
    OCIStmtFetch2_t stmtFetch2 = nullptr;
    OCIParamGet_t paramGet = nullptr;
    OCIAttrGet_t attrGet = nullptr;
    OCIAttrSet_t attrSet = nullptr;
    OCIErrorGet_t errorGet = nullptr;
};

template <typename F>
bool resolve(void* handle, const char* name, F& out, std::string& missing)
{
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out)
        missing += std::string(missing.empty() ? "" : ", ") + name;
    return out != nullptr;
}

// Loads and resolves the library at path; nullptr with why in reason. A loaded
// library stays loaded for the life of the process (client libraries do not
// take unloading well), so later logons reuse it.
const OciLibrary* loadLibrary(const std::string& path, std::string& reason)
{
    static std::map<std::string, OciLibrary> loaded;
    if (auto it = loaded.find(path); it != loaded.end())
        return &it->second;
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        reason = e ? e : (path + ": cannot be loaded");
        return nullptr;
    }
    OciLibrary lib;
    lib.path = path;
    std::string missing;
    resolve(handle, "OCIEnvCreate", lib.envCreate, missing);
    resolve(handle, "OCIHandleAlloc", lib.handleAlloc, missing);
    resolve(handle, "OCIHandleFree", lib.handleFree, missing);
    resolve(handle, "OCIDescriptorFree", lib.descriptorFree, missing);
    resolve(handle, "OCILogon", lib.logon, missing);
    resolve(handle, "OCILogoff", lib.logoff, missing);
    resolve(handle, "OCIStmtPrepare", lib.stmtPrepare, missing);
    resolve(handle, "OCIBindByName", lib.bindByName, missing);
    resolve(handle, "OCIDefineByPos", lib.defineByPos, missing);
    resolve(handle, "OCIStmtExecute", lib.stmtExecute, missing);
    resolve(handle, "OCIStmtFetch2", lib.stmtFetch2, missing);
    resolve(handle, "OCIParamGet", lib.paramGet, missing);
    resolve(handle, "OCIAttrGet", lib.attrGet, missing);
    resolve(handle, "OCIAttrSet", lib.attrSet, missing);
    resolve(handle, "OCIErrorGet", lib.errorGet, missing);
    if (!missing.empty()) {
        dlclose(handle);
        reason = path + ": not an Oracle client library (missing " + missing + ")";
        return nullptr;
    }
    return &loaded.emplace(path, std::move(lib)).first->second;
}

const OciLibrary& findLibrary()
{
    std::string tried;
    for (const std::string& candidate : ociLibraryCandidates()) {
        std::string reason;
        if (const OciLibrary* lib = loadLibrary(candidate, reason))
            return *lib;
        tried += "\n  " + reason;
    }
    throw OciClientUnavailable(
        "no Oracle client library could be loaded; tried:" + tried
        + "\n  Point SENNAVIK_OCI_LIBRARY at libclntsh.so, set ORACLE_HOME to a full client, or add an "
          "Instant Client folder to LD_LIBRARY_PATH.");
}

// The error of a failed call, as Oracle words it.
OraError errorOf(const OciLibrary& lib, sword rc, void* handle, ub4 handleType)
{
    if (rc == OCI_INVALID_HANDLE || !handle)
        return OraError(0, "OCI_INVALID_HANDLE: the Oracle client rejected a handle");
    sb4 code = 0;
    OraText buf[3072] = {0};
    lib.errorGet(handle, 1, nullptr, &code, buf, sizeof buf, handleType);
    std::string text(reinterpret_cast<const char*>(buf));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return OraError::ora(code, "error without text from the Oracle client");
    return OraError(code, text);
}

std::string stripTrailingBlanks(std::string s)
{
    const auto end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// Oracle's 7-byte DATE as 'YYYY/MM/DD HH24:MI:SS', the form the local driver
// gives a bare date.
std::string dateText(const ub1* d)
{
    const int year = (d[0] - 100) * 100 + (d[1] - 100);
    char out[32];
    std::snprintf(out, sizeof out, "%04d/%02d/%02d %02d:%02d:%02d", year, d[2], d[3], d[4] - 1, d[5] - 1, d[6] - 1);
    return out;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// The bind names a statement uses (upper-cased, each once, in order), skipping
// string literals, quoted names and comments.
std::vector<std::string> bindNames(std::string_view sql)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = sql.find(c, i + 1);
            i = close == std::string_view::npos ? sql.size() : close; // '' inside a literal: two literals
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t eol = sql.find('\n', i);
            i = eol == std::string_view::npos ? sql.size() : eol;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t close = sql.find("*/", i + 2);
            i = close == std::string_view::npos ? sql.size() : close + 1;
        } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < sql.size() && isNameChar(sql[j]))
                ++j;
            std::string name = upperAscii(sql.substr(i + 1, j - i - 1));
            if (seen.insert(name).second)
                names.push_back(std::move(name));
            i = j - 1;
        }
    }
    return names;
}

// One open logon: environment, error handle and service context.
class OciConnection {
public:
    explicit OciConnection(const OciLibrary& lib) : m_lib(lib) {}
    ~OciConnection()
    {
        // Nothing was written, so logging off has nothing to commit.
        if (m_svc)
            m_lib.logoff(m_svc, m_err);
        if (m_err)
            m_lib.handleFree(m_err, OCI_HTYPE_ERROR);
        if (m_env)
            m_lib.handleFree(m_env, OCI_HTYPE_ENV);
    }
    OciConnection(const OciConnection&) = delete;
    OciConnection& operator=(const OciConnection&) = delete;

    void logon(const std::string& tns, const std::string& user, const std::string& password)
    {
        sword rc = m_lib.envCreate(&m_env, OCI_DEFAULT, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO) {
            if (m_env)
                throw errorOf(m_lib, rc, m_env, OCI_HTYPE_ENV);
            throw OraError(0, "OCIEnvCreate failed (" + std::to_string(rc) + "): the Oracle client could not "
                                  "start; check ORACLE_HOME, TNS_ADMIN and NLS_LANG");
        }
        rc = m_lib.handleAlloc(m_env, &m_err, OCI_HTYPE_ERROR, 0, nullptr);
        if (rc != OCI_SUCCESS)
            throw errorOf(m_lib, rc, m_env, OCI_HTYPE_ENV);
        void* svc = nullptr;
        rc = m_lib.logon(m_env, m_err, &svc, reinterpret_cast<const OraText*>(user.data()),
                         static_cast<ub4>(user.size()), reinterpret_cast<const OraText*>(password.data()),
                         static_cast<ub4>(password.size()), reinterpret_cast<const OraText*>(tns.data()),
                         static_cast<ub4>(tns.size()));
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO) // with info: e.g. the password will expire
            throw errorOf(m_lib, rc, m_err, OCI_HTYPE_ERROR);
        m_svc = svc;
        // Numbers reach the caller as text: make their decimal mark a period
        // whatever territory NLS_LANG names.
        run("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'", nullptr, OCI_STMT_ALTER);
    }

    std::unique_ptr<OraDynaset> run(std::string_view sql, const OraParameters* params, ub2 allowedType);

private:
    void check(sword rc)
    {
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
            throw errorOf(m_lib, rc, m_err, OCI_HTYPE_ERROR);
    }

    const OciLibrary& m_lib;
    void* m_env = nullptr;
    void* m_err = nullptr;
    void* m_svc = nullptr;
};

struct Column {
    std::string name;
    ub2 type = 0;
    std::vector<char> buffer;
    sb2 indicator = 0;
    ub2 length = 0;
    ub2 rcode = 0;
};

struct BindValue {
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
    sb2 indicator = 0;
};

std::unique_ptr<OraDynaset> OciConnection::run(std::string_view sql, const OraParameters* params, ub2 allowedType)
{
    void* stmt = nullptr;
    check(m_lib.handleAlloc(m_env, &stmt, OCI_HTYPE_STMT, 0, nullptr));
    struct StmtGuard {
        const OciLibrary& lib;
        void* stmt;
        ~StmtGuard() { lib.handleFree(stmt, OCI_HTYPE_STMT); }
    } guard{m_lib, stmt};

    check(m_lib.stmtPrepare(stmt, m_err, reinterpret_cast<const OraText*>(sql.data()), static_cast<ub4>(sql.size()),
                            OCI_NTV_SYNTAX, OCI_DEFAULT));
    ub2 type = 0;
    check(m_lib.attrGet(stmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, m_err));
    // The program only reads: anything but the expected kind of statement is
    // refused before it reaches the server.
    if (type != allowedType)
        throw OraError(0, "only queries are run: the statement is not a SELECT");

    // Bind by name every name the statement uses; the collection may hold more.
    std::deque<BindValue> values; // stable addresses until the last fetch
    for (const std::string& name : bindNames(sql)) {
        const OraParameter* p = params ? params->find(name) : nullptr;
        if (!p)
            throw OraError::ora(1008, "not all variables bound");
        BindValue& v = values.emplace_back();
        void* where = nullptr;
        sb4 size = 0;
        ub2 dty = SQLT_STR;
        if (p->value().empty()) {
            v.indicator = -1; // '' is NULL, as in Oracle
            v.text = "";
            where = v.text.data();
            size = 1;
        } else if (p->serverType() == ORATYPE_NUMBER) {
            const std::string& t = p->value();
            errno = 0;
            char* end = nullptr;
            const long long i = std::strtoll(t.c_str(), &end, 10);
            if (end && *end == '\0' && errno == 0) {
                v.integer = i;
                where = &v.integer;
                size = sizeof v.integer;
                dty = 3; // SQLT_INT
            } else {
                end = nullptr;
                v.real = std::strtod(t.c_str(), &end);
                if (!end || *end != '\0' || t.find_first_of("xXpPnNiI") != std::string::npos)
                    throw OraError::ora(1722, "invalid number");
                where = &v.real;
                size = sizeof v.real;
                dty = 4; // SQLT_FLT
            }
        } else {
            v.text = p->value();
            where = v.text.data();
            size = static_cast<sb4>(v.text.size() + 1);
        }
        void* bind = nullptr;
        const std::string placeholder = ":" + name;
        check(m_lib.bindByName(stmt, &bind, m_err, reinterpret_cast<const OraText*>(placeholder.data()),
                               static_cast<sb4>(placeholder.size()), where, size, dty, &v.indicator, nullptr,
                               nullptr, 0, nullptr, OCI_DEFAULT));
    }

    if (type == OCI_STMT_SELECT) {
        ub4 prefetch = 200;
        check(m_lib.attrSet(stmt, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, m_err));
    }
    // A query is executed with zero iterations: its rows come with the fetches.
    check(m_lib.stmtExecute(m_svc, stmt, m_err, type == OCI_STMT_SELECT ? 0 : 1, 0, nullptr, nullptr, OCI_DEFAULT));
    if (type != OCI_STMT_SELECT)
        return nullptr;

    ub4 count = 0;
    check(m_lib.attrGet(stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, m_err));
    std::deque<Column> columns;
    for (ub4 pos = 1; pos <= count; ++pos) {
        void* param = nullptr;
        check(m_lib.paramGet(stmt, OCI_HTYPE_STMT, m_err, &param, pos));
        Column& c = columns.emplace_back();
        ub2 dataType = 0;
        ub2 dataSize = 0;
        OraText* name = nullptr;
        ub4 nameLen = 0;
        sword rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &dataType, nullptr, OCI_ATTR_DATA_TYPE, m_err);
        if (rc == OCI_SUCCESS)
            rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &dataSize, nullptr, OCI_ATTR_DATA_SIZE, m_err);
        if (rc == OCI_SUCCESS)
            rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &name, &nameLen, OCI_ATTR_NAME, m_err);
        if (rc == OCI_SUCCESS && name)
            c.name.assign(reinterpret_cast<const char*>(name), nameLen);
        m_lib.descriptorFree(param, OCI_DTYPE_PARAM);
        check(rc);
        if (dataType == SQLT_DAT) {
            c.type = SQLT_DAT;
            c.buffer.resize(7);
        } else {
            // Everything else as text, converted by the client: numbers in
            // Oracle's own form, RAW as hex. Room for multi-byte characters;
            // a LONG reports no size.
            c.type = SQLT_STR;
            const std::size_t size = dataSize == 0 ? 32768 : std::max<std::size_t>(dataSize * 4u + 1, 256);
            c.buffer.resize(size);
        }
        void* define = nullptr;
        check(m_lib.defineByPos(stmt, &define, m_err, pos, c.buffer.data(), static_cast<sb4>(c.buffer.size()),
                                c.type, &c.indicator, &c.length, &c.rcode, OCI_DEFAULT));
    }

    std::vector<std::string> names;
    for (const Column& c : columns)
        names.push_back(c.name);
    std::vector<std::vector<std::optional<std::string>>> rows;
    for (;;) {
        const sword rc = m_lib.stmtFetch2(stmt, m_err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
        if (rc == OCI_NO_DATA)
            break;
        check(rc);
        auto& row = rows.emplace_back();
        for (const Column& c : columns) {
            if (c.indicator == -1)
                row.emplace_back(std::nullopt);
            else if (c.type == SQLT_DAT)
                row.emplace_back(dateText(reinterpret_cast<const ub1*>(c.buffer.data())));
            else
                row.emplace_back(stripTrailingBlanks(std::string(c.buffer.data(), strnlen(c.buffer.data(), c.buffer.size()))));
        }
    }
    return std::make_unique<OraDynaset>(std::move(names), std::move(rows));
}

class OciBackend : public Backend {
public:
    explicit OciBackend(std::unique_ptr<OciConnection> connection) : m_connection(std::move(connection)) {}
    std::unique_ptr<OraDynaset> query(std::string_view sql, const OraParameters& params) override
    {
        return m_connection->run(sql, &params, OCI_STMT_SELECT);
    }

private:
    std::unique_ptr<OciConnection> m_connection;
};

} // namespace

OciClientUnavailable::OciClientUnavailable(std::string reason)
    : OraError(12154, std::string("ORA-12154: ") + kUnresolvedText), m_reason(std::move(reason))
{
}

std::vector<std::string> ociLibraryCandidates()
{
    if (const char* path = std::getenv("SENNAVIK_OCI_LIBRARY"); path && *path)
        return {path};
    std::vector<std::string> out;
    if (const char* home = std::getenv("ORACLE_HOME"); home && *home)
        out.push_back(std::string(home) + "/lib/libclntsh.so");
    for (const char* name : {"libclntsh.so", "libclntsh.so.11.1", "libclntsh.so.12.1", "libclntsh.so.18.1",
                             "libclntsh.so.19.1", "libclntsh.so.21.1", "libclntsh.so.23.1", "libclntsh.so.10.1"})
        out.push_back(name);
    return out;
}

std::shared_ptr<OraDatabase> openOracleClient(const std::string& tnsName, const std::string& user,
                                              const std::string& password)
{
    const OciLibrary& lib = findLibrary();
    auto connection = std::make_unique<OciConnection>(lib);
    connection->logon(tnsName, user, password);
    return std::make_shared<OraDatabase>(std::make_unique<OciBackend>(std::move(connection)));
}

} // namespace oradb
