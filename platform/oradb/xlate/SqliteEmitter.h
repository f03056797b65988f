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
    // Per column of the SQL's result (hidden ones too): the repository
    // column whose stored NUMBER it passes on unchecked, empty for any other;
    // empty altogether when the columns are not all known.
    std::vector<std::string> storedColumns;
};

// Writes the rewritten tree as SQLite SQL. Types of columns come from the
// STATSPACK catalogue, so that dates, texts and numbers get Oracle's
// conversions; every top-level DATE column is returned as
// 'YYYY/MM/DD HH24:MI:SS' text. Throws OraError for a function or form it
// has no translation for.
// A bind every use of which reads it as a number is written ?k and listed
// in numberBinds when `bindNumbers`; otherwise each such use converts it,
// ora_num(?k).
// Each NUMBER or DATE value read from a repository table is checked to be
// one (a text or a blob there is Oracle's error naming the column) when
// `checkStored`; a file whose engine refuses such values
// (RepositorySchema.h, ColumnTypes::Enforced) needs no check.
Emitted emitSqlite(const Query& q, bool bindNumbers = true, bool checkStored = true);

} // namespace oradb::xlate
