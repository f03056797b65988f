#pragma once

// The few parts of the Oracle Call Interface the Oracle client driver uses,
// declared from Oracle's documented interface (no Oracle header is needed to
// build). Handles are opaque pointers; the scalar types are OCI's own widths.
// OCILogon2 and OCILogoff are the stand-in client's too, which its contract
// tests call; the driver builds its sessions from its own handles.

#include <cstddef>

namespace oci {

using sword = int;
using sb4 = int;
using ub4 = unsigned int;
using sb2 = short;
using ub2 = unsigned short;
using ub1 = unsigned char;
using OraText = unsigned char;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
constexpr sword OCI_NO_DATA = 100;
constexpr sword OCI_ERROR = -1;
constexpr sword OCI_INVALID_HANDLE = -2;

// Modes.
constexpr ub4 OCI_DEFAULT = 0x00;
constexpr ub4 OCI_THREADED = 0x01;
constexpr ub4 OCI_NTV_SYNTAX = 1;
constexpr ub2 OCI_FETCH_NEXT = 0x02;
constexpr ub4 OCI_LOGON2_STMTCACHE = 4;   // OCILogon2: the session has a statement cache
constexpr ub4 OCI_STMT_CACHE = 0x40;      // OCISessionBegin: the session has a statement cache
constexpr ub4 OCI_CRED_RDBMS = 1;         // OCISessionBegin: user name and password
constexpr ub4 OCI_STRLS_CACHE_DELETE = 0x0010; // OCIStmtRelease: drop it from the cache

// Character sets (OCIEnvNlsCreate).
constexpr ub2 OCI_AL32UTF8 = 873;

// Handle and descriptor types.
constexpr ub4 OCI_HTYPE_ENV = 1;
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;
constexpr ub4 OCI_DTYPE_PARAM = 53;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;
constexpr ub4 OCI_ATTR_SERVER = 6;           // the server of a service context
constexpr ub4 OCI_ATTR_SESSION = 7;          // the session of a service context
constexpr ub4 OCI_ATTR_USERNAME = 22;        // text, on the session
constexpr ub4 OCI_ATTR_PASSWORD = 23;        // text, on the session
constexpr ub4 OCI_ATTR_STMTCACHESIZE = 176;  // ub4, on the service context
constexpr ub4 OCI_ATTR_MODULE = 366;         // text, on the session
constexpr ub4 OCI_ATTR_ACTION = 367;         // text, on the session
constexpr ub4 OCI_ATTR_CALL_TIMEOUT = 531;   // ub4 milliseconds, on the service context (18c clients on)

// Error numbers the driver looks at.
constexpr sb4 ORA_TRUNCATED = 1406;          // fetched column value was truncated

// Statement types (OCI_ATTR_STMT_TYPE).
constexpr ub2 OCI_STMT_SELECT = 1;
constexpr ub2 OCI_STMT_ALTER = 7;

// External data types.
constexpr ub2 SQLT_CHR = 1;
constexpr ub2 SQLT_NUM = 2;
constexpr ub2 SQLT_STR = 5;
constexpr ub2 SQLT_LNG = 8;
constexpr ub2 SQLT_DAT = 12;
constexpr ub2 SQLT_AFC = 96;

// The entry points, as C function types.
extern "C" {
using OCIEnvNlsCreate_t = sword (*)(void** envp, ub4 mode, void* ctxp, void* (*malocfp)(void*, size_t),
                                    void* (*ralocfp)(void*, void*, size_t), void (*mfreefp)(void*, void*),
                                    size_t xtramemSize, void** usrmempp, ub2 charset, ub2 ncharset);
using OCIEnvCreate_t = sword (*)(void** envp, ub4 mode, void* ctxp, void* (*malocfp)(void*, size_t),
                                 void* (*ralocfp)(void*, void*, size_t), void (*mfreefp)(void*, void*),
                                 size_t xtramemSize, void** usrmempp);
using OCIHandleAlloc_t = sword (*)(const void* parent, void** handle, ub4 type, size_t xtramemSize, void** usrmempp);
using OCIHandleFree_t = sword (*)(void* handle, ub4 type);
using OCIDescriptorFree_t = sword (*)(void* descriptor, ub4 type);
using OCILogon_t = sword (*)(void* env, void* err, void** svc, const OraText* user, ub4 userLen,
                             const OraText* password, ub4 passwordLen, const OraText* dbname, ub4 dbnameLen);
using OCILogon2_t = sword (*)(void* env, void* err, void** svc, const OraText* user, ub4 userLen,
                              const OraText* password, ub4 passwordLen, const OraText* dbname, ub4 dbnameLen,
                              ub4 mode);
using OCILogoff_t = sword (*)(void* svc, void* err);
using OCIServerAttach_t = sword (*)(void* srv, void* err, const OraText* dblink, sb4 dblinkLen, ub4 mode);
using OCIServerDetach_t = sword (*)(void* srv, void* err, ub4 mode);
using OCISessionBegin_t = sword (*)(void* svc, void* err, void* session, ub4 credentials, ub4 mode);
using OCISessionEnd_t = sword (*)(void* svc, void* err, void* session, ub4 mode);
using OCIStmtPrepare_t = sword (*)(void* stmt, void* err, const OraText* text, ub4 textLen, ub4 language,
                                   ub4 mode);
using OCIStmtPrepare2_t = sword (*)(void* svc, void** stmt, void* err, const OraText* text, ub4 textLen,
                                    const OraText* key, ub4 keyLen, ub4 language, ub4 mode);
using OCIStmtRelease_t = sword (*)(void* stmt, void* err, const OraText* key, ub4 keyLen, ub4 mode);
using OCITransCommit_t = sword (*)(void* svc, void* err, ub4 flags);
using OCIBreak_t = sword (*)(void* handle, void* err);
using OCIReset_t = sword (*)(void* handle, void* err);
using OCIClientVersion_t = void (*)(sword* major, sword* minor, sword* update, sword* patch, sword* portUpdate);
using OCIBindByName_t = sword (*)(void* stmt, void** bind, void* err, const OraText* placeholder, sb4 placeholderLen,
                                  void* value, sb4 valueSize, ub2 dty, void* ind, ub2* alen, ub2* rcode,
                                  ub4 maxarrLen, ub4* curelep, ub4 mode);
using OCIDefineByPos_t = sword (*)(void* stmt, void** define, void* err, ub4 position, void* value, sb4 valueSize,
                                   ub2 dty, void* ind, ub2* rlen, ub2* rcode, ub4 mode);
using OCIStmtExecute_t = sword (*)(void* svc, void* stmt, void* err, ub4 iters, ub4 rowoff, const void* snapIn,
                                   void* snapOut, ub4 mode);
using OCIStmtFetch2_t = sword (*)(void* stmt, void* err, ub4 nrows, ub2 orientation, sb4 offset, ub4 mode);
using OCIParamGet_t = sword (*)(const void* handle, ub4 htype, void* err, void** param, ub4 pos);
using OCIAttrGet_t = sword (*)(const void* handle, ub4 htype, void* attr, ub4* size, ub4 attrType, void* err);
using OCIAttrSet_t = sword (*)(void* handle, ub4 htype, void* attr, ub4 size, ub4 attrType, void* err);
using OCIErrorGet_t = sword (*)(void* handle, ub4 recordno, OraText* sqlstate, sb4* errcode, OraText* buf,
                                ub4 bufsize, ub4 type);
}

} // namespace oci
