#pragma once

#include <string>
#include <string_view>

namespace oradb {

// The program's error log: every failed log-on or statement leaves one line
// with the time, who ran it and the database's own text, on standard error
// and in $XDG_STATE_HOME/Sennavik/Sennavik.log (~/.local/state when unset).
// The windows show only their short "(owner){member} Error" messages; this is
// where a DBA finds the ORA- text behind them. Safe from any thread; never
// throws (a log that cannot be written is skipped, standard error still gets
// the line).

// Writes "YYYY-MM-DD HH:MM:SS <text>".
void logLine(std::string_view text);

// Writes "(owner){member} <message>" where the message is the exception being
// handled (what() of a std::exception, followed by an OraError's context in
// parentheses when it has one; "unknown error" otherwise). Call it
// from inside a catch block; outside one it logs "no error detail".
// `statementOn`: where the member's statements run ("'NAME' as USER"), written
// as "(statement on ...)" after an error being handled that says nothing of
// where it happened (an OraError without context, any other exception): a
// getter finding no row, a NULL read as text. Empty: nothing added.
void logFailure(std::string_view owner, std::string_view member, std::string_view statementOn = {});

// The log file's path; its folder is created owner-only (0700) when missing.
std::string errorLogPath();

} // namespace oradb
