#pragma once

// A stand-in for the Oracle client library: a shared library exporting the OCI
// entry points the Oracle client driver uses, serving rows that a test
// declares. A test dlopens the same file as the driver (so both see one
// instance) and reaches its state through ociStandinState().

#include <optional>
#include <string>
#include <vector>

struct StandinColumn {
    std::string name;
    unsigned short type; // 1 VARCHAR2, 2 NUMBER, 12 DATE, 96 CHAR
    unsigned short size;
};

// The rows of every statement whose text contains `sqlContains`. Values are
// the text the server would convert them to; a DATE as 'YYYY/MM/DD HH24:MI:SS'.
struct StandinResult {
    std::string sqlContains;
    std::vector<StandinColumn> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::string executeError; // "ORA-00942: table or view does not exist": execute fails with it
    int fetchErrorAfter = -1; // fetch of this row (0-based) fails with fetchError
    std::string fetchError;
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
    std::vector<StandinResult> results;
    std::vector<std::string> executed;      // every statement executed, in order
    std::vector<StandinBind> lastBinds;     // binds of the last statement executed
    std::vector<unsigned int> executeModes; // the mode of every execute
    int openSessions = 0;
    int openStatements = 0;
};

using OciStandinStateFn = StandinState* (*)();
