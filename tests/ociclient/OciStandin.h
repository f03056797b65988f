#pragma once

// A stand-in for the Oracle client library: a shared library exporting the OCI
// entry points the Oracle client driver uses, serving rows that a test
// declares. A test dlopens the same file as the driver (so both see one
// instance) and reaches its state through ociStandinState().
//
// It holds its caller to the contract of the calls it stands for: every
// handle is tagged with its kind and checked on every call (a wrong or freed
// handle answers OCI_INVALID_HANDLE), freed descriptors are poisoned,
// numeric attributes must come with their documented size, the environment
// must be freed last, statements from the statement cache must be released
// rather than freed (a key given at the release tags the statement, found by
// that key only from then on; the cache keeps OCI_ATTR_STMTCACHESIZE
// statements, 20 unless set, and a size of 0 is a breach), a session begun
// with OCISessionBegin is used only once set on its service context
// (OCI_ATTR_SESSION), OCI_ATTR_CALL_TIMEOUT is asked of an 18c client or
// later only, OCIReset (of non-blocking calls) is not called, a handle is
// used by one thread at a time (OCIBreak on a service context excepted), an
// environment not created OCI_THREADED is used from one thread only, a
// session's handles are not freed while it is begun, its server attached, or
// the thread that breaks its calls may still break.
// Each breach is also written to StandinState::violations.
//
// It serves values as a real client does where a driver could go wrong
// unseen: a text value is as long as its bytes in the session's character
// set, a DATE defined as text follows the session's NLS_DATE_FORMAT, every
// round trip may take a little time (and as long as a dead network lets it),
// rows come in batches of the prefetch count, a column name is a pointer and
// a length with no terminator after it, a call on a connection the client
// has closed fails at once, an OCIBreak with no call running is counted, a
// statement other than a query executed with an iteration count of 0 fails
// with ORA-24333, and a STR bind without its terminator within its value_sz
// fails with ORA-01480.

#include <optional>
#include <string>
#include <thread>
#include <vector>

struct StandinColumn {
    std::string name;
    unsigned short type; // 1 VARCHAR2, 2 NUMBER, 12 DATE, 96 CHAR
    unsigned short size; // in the server's bytes (a Shift-JIS server: two a kanji)
};

// The rows of every statement whose text contains `sqlContains`. Values are
// the text the server would convert them to, in UTF-8; a DATE as
// 'YYYY/MM/DD HH24:MI:SS'.
struct StandinResult {
    std::string sqlContains;
    std::vector<StandinColumn> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::string executeError; // "ORA-00942: table or view does not exist": execute fails with it
    int fetchErrorAfter = -1; // fetch of this row (0-based) fails with fetchError
    std::string fetchError;
    std::string fetchWarning; // every fetch answers OCI_SUCCESS_WITH_INFO with this text
    // The execute takes this long. OCIBreak on its service context ends it
    // with ORA-01013; an OCI_ATTR_CALL_TIMEOUT set on the service context
    // (an 18c client or later) ends it with ORA-03156 once that has passed.
    int sleepMs = 0;
    // Every fetch that goes to the server (once the client holds no row of
    // the batch the execute or the last such fetch brought) takes this long,
    // ended the same ways.
    int fetchSleepMs = 0;
};

// A bind as the library received it; value rendered as text.
struct StandinBind {
    std::string name; // as given, e.g. ":B1"
    unsigned short type;
    bool isNull;
    std::string value;
};

