// The stand-in client library (see OciStandin.h).

#include "OciStandin.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "../../platform/oradb/OciApi.h"

using namespace oci;

namespace {

StandinState g_state;

enum class Kind { Env, Error, Svc, Stmt, Param };

struct DefineSlot {
    void* value = nullptr;
    sb4 size = 0;
    ub2 type = 0;
    sb2* ind = nullptr;
    ub2* rlen = nullptr;
};

struct BindSlot {
    std::string name;
    void* value = nullptr;
    sb4 size = 0;
    ub2 type = 0;
    sb2* ind = nullptr;
};

struct Handle {
    explicit Handle(Kind k) : kind(k) {}
    Kind kind;
    // error handle
    std::string errorText;
    int errorCode = 0;
    // statement
    std::string sql;
    const StandinResult* result = nullptr;
    std::size_t row = 0;
    std::vector<BindSlot> binds;
    std::vector<DefineSlot> defines;
    // parameter descriptor
    const StandinColumn* column = nullptr;
};

sword fail(void* err, const std::string& text)
{
    auto* e = static_cast<Handle*>(err);
    if (!e || e->kind != Kind::Error)
        return OCI_INVALID_HANDLE;
    e->errorText = text + "\n";
    e->errorCode = text.rfind("ORA-", 0) == 0 ? std::atoi(text.c_str() + 4) : 0;
    return OCI_ERROR;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

ub2 statementType(const std::string& sql)
{
    const std::string u = upper(sql.substr(sql.find_first_not_of(" \t\r\n") == std::string::npos
                                               ? 0
                                               : sql.find_first_not_of(" \t\r\n")));
    if (u.rfind("SELECT", 0) == 0 || u.rfind("WITH", 0) == 0)
        return OCI_STMT_SELECT;
    if (u.rfind("ALTER", 0) == 0)
        return OCI_STMT_ALTER;
    return 2; // UPDATE, or anything else that writes
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) StandinState* ociStandinState() { return &g_state; }

__attribute__((visibility("default"))) sword OCIEnvCreate(void** envp, ub4, void*, void* (*)(void*, size_t),
                                                          void* (*)(void*, void*, size_t), void (*)(void*, void*),
                                                          size_t, void**)
{
    *envp = new Handle(Kind::Env);
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIHandleAlloc(const void* parent, void** handle, ub4 type, size_t, void**)
{
    if (!parent)
        return OCI_INVALID_HANDLE;
    if (type == OCI_HTYPE_ERROR)
        *handle = new Handle(Kind::Error);
    else if (type == OCI_HTYPE_STMT) {
        *handle = new Handle(Kind::Stmt);
        ++g_state.openStatements;
    } else
        return OCI_INVALID_HANDLE;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIHandleFree(void* handle, ub4 type)
{
    auto* h = static_cast<Handle*>(handle);
    if (!h)
        return OCI_INVALID_HANDLE;
    if (type == OCI_HTYPE_STMT)
        --g_state.openStatements;
    delete h;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIDescriptorFree(void* descriptor, ub4)
{
    delete static_cast<Handle*>(descriptor);
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCILogon(void* env, void* err, void** svc, const OraText* user, ub4 userLen,
                                                      const OraText* password, ub4 passwordLen, const OraText* dbname,
                                                      ub4 dbnameLen)
{
    if (!env)
        return OCI_INVALID_HANDLE;
    const std::string tns(reinterpret_cast<const char*>(dbname), dbnameLen);
    const std::string u(reinterpret_cast<const char*>(user), userLen);
    const std::string p(reinterpret_cast<const char*>(password), passwordLen);
    if (upper(tns) != upper(g_state.tns))
        return fail(err, "ORA-12154: TNS:could not resolve the connect identifier specified");
    if (upper(u) != upper(g_state.user) || p != g_state.password)
        return fail(err, "ORA-01017: invalid username/password; logon denied");
    *svc = new Handle(Kind::Svc);
    ++g_state.openSessions;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCILogoff(void* svc, void*)
{
    delete static_cast<Handle*>(svc);
    --g_state.openSessions;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIStmtPrepare(void* stmt, void* err, const OraText* text, ub4 textLen,
                                                            ub4, ub4)
{
    auto* s = static_cast<Handle*>(stmt);
    if (!s || s->kind != Kind::Stmt || !err)
        return OCI_INVALID_HANDLE;
    s->sql.assign(reinterpret_cast<const char*>(text), textLen);
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIBindByName(void* stmt, void** bind, void* err,
                                                           const OraText* placeholder, sb4 placeholderLen, void* value,
                                                           sb4 valueSize, ub2 dty, void* ind, ub2*, ub2*, ub4, ub4*,
                                                           ub4)
{
    auto* s = static_cast<Handle*>(stmt);
    const std::string name(reinterpret_cast<const char*>(placeholder), placeholderLen);
    // As Oracle: a name the statement does not hold is refused.
    if (upper(s->sql).find(upper(name)) == std::string::npos)
        return fail(err, "ORA-01036: illegal variable name/number");
    s->binds.push_back({name, value, valueSize, dty, static_cast<sb2*>(ind)});
    *bind = &s->binds.back();
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIDefineByPos(void* stmt, void** define, void*, ub4 position,
                                                            void* value, sb4 valueSize, ub2 dty, void* ind, ub2* rlen,
                                                            ub2*, ub4)
{
    auto* s = static_cast<Handle*>(stmt);
    if (s->defines.size() < position)
        s->defines.resize(position);
    s->defines[position - 1] = {value, valueSize, dty, static_cast<sb2*>(ind), rlen};
    *define = &s->defines[position - 1];
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIStmtExecute(void* svc, void* stmt, void* err, ub4 iters, ub4,
                                                            const void*, void*, ub4 mode)
{
    auto* s = static_cast<Handle*>(stmt);
    if (!svc || !s)
        return OCI_INVALID_HANDLE;
    g_state.executed.push_back(s->sql);
    g_state.executeModes.push_back(mode);
    g_state.lastBinds.clear();
    for (const BindSlot& b : s->binds) {
        StandinBind seen{b.name, b.type, b.ind && *b.ind == -1, ""};
        if (!seen.isNull) {
            if (b.type == 3 && b.size == 8)
                seen.value = std::to_string(*static_cast<const long long*>(b.value));
            else if (b.type == 3 && b.size == 4)
                seen.value = std::to_string(*static_cast<const int*>(b.value));
            else if (b.type == 4 && b.size == 8) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", *static_cast<const double*>(b.value));
                seen.value = buf;
            } else if (b.type == SQLT_STR)
                seen.value = static_cast<const char*>(b.value);
            else
                seen.value = "?";
        }
        g_state.lastBinds.push_back(seen);
    }
    const ub2 type = statementType(s->sql);
    if (type != OCI_STMT_SELECT)
        return OCI_SUCCESS;
    if (iters != 0)
        return fail(err, "ORA-24333: zero iteration count");
    s->result = nullptr;
    s->row = 0;
    for (const StandinResult& r : g_state.results)
        if (s->sql.find(r.sqlContains) != std::string::npos) {
            s->result = &r;
            break;
        }
    if (!s->result)
        return fail(err, "ORA-00942: table or view does not exist");
    if (!s->result->executeError.empty())
        return fail(err, s->result->executeError);
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIStmtFetch2(void* stmt, void* err, ub4 nrows, ub2 orientation, sb4,
                                                           ub4)
{
    auto* s = static_cast<Handle*>(stmt);
    if (!s->result)
        return fail(err, "ORA-24338: statement handle not executed");
    if (nrows != 1 || orientation != OCI_FETCH_NEXT)
        return fail(err, "ORA-24391: the stand-in fetches one row forward only");
    if (static_cast<int>(s->row) == s->result->fetchErrorAfter)
        return fail(err, s->result->fetchError);
    if (s->row >= s->result->rows.size())
        return OCI_NO_DATA;
    const auto& row = s->result->rows[s->row++];
    sword rc = OCI_SUCCESS;
    for (std::size_t c = 0; c < s->defines.size() && c < row.size(); ++c) {
        const DefineSlot& d = s->defines[c];
        if (!row[c]) {
            *d.ind = -1;
            continue;
        }
        *d.ind = 0;
        const std::string& v = *row[c];
        if (d.type == SQLT_DAT) {
            int y, mo, day, h, mi, se;
            if (std::sscanf(v.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &day, &h, &mi, &se) != 6)
                return fail(err, "ORA-01858: a non-numeric character was found where a numeric was expected");
            auto* b = static_cast<ub1*>(d.value);
            b[0] = static_cast<ub1>(y / 100 + 100);
            b[1] = static_cast<ub1>(y % 100 + 100);
            b[2] = static_cast<ub1>(mo);
            b[3] = static_cast<ub1>(day);
            b[4] = static_cast<ub1>(h + 1);
            b[5] = static_cast<ub1>(mi + 1);
            b[6] = static_cast<ub1>(se + 1);
            if (d.rlen)
                *d.rlen = 7;
        } else if (d.type == SQLT_STR) {
            std::size_t n = v.size();
            if (n + 1 > static_cast<std::size_t>(d.size)) {
                n = static_cast<std::size_t>(d.size) - 1;
                rc = OCI_SUCCESS_WITH_INFO;
            }
            std::memcpy(d.value, v.data(), n);
            static_cast<char*>(d.value)[n] = '\0';
            if (d.rlen)
                *d.rlen = static_cast<ub2>(n);
        } else {
            return fail(err, "ORA-00932: inconsistent datatypes");
        }
    }
    return rc;
}

__attribute__((visibility("default"))) sword OCIParamGet(const void* handle, ub4, void* err, void** param, ub4 pos)
{
    const auto* s = static_cast<const Handle*>(handle);
    if (!s->result || pos < 1 || pos > s->result->columns.size())
        return fail(err, "ORA-24334: no descriptor for this position");
    auto* p = new Handle(Kind::Param);
    p->column = &s->result->columns[pos - 1];
    *param = p;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIAttrGet(const void* handle, ub4 htype, void* attr, ub4* size,
                                                        ub4 attrType, void* err)
{
    const auto* h = static_cast<const Handle*>(handle);
    if (htype == OCI_HTYPE_STMT && attrType == OCI_ATTR_STMT_TYPE) {
        *static_cast<ub2*>(attr) = statementType(h->sql);
        return OCI_SUCCESS;
    }
    if (htype == OCI_HTYPE_STMT && attrType == OCI_ATTR_PARAM_COUNT) {
        *static_cast<ub4*>(attr) = h->result ? static_cast<ub4>(h->result->columns.size()) : 0;
        return OCI_SUCCESS;
    }
    if (htype == OCI_DTYPE_PARAM && attrType == OCI_ATTR_DATA_TYPE) {
        *static_cast<ub2*>(attr) = h->column->type;
        return OCI_SUCCESS;
    }
    if (htype == OCI_DTYPE_PARAM && attrType == OCI_ATTR_DATA_SIZE) {
        *static_cast<ub2*>(attr) = h->column->size;
        return OCI_SUCCESS;
    }
    if (htype == OCI_DTYPE_PARAM && attrType == OCI_ATTR_NAME) {
        *static_cast<const char**>(attr) = h->column->name.c_str();
        if (size)
            *size = static_cast<ub4>(h->column->name.size());
        return OCI_SUCCESS;
    }
    return fail(err, "ORA-24315: illegal attribute type");
}

__attribute__((visibility("default"))) sword OCIAttrSet(void*, ub4 htype, void*, ub4, ub4 attrType, void* err)
{
    if (htype == OCI_HTYPE_STMT && attrType == OCI_ATTR_PREFETCH_ROWS)
        return OCI_SUCCESS;
    return fail(err, "ORA-24315: illegal attribute type");
}

__attribute__((visibility("default"))) sword OCIErrorGet(void* handle, ub4 recordno, OraText*, sb4* errcode,
                                                         OraText* buf, ub4 bufsize, ub4)
{
    const auto* e = static_cast<const Handle*>(handle);
    if (!e || recordno != 1 || e->errorText.empty())
        return OCI_NO_DATA;
    *errcode = e->errorCode;
    std::snprintf(reinterpret_cast<char*>(buf), bufsize, "%s", e->errorText.c_str());
    return OCI_SUCCESS;
}

} // extern "C"
