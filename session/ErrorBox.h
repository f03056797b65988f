#pragma once

#include <string_view>

namespace oradb {
class OraDatabase;
class ReadScope;
} // namespace oradb

// The "(owner){member} Error" box of a guarded procedure (critical icon, no
// title of its own).
void showErrorBox(std::string_view owner, std::string_view member);

// The same box for the failure being handled, after writing it, with the
// exception's own text (the ORA- message of a database failure), to the
// program's error log. Call it from inside the catch block. `read`: the
// database whose read the failure happened in, whose name and user the line
// then gives for an error that does not say where it happened (a getter
// finding no row). The read's end is looked at first (OraDatabase::
// checkRead): a read broken by a change of the file is logged with that
// change and its reason ("read on ..."), the cause of whatever the
// statement then met; a look that finds only the refusal the statement met
// as the read began (the same error) leaves the statement's own line. The
// box is the member's either way.
void logFailureAndShowBox(std::string_view owner, std::string_view member, oradb::OraDatabase* read = nullptr);

// Inside a catch block: the failure being handled is the access layer's
// refusal of a file another program holds locked (ORA-00054, a loader in its
// transaction): the same statement can succeed once that program is done.
bool handlingBusyRefusal();

// Ends a read checked (oradb::ReadScope::end) before its rows are drawn: a
// file that changed under the read gets the owner's box for the member that
// read last, and false; the rows are not to be used.
bool endReadOrShowBox(oradb::ReadScope& read, std::string_view owner, std::string_view member);