struct StandinState {
    std::string tns = "LIVE";
    std::string user = "PERFSTAT";
    std::string password = "secret";
    std::string logonWarning; // "ORA-28002: ...": the logon succeeds with OCI_SUCCESS_WITH_INFO
    int logonSleepMs = 0;     // the logon takes this long (nothing interrupts it)
    // OCIClientVersion, as it answers at each call (a test may change it
    // between log-ons); below 18 there is no call time-out, and asking for
    // one (OCI_ATTR_CALL_TIMEOUT) is a breach.
    int clientVersion[5] = {19, 3, 0, 0, 0};
    std::vector<StandinResult> results;
    // What a real client and server do that a driver could get wrong unseen.
    // Every round trip (an execute, a fetch that finds no row left in the
    // client, a commit, a log-off) takes this long; a break or the call
    // time-out ends it. A query's rows come in batches of its statement's
    // OCI_ATTR_PREFETCH_ROWS (1 unless set after each prepare): the execute
    // brings the first batch, and a fetch goes to the server only when the
    // client holds no row and the server has not said it has no more.
    int roundTripMs = 0;
    // The network to the server has gone dead unnoticed: every round trip,
    // the log-off's too, waits until a break or the call time-out ends it,
    // or else until TCP gives up (10 s here), closing the connection with
    // ORA-03113.
    bool deadNetwork = false;
    // A read transaction's COMMIT takes this long (ended the same ways: a
    // commit ended so leaves its transaction open, as the server has not
    // committed).
    int commitSleepMs = 0;
    // The server runs SET TRANSACTION READ ONLY and COMMIT at once, but
    // their reply takes this long: a break or the call time-out that ends
    // the wait leaves what the server did done (the transaction begun, or
    // committed).
    int lateReplyMs = 0;
    // Ending a session (OCISessionEnd, OCIServerDetach, OCILogoff) is a round
    // trip of between these many microseconds, drawn afresh each time: a
    // log-off that ends close to the call time-out.
    int logoffMicros[2] = {0, 0};
    // After that round trip, the client takes this long more to tear down
    // what the call ends (OCILogoff has by then freed the service context).
    int logoffTeardownMs = 0;
    std::string nlsDateFormat = "DD-MON-RR"; // a session's until it sets its own; a client's default
    // When set ("ORA-03113: end-of-file on communication channel"), a call
    // ended by the call time-out or a break closes the connection and answers
    // with this text. A connection the client has closed sends nothing: every
    // later execute, fetch or commit on it fails at once with "ORA-03114: not
    // connected to ORACLE" (and is listed in callsOnClosed); a log-off just
    // frees its handles.
    std::string timeoutClosesWith;

    std::vector<std::string> executed;        // every statement executed (and "COMMIT"), in order
    std::vector<std::string> executedAction;  // the session's action at each of them
    std::vector<bool> executedReadOnly;       // whether each ran inside SET TRANSACTION READ ONLY
    // The transaction each ran in: 0 outside one, else its number (each
    // SET TRANSACTION that begins one takes the next, from 1 on).
    std::vector<int> executedTransaction;
    std::vector<StandinBind> lastBinds;       // binds of the last statement executed
    std::vector<unsigned int> executeModes;   // the mode of every execute
    int roundTrips = 0;                       // every call that went to the server and back
    std::vector<std::string> callsOnClosed;   // calls made on a connection the client had closed
    std::string module;                       // the session's module
    int openSessions = 0;
    int openStatements = 0; // allocated or taken from the cache, not yet freed or released
    int parses = 0;         // statements prepared from their text (not found in the cache)
    int breaks = 0;         // OCIBreak calls that interrupted a call in progress
    int idleBreaks = 0;     // OCIBreak calls with no call running on the service context
    int resets = 0; // OCIReset calls, each a breach (the calls block)
    int transactionsBegun = 0; // SET TRANSACTION READ ONLY that began one
    unsigned int prefetchRows = 0;  // the last OCI_ATTR_PREFETCH_ROWS set
    unsigned int callTimeoutMs = 0; // the last OCI_ATTR_CALL_TIMEOUT set
    int charset = -1;  // of the last environment: 0 when left to NLS_LANG
    int ncharset = -1;
    std::vector<std::string> violations; // every breach of the OCI contract seen
    // The threads each log-on and log-off ran on, in order.
    std::vector<std::thread::id> logonThreads;
    std::vector<std::thread::id> logoffThreads;
};

using OciStandinStateFn = StandinState* (*)();
// Log-ons still running (one abandoned by a time-out keeps running): an
// OCILogon2 until it returns; a log-on by OCIServerAttach from then until its
// environment is freed (one abandoned ends its session and frees its handles
// on its own thread).
using OciStandinLogonsInFlightFn = int (*)();
// What the caller allocated and has not given back (every live handle and
// descriptor, each session not logged off), one line each. The same check
// runs when the library unloads: anything left then is written to standard
// error as a breach and the process exits with status 3; a call made after
// the unload (a log-off from a static destructor) is one too.
using OciStandinUnfreedFn = std::vector<std::string> (*)();
