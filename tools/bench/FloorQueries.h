#pragma once

#include <string>

struct sqlite3;

// The floor of the floor bench: for each compared series, one plain SQLite
// query that computes the same figures for every interval of an instance.
// Binds: ?1 DBID, ?2 INSTANCE_NUMBER, then the series' own keys. Columns:
// the interval's begin and end snapshots, then its values; a row per
// interval, in no promised order (several rows for an interval the query
// cannot decide).
//
// Each reads a snapshot's figures once: the snapshots are read in the order
// of their key with one look-up per figure, and an interval takes the
// difference from the snapshot before (lag over that order, which sorts
// nothing). Rows of many per snapshot (segments, a statement's rows) are
// paired with their begin row by key instead, and grouped in the order the
// snapshots are read.
namespace floorbench {

// The settings of the program's own connection that change plans (temporary
// tables in memory, no Bloom filters), so that the floor and the program's
// statements are planned alike; the floor's plans are checked under them.
void applyPlanSettings(sqlite3* db);

// Load Profile "Redo size:": per second and per transaction.
std::string redoFloor();
// Wait Events, one event (?3): waits, %time-outs, total wait time (s),
// average wait (ms), waits per transaction.
std::string waitFloor();
// Segments by Logical Reads, one segment (?3 obj#, ?4 dataobj#, ?5 ts#): its
// logical reads and their share of the interval's total.
std::string segmentFloor();
// The Oracle 11 statement history of one statement (?3 its OLD_HASH_VALUE).
std::string historyFloor();

} // namespace floorbench
