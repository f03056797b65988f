#pragma once

#include "Ast.h"

#include <string>
#include <vector>

namespace oradb::xlate {

struct Emitted {
    std::string sql;
    std::vector<std::string> binds;       // ?k is binds[k-1]
    // Per bind: every use reads it as a number, so it is to be bound as one
    // (see Translation::numberBinds); always false when not asked for.
    std::vector<bool> numberBinds;
    std::vector<std::string> columnNames; // Oracle names of the result columns
};

// Writes the rewritten tree as SQLite SQL, in two steps: the typing pass
// (EmitTyping.h) annotates the tree, the writer writes it from the
// annotations. Types of columns come from the
// STATSPACK catalogue, so that dates, texts and numbers get Oracle's
// conversions; every top-level DATE column is returned as
// 'YYYY/MM/DD HH24:MI:SS' text. Throws OraError for a function or form it
// has no translation for.
// A bind every use of which reads it as a number is written ?k and listed
// in numberBinds when `bindNumbers`; otherwise each such use converts it,
// ora_num(?k).
Emitted emitSqlite(const Query& q, bool bindNumbers = true);

} // namespace oradb::xlate
