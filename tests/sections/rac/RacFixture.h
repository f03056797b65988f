#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FixtureRepository.h"

// The cluster tables of one instance at one snapshot, every counter a plain
// formula of its number k, the snapshot's level g and the instance:
//   counter(k, g, inst) = 1000 (k + 1) + g (7 + 3k) inst
// so that the growth over an interval is (g_end - g_begin)(7 + 3k) inst:
// different for every counter, every interval and every instance. A level
// that does not change makes an idle interval.
namespace ractest {

inline double counter(int k, int g, int inst) { return 1000.0 * (k + 1) + double(g) * (7 + 3 * k) * inst; }
inline double growth(int k, int gb, int ge, int inst) { return double(ge - gb) * (7 + 3 * k) * inst; }

// STATS$SYSSTAT statistics read by the global cache sections, k = index.
inline constexpr std::string_view kSysstat[] = {
    "gc current blocks received", "gc cr blocks received", "gc current blocks served", "gc cr blocks served",
    "gcs messages sent", "ges messages sent", "DBWR fusion writes", "physical reads cache",
    "consistent gets from cache", "db block gets from cache", "global enqueue gets async",
    "global enqueue gets sync", "global enqueue get time", "gc cr block receive time",
    "gc current block receive time", "gc cr block build time", "gc cr block send time",
    "gc cr block flush time", "gc current block pin time", "gc current block send time",
    "gc current block flush time", "user commits", "user rollbacks"};
// STATS$DLM_MISC statistics, k = 100 + index.
inline constexpr std::string_view kDlm[] = {
    "gcs msgs received", "ges msgs received", "msgs sent queued", "msgs sent queue time (ms)",
    "msgs sent queued on ksxp", "msgs sent queue time on ksxp (ms)", "msgs received queued",
    "msgs received queue time (ms)", "gcs msgs process time(ms)", "ges msgs process time(ms)",
    "messages sent directly", "messages sent indirectly", "messages flow controlled"};
// Columns of STATS$CR_BLOCK_SERVER, k = 200 + index.
inline constexpr std::string_view kCr[] = {
    "CR_REQUESTS", "CURRENT_REQUESTS", "DATA_REQUESTS", "UNDO_REQUESTS", "TX_REQUESTS", "CURRENT_RESULTS",
    "PRIVATE_RESULTS", "ZERO_RESULTS", "DISK_READ_RESULTS", "FAIL_RESULTS", "FAIRNESS_DOWN_CONVERTS",
    "FAIRNESS_CLEARS", "FREE_GC_ELEMENTS", "FLUSHES", "FLUSHES_QUEUED", "FLUSH_QUEUE_FULL", "FLUSH_MAX_TIME",
    "LIGHT_WORKS", "ERRORS"};
// Columns of STATS$CURRENT_BLOCK_SERVER, k = 300 + index.
inline constexpr std::string_view kCurrent[] = {
    "PIN1", "PIN10", "PIN100", "PIN1000", "PIN10000", "FLUSH1", "FLUSH10", "FLUSH100", "FLUSH1000", "FLUSH10000",
    "WRITE1", "WRITE10", "WRITE100", "WRITE1000", "WRITE10000"};
// Columns of STATS$DYNAMIC_REMASTER_STATS, k = 400 + index.
inline constexpr std::string_view kRemaster[] = {
    "REMASTER_OPS", "REMASTER_TIME", "REMASTERED_OBJECTS", "QUIESCE_TIME", "FREEZE_TIME", "CLEANUP_TIME",
    "REPLAY_TIME", "FIXWRITE_TIME", "SYNC_TIME", "RESOURCES_CLEANED", "REPLAYED_LOCKS_SENT",
    "REPLAYED_LOCKS_RECEIVED", "CURRENT_OBJECTS"};
// STATS$INSTANCE_CACHE_TRANSFER: block classes (the last two fold into
// "others"), k = 500 + 40 * sender + 6 * class + column.
inline constexpr std::string_view kClasses[] = {"data block", "undo header", "undo block", "segment header",
                                                "1st level bmb"};
inline constexpr std::string_view kTransferColumns[] = {"CR_BLOCK", "CR_BUSY", "CR_CONGESTED",
                                                        "CURRENT_BLOCK", "CURRENT_BUSY", "CURRENT_CONGESTED"};
inline int transferK(int sender, int cls, int col) { return 500 + 40 * sender + 6 * cls + col; }
// STATS$INTERCONNECT_PINGS, k = 700 + 10 * target + column.
inline constexpr std::string_view kPingColumns[] = {"ITER_500B", "WAIT_500B", "WAITSQ_500B",
                                                    "ITER_8K",   "WAIT_8K",   "WAITSQ_8K"};
inline int pingK(int target, int col) { return 700 + 10 * target + col; }
inline constexpr long long kBlockSize = 8192;

struct Senders {
    std::vector<int> all;         // send every class
    std::vector<int> dataOnly;    // send "data block" only
};

// The OPEN thread rows of a snapshot: 2 + (level mod 3) + inst.
inline int openThreads(int g, int inst) { return 2 + g % 3 + inst; }

// Writes every cluster table of instance `inst` of DBID `dbid` at `snap`.
void writeCluster(fixture::FixtureRepository& fx, long long dbid, int inst, long long snap, int g,
                  const Senders& senders = {{2}, {}}, const std::vector<int>& targets = {1, 2});

// Oracle's ROUND to d decimals (half away from zero), rendered as Oracle
// renders a number.
std::string rounded(double x, int decimals);

} // namespace ractest
