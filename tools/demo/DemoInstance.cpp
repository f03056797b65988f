/*
 * Simulates one database instance across a run of hourly snapshots and writes the repository rows
 * each snapshot would hold. simulateInstance builds an InstanceSim, and its run walks time forward
 * from start-up. advance adds one interval's synthetic activity to cumulative counters: first from
 * per-statement executions, then through a table of derived rates (m_d) that drives waits,
 * statistics, caches, storage, memory and cluster counters. writeSnapshot turns those counters
 * into rows through the Writers, so most written values are totals since the last start-up. reset
 * zeroes the counters at each start-up, while the shared DatabaseState and RepositoryState carry
 * statement addresses and already written plans across instances.
 */
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace demo {
namespace {

// Relative load for each hour of the day, indexed by hourOf. Its busiest hours are 1.0.
// onlineFactor scales it down on weekends, and profileFactor, advance and writeUndo use the result
// to shape online activity over the day.
constexpr double kDailyCurve[24] = {0.16, 0.14, 0.13, 0.13, 0.14, 0.18, 0.3,  0.55, 0.8, 1.0,  1.0,  0.95,
                                    0.72, 0.9,  1.0,  0.97, 0.9,  0.72, 0.48, 0.36, 0.3, 0.26, 0.21, 0.18};
constexpr int kHistogramBuckets = 12; // 1, 2, 4 ... 2048 ms
// File read histograms use only the first ten buckets of the twelve-slot arrays, so their largest
// label is 1 << 9.
constexpr int kFileBuckets = 10;
// Memory moves in granules of 16 << 20 = 16,777,216 bytes. advanceMemory moves one to four
// granules at a time, and writeMemory and writeOs add four granules to some sizes.
constexpr long long kGranule = 16LL << 20;

// Hour of the day from seconds since the epoch, for t that is not negative. Example: t = 90,000
// gives 90,000 % 86,400 = 3,600, and 3,600 / 3,600 = hour 1.
int hourOf(std::int64_t t) { return static_cast<int>((t % 86400) / 3600); }
// Day number plus four, taken modulo seven, gives the weekday. Example: t = 3 × 86,400 gives (3 +
// 4) % 7 = 0, so the result is true.
bool isWeekend(std::int64_t t)
{
    const int weekday = static_cast<int>((t / 86400 + 4) % 7); // 1970-01-01 was a Thursday; 0 = Sunday
    return weekday == 0 || weekday == 6;
}
// Example: hour 9 on a weekday gives 1.0 × 1.0 = 1.0, while the same hour on a weekend gives 1.0 ×
// 0.35 = 0.35.
double onlineFactor(std::int64_t t) { return kDailyCurve[hourOf(t)] * (isWeekend(t) ? 0.35 : 1.0); }

// Shares of a wait's count over log2-spaced buckets around its average.
std::array<double, kHistogramBuckets> bucketShares(double avgMillis, int buckets)
{
    std::array<double, kHistogramBuckets> w{};
    // The average is floored at 0.01 so that log2 never sees zero or a negative value, and the
    // half shifts the peak between buckets. Example: an average of 4 gives log2(4) + 0.5 = 2.5, so
    // buckets 2 and 3 get equal, largest weights.
    const double centre = std::log2(std::max(avgMillis, 0.01)) + 0.5;
    double sum = 0;
    for (int k = 0; k < buckets; ++k) {
        // A Gaussian over the bucket index with a width of 1.3 buckets. Example: centre 2.5 and k
        // = 3 give x = 0.385 and a weight of exp(-0.074), about 0.93.
        const double x = (k - centre) / 1.3;
        w[k] = std::exp(-0.5 * x * x);
        sum += w[k];
    }
    // Normalises so that the first `buckets` shares sum to one. Entries past `buckets` stay zero,
    // which is how the ten-bucket file histograms reuse the twelve-slot array.
    for (int k = 0; k < buckets; ++k)
        w[k] /= sum;
    return w;
}

// Adds n waits to cumulative buckets, the rounding remainder to the largest share.
template <std::size_t N>
void spread(std::array<long long, N>& cum, const std::array<double, kHistogramBuckets>& shares, long long n, int buckets)
{
    // Each bucket gets the floor of its share of n, and whatever flooring lost goes to one bucket,
    // so the buckets always gain exactly n. Example: n = 10 with shares 0.25, 0.25 and 0.5 floors
    // to 2, 2 and 5; the remaining 1 goes to the third bucket, giving 6.
    long long used = 0;
    int top = 0;
    for (int k = 0; k < buckets; ++k) {
        const long long part = static_cast<long long>(std::floor(static_cast<double>(n) * shares[k]));
        cum[k] += part;
        used += part;
        // The comparison is strict, so among equal largest shares the first one receives the
        // remainder.
        if (shares[k] > shares[top])
            top = k;
    }
    cum[top] += n - used;
}

// Cumulative totals for one wait event since start-up. advance clamps the foreground figures to
// the totals, so writeSnapshot can write the background part as a plain difference without going
// negative.
struct EventCum {
    long long waits = 0, timeouts = 0, time = 0, fgWaits = 0, fgTimeouts = 0, fgTime = 0;
    std::array<long long, kHistogramBuckets> hist{};
};

// Cumulative figures for one statement since it was last loaded. loaded = false means the
// statement is out of the shared pool; advance replaces the whole record when it ages out, keeping
// only loads and sometimes address.
struct StatementCum {
    bool loaded = false;
    long long execs = 0, parses = 0, gets = 0, reads = 0, rows = 0, fetches = 0, sorts = 0, cpu = 0, elapsed = 0;
    long long ioWait = 0, clusterWait = 0, appWait = 0, concurrencyWait = 0, plsql = 0, directWrites = 0;
    long long loads = 0, invalidations = 0, endOfFetch = 0;
    std::int64_t lastActive = 0;
    std::string address;
};

// One memory resize operation. initial, target and final_ are sizes in bytes. start and end are
// epoch seconds, and writeOs compares end with the previous snapshot time.
struct ResizeOp {
    std::string component, operType, operMode, status, parameter;
    std::int64_t start, end;
    long long initial, target, final_;
};

// Holds every cumulative counter of one instance and writes them snapshot by snapshot. The advance
// family of methods only adds to counters, and the write family only reads them, apart from random
// jitter and a few running maxima.
class InstanceSim {
public:
    // Keeps references to the definitions, writers and shared states, so these must outlive the
    // object. The random generator is held by value, so each instance draws its own sequence.
    InstanceSim(const DatabaseDef& db, std::size_t index, Writers& w, DatabaseState& ds, RepositoryState& repo,
                DemoRandom rng)
        : m_db(db), m_inst(db.instances[index]), m_index(index), m_w(w), m_ds(ds), m_repo(repo), m_rng(rng),
          m_rac(db.rac), m_release(db.release)
    {
    }

    // Drives the instance from its first start-up through every snapshot. The optional callback
    // runs after each snapshot's rows are inserted.
    void run(const std::function<void()>& snapshotWritten)
    {
        // Instances are staggered by 97 seconds per index. Example: the instance at index 1 starts
        // 97 s after the database's start-up time.
        std::int64_t startup = m_db.startupTime + static_cast<std::int64_t>(m_index) * 97;
        reset(startup);
        // The instance has run since start-up before the first snapshot; coarser steps will do there.
        for (std::int64_t t = startup; t < snapTime(0); t += 4 * 3600)
            advance(t, std::min(snapTime(0), t + 4 * 3600));
        // One instance row per start-up, tagged with the first snapshot that belongs to it.
        writeDatabaseInstance(startup, snapId(0));
        for (int i = 0; i < m_db.snapshots; ++i) {
            if (i > 0) {
                // The restart falls between snapshot restartAfter and the next one. Example:
                // restartAfter = 5 restarts the instance before snapshot 6, whose counters then
                // start from zero. Activity between snapshot 5 and the shutdown is not simulated,
                // because reset discards it.
                if (i - 1 == m_db.restartAfter) {
                    // Shut down some minutes after the previous snapshot and started again.
                    startup = snapTime(i - 1) + 1500 + m_rng.range(0, 600);
                    // The new start-up is 1,500 s plus m_rng.range(0, 600) after the previous
                    // snapshot. reset keeps the log sequences moving on and zeroes everything
                    // else.
                    reset(startup);
                    // Runs hourly steps from the new start-up up to the snapshot, so the first
                    // interval is shorter than an hour.
                    advanceInHours(startup, snapTime(i));
                    writeDatabaseInstance(startup, snapId(i));
                } else {
                    advance(snapTime(i - 1), snapTime(i));
                }
            }
            // Before levelChangeAt, snapshots use firstLevel; from that index on, and always when
            // levelChangeAt is negative, they use level. The level decides whether plans (6 and
            // up) and segments (7 and up) are written.
            const int level = (m_db.levelChangeAt >= 0 && i < m_db.levelChangeAt) ? m_db.firstLevel : m_db.level;
            writeSnapshot(i, snapId(i), snapTime(i), startup, level);
            // This is set only after the rows are written, so writeUndo and writeOs still see the
            // previous snapshot's time while writing this one.
            m_previousSnapTime = snapTime(i);
            if (snapshotWritten)
                snapshotWritten();
        }
    }

private:
    const DatabaseDef& m_db;
    const InstanceDef& m_inst;
    std::size_t m_index;
    Writers& m_w;
    DatabaseState& m_ds;
    RepositoryState& m_repo;
    DemoRandom m_rng;
    bool m_rac;
    Release m_release;

    std::int64_t m_startup = 0;
    std::int64_t m_previousSnapTime = 0; // 0: none yet
    // This interval's derived rates, indexed by the driver constants. advance refills the table
    // every interval, so writeSnapshot sees only the last interval before the snapshot; its load,
    // for example, reflects that hour alone.
    std::array<double, kDriverCount> m_d{};
    // Background non-idle wait time and PL/SQL time of the current interval. advance sets them,
    // and advanceTimeModel reads them in the same call.
    double m_bgWait = 0, m_plsql = 0;
    // One running total for each sysStats() entry, in the same order. Entries flagged as level
    // stay zero here, because writeSnapshot computes their values at write time.
    std::vector<long long> m_sysstat;
    std::vector<EventCum> m_events;
    // Histogram shares for each event, centred on its average wait in milliseconds. They depend
    // only on the catalog, yet reset rebuilds them at every start-up.
    std::vector<std::array<double, kHistogramBuckets>> m_eventShares;
    // Seven slots per latch: gets, misses, sleeps, immediate gets, immediate misses, misses that
    // did not sleep, and wait time.
    std::vector<std::array<long long, 7>> m_latches;
    std::vector<std::array<long long, 3>> m_latchMisses;
    std::vector<std::array<long long, 4>> m_enqueues;
    std::vector<std::array<long long, 11>> m_namespaces;
    std::vector<std::array<long long, 9>> m_rowCaches;
    std::vector<std::array<long long, 2>> m_waitstat;
    std::vector<long long> m_timeModel;
    std::array<long long, 8> m_os{}; // idle, busy, user, sys, iowait, nice, os cpu wait, rsrc wait
    long long m_vmIn = 0, m_vmOut = 0, m_rsrcWait = 0;
    std::vector<StatementCum> m_stmts;
    std::vector<std::array<long long, 13>> m_segments;
    std::vector<std::array<long long, 10>> m_files;
    // File wait histograms use only the first kFileBuckets slots of each array.
    std::vector<std::array<long long, kHistogramBuckets>> m_fileHist;
    // Seven counters per rollback segment. reset creates eleven segments, and advanceStorage gives
    // segment 0 a much smaller share than the others.
    std::vector<std::array<long long, 7>> m_rollstat;
    // Twelve buffer-pool counters for the DEFAULT pool; writePools derives the KEEP pool's figures
    // from them.
    std::array<long long, 12> m_pool{};
    std::array<long long, 4> m_pga{}; // bytes processed, extra bytes, over-allocations, recomputes
    // Fourteen work-area size buckets, each holding optimal, one-pass and multi-pass counts.
    // Bucket k covers sizes from 2048 << k bytes.
    std::vector<std::array<long long, 3>> m_workarea;
    // Redo log sequences of this thread and of the other thread. Log switches and restarts only
    // ever increase them.
    long long m_sequence = 0, m_otherSequence = 0;
    // Redo bytes written into the current log. It is carried between intervals so that switches
    // happen once 512 MiB have built up.
    double m_redoInLog = 0;
    long long m_ckptWrites = 0;
    std::vector<std::array<long long, 10>> m_iostat;
    std::vector<std::array<long long, 2>> m_mutex;
    std::vector<long long> m_dlm;
    std::array<long long, 17> m_cr{};
    std::array<long long, 15> m_current{};
    std::vector<std::array<long long, 6>> m_transfer;
    std::array<long long, 13> m_remaster{};
    // Every resize since start-up, including the STATIC start-up entries of release 11. writeOs
    // counts the non-STATIC ones and writes those that ended after the previous snapshot.
    std::vector<ResizeOp> m_resizeOps;
    // Current sizes after automatic granule moves. reset puts them back to the configured values,
    // and the two always change by the same step in opposite directions.
    long long m_sharedPool = 0, m_bufferCache = 0;
    // The highest utilisation seen per resource since start-up, kept as a running maximum by
    // writeMemory.
    std::vector<long long> m_resourceMax;
    std::array<long long, 5> m_pings{}; // pings; 500B time and squares; 8K time and squares

    // Snapshots come hourly after firstSnapTime, plus a 0 to 10 second offset that varies with the
    // snapshot and the instance. Example: i = 2 and index 1 give (14 + 3) % 11 = 6 seconds.
    std::int64_t snapTime(int i) const
    {
        // STATSPACK's job starts on the hour; the snapshot lands a few seconds later.
        return m_db.firstSnapTime + static_cast<std::int64_t>(i) * 3600 + (i * 7 + static_cast<int>(m_index) * 3) % 11;
    }
    // Example: firstSnapId 1 and snapIdStep 10 put snapshot 3 at id 31.
    long long snapId(int i) const { return m_inst.firstSnapId + static_cast<long long>(i) * m_db.snapIdStep; }

    // Every fractional amount goes through m_rng.roundRandom before it is added to an integer
    // counter.
    long long add(double x) { return m_rng.roundRandom(x); }

    // COMPATIBLE as the release's first three numbers: "11.2.0.3.0" gives "11.2.0".
    std::string compatible() const
    {
        // The loop stops at the third dot or at the end of the string. A version with fewer than
        // three dots is returned whole. The dot counter advances only on a dot, because &&
        // short-circuits.
        std::size_t dots = 0, end = 0;
        while (end < m_db.version.size() && !(m_db.version[end] == '.' && ++dots == 3))
            ++end;
        return m_db.version.substr(0, end);
    }

    // Starts a new instance life. Every per-catalog vector is resized to its catalog and zeroed,
    // so all counters start again from zero. Only the log sequences carry over. Memory sizes
    // return to their configured values.
    void reset(std::int64_t startup)
    {
        m_startup = startup;
        m_sysstat.assign(sysStats().size(), 0);
        m_events.assign(events().size(), {});
        m_eventShares.clear();
        for (const EventDef& e : events())
            m_eventShares.push_back(bucketShares(e.avgMicros / 1000.0, kHistogramBuckets));
        m_latches.assign(latches().size(), {});
        m_latchMisses.assign(latchMisses().size(), {});
        m_enqueues.assign(enqueues().size(), {});
        m_namespaces.assign(libraryNamespaces().size(), {});
        m_rowCaches.assign(rowCaches().size(), {});
        m_waitstat.assign(bufferWaitClasses().size(), {});
        m_timeModel.assign(timeModelNames().size(), 0);
        m_os = {};
        m_vmIn = m_vmOut = m_rsrcWait = 0;
        m_stmts.assign(m_db.statements.size(), {});
        m_segments.assign(m_db.segments.size(), {});
        m_files.assign(m_db.files.size(), {});
        m_fileHist.assign(m_db.files.size(), {});
        // Eleven rollback segments, fourteen work-area buckets (208) and four block classes (218)
        // are fixed sizes that the advance and write loops iterate over.
        m_rollstat.assign(11, {});
        m_pool = {};
        m_pga = {};
        m_workarea.assign(14, {});
        m_sequence = m_sequence + 1; // the log sequence survives a restart, it only moves on
        m_otherSequence = m_otherSequence + 1;
        m_redoInLog = 0;
        m_ckptWrites = 0;
        m_iostat.assign(iostatFunctions().size(), {});
        m_mutex.assign(mutexSleeps().size(), {});
        m_dlm.assign(dlmMiscNames().size(), 0);
        m_cr = {};
        m_current = {};
        m_transfer.assign(4, {});
        m_remaster = {};
        m_pings = {};
        m_resourceMax.assign(resourceLimits().size(), 0);
        // Undoes any granule moves made during the previous life of the instance.
        m_sharedPool = m_db.sharedPool;
        m_bufferCache = m_db.bufferCache;
        m_resizeOps.clear();
        // Start-up sizing of the automatically tuned components.
        if (m_release == Release::V11) {
            // Release 11 records a STATIC entry per component, lasting one second from start-up
            // with initial 0 and target and final equal to the configured size. Only memoryResize
            // shows them, because writeOs leaves STATIC entries out of its operation counts.
            const std::pair<const char*, long long> comps[] = {
                {"shared pool", m_db.sharedPool}, {"large pool", m_db.largePool}, {"java pool", m_db.javaPool},
                {"streams pool", m_db.streamsPool}, {"DEFAULT buffer cache", m_db.bufferCache},
                {"SGA Target", m_db.sgaTarget}, {"PGA Target", m_db.pgaTarget}};
            for (const auto& [name, size] : comps)
                m_resizeOps.push_back({name, "STATIC", "MANUAL", "COMPLETE", "", startup, startup + 1, 0, size, size});
        }
    }

    // Hourly steps with a shorter last step. Example: from 10,000 to 17,000 advances over
    // 10,000–13,600 and then 13,600–17,000.
    void advanceInHours(std::int64_t from, std::int64_t to)
    {
        for (std::int64_t t = from; t < to; t += 3600)
            advance(t, std::min(to, t + 3600));
    }

    // A spike lasts 7,200 s from its start, and the first listed spike that covers t wins. A
    // result of 1 means no spike, which callers test with > 1 and == 1.
    double spikeAt(std::int64_t t) const
    {
        for (const auto& [start, factor] : m_db.spikes)
            if (t >= start && t < start + 7200)
                return factor;
        return 1;
    }

    // Multiplier on a statement's hourly execution rate for the hour of t, given the current spike
    // factor.
    double profileFactor(const Statement& s, std::int64_t t, double spike) const
    {
        const int h = hourOf(t);
        switch (s.profile) {
        case Profile::Online:
            // Example: hour 10 on a weekday, spike 3 and spikeFactor 2 give 1.0 × 3 + 2 = 5.
            // Without a spike the result is just the hour's online factor.
            return onlineFactor(t) * (spike > 1 ? spike : 1.0) + (spike > 1 && s.spikeFactor > 1 ? s.spikeFactor : 0.0);
        case Profile::Steady:
            return 1;
        case Profile::Report:
            // Reports run four times as often at hours 9, 13 and 17 on weekdays. Otherwise they
            // run at 6 during a spike, for statements whose spikeFactor exceeds 1, or else at
            // 0.05.
            return (!isWeekend(t) && (h == 9 || h == 13 || h == 17)) ? 4 : (spike > 1 && s.spikeFactor > 1 ? 6 : 0.05);
        case Profile::Batch:
            // Batch statements run only in hours 1 to 4, at double rate.
            return (h >= 1 && h <= 4) ? 2 : 0;
        }
        return 1;
    }

    std::string newAddress()
    {
        // A fixed base plus a random multiple of 8 below 0x3FFFFF × 8, printed by rawHex as 16 hex
        // digits. Two calls can return the same address.
        return rawHex(0x000000038B000000ull + (m_rng.next() % 0x3FFFFF) * 8);
    }

    // One interval's activity, added to every cumulative counter.
    void advance(std::int64_t t0, std::int64_t t1)
    {
        // Interval length in seconds. An empty or reversed interval returns before m_d is
        // refilled, so the previous interval's rates stay in place.
        const double sec = static_cast<double>(t1 - t0);
        if (sec <= 0)
            return;
        // The midpoint decides the hour and the spike for the whole interval, so a four-hour
        // start-up step is shaped by a single hour.
        const std::int64_t mid = t0 + (t1 - t0) / 2;
        const double spike = spikeAt(mid);
        double sumExec = 0, sumParse = 0, sumGets = 0, sumReads = 0, sumRows = 0, sumSorts = 0, sumTx = 0, sumCpu = 0;
        double sumDmlRows = 0, sumDirectWrites = 0, sumPlsql = 0;
        for (std::size_t i = 0; i < m_db.statements.size(); ++i) {
            const Statement& s = m_db.statements[i];
            // Rarely run statements get aged out of the shared pool now and then;
            // a later run loads them again with their figures from zero, at the
            // same address or at a new one.
            StatementCum& aged = m_stmts[i];
            // Ageing applies only to loaded statements that are reports or run fewer than 50 times
            // an hour, with a 3% chance per interval. The fresh record keeps the load count and,
            // half the time, the address; otherwise the next load draws a new address.
            if (aged.loaded && (s.profile == Profile::Report || s.execPerHour < 50) && m_rng.chance(0.03)) {
                StatementCum fresh;
                fresh.loads = aged.loads;
                if (m_rng.chance(0.5))
                    fresh.address = aged.address;
                aged = std::move(fresh);
            }
            // The instance at index 0 runs the full rate, and every other instance runs the
            // statement's secondInstanceShare of it.
            const double share = m_index == 0 ? 1.0 : s.secondInstanceShare;
            // Expected executions in this interval. Example: 1,200 per hour, factor 1, scale 1,
            // base load 1, share 1 and a 3,600 s interval give 1,200 before the 15% jitter.
            const double lambda = s.execPerHour * profileFactor(s, mid, spike) * m_inst.scale * m_db.baseLoad * share
                                * sec / 3600.0 * m_rng.jitter(0.15);
            const long long ex = add(lambda);
            // A statement that did not run leaves its record untouched. If it aged out earlier, it
            // stays unloaded and is not written.
            if (ex == 0)
                continue;
            StatementCum& c = m_stmts[i];
            // The first execution after a load marks the statement loaded, counts the load and
            // draws an address unless ageing kept the old one.
            if (!c.loaded) {
                c.loaded = true;
                c.loads += 1;
                if (c.address.empty())
                    c.address = newAddress();
            }
            const long long gets = add(static_cast<double>(ex) * s.getsPerExec * m_rng.jitter(0.25));
            const long long reads = add(static_cast<double>(ex) * s.readsPerExec * m_rng.jitter(0.3));
            const long long rows = add(static_cast<double>(ex) * s.rowsPerExec * m_rng.jitter(0.2));
            const long long cpu = add(static_cast<double>(ex) * s.cpuPerExec * m_rng.jitter(0.2));
            const long long io = add(static_cast<double>(reads) * s.ioMicrosPerRead * m_rng.jitter(0.2));
            // Cluster wait exists only in a cluster: 0.4% of gets, each costing 950 µs.
            const long long cluster = m_rac ? add(static_cast<double>(gets) * 0.004 * 950) : 0;
            const long long concurrency = add(static_cast<double>(cpu) * 0.012);
            const long long application = add(static_cast<double>(ex) * s.commitRatio * 40);
            const long long plsql = add(static_cast<double>(cpu + io) * s.plsqlShare);
            // A reloaded statement that has not yet executed (execs == 0) is parsed at least once,
            // even when the parse ratio rounds to zero.
            const long long parses = std::max<long long>(c.execs == 0 ? 1 : 0, add(static_cast<double>(ex) * s.parseRatio));
            c.execs += ex;
            c.parses += parses;
            c.gets += gets;
            c.reads += reads;
            c.rows += rows;
            // Only command type 3 fetches: one fetch per execution plus one per 50 rows, using
            // integer division. Example: 10 executions returning 275 rows add 10 + 5 = 15 fetches.
            c.fetches += s.commandType == 3 ? ex + rows / 50 : 0;
            c.endOfFetch += s.commandType == 3 ? ex : 0;
            c.sorts += add(static_cast<double>(ex) * s.sortsPerExec);
            c.cpu += cpu;
            c.ioWait += io;
            c.clusterWait += cluster;
            c.concurrencyWait += concurrency;
            c.appWait += application;
            c.plsql += plsql;
            c.directWrites += add(static_cast<double>(ex) * s.directWritesPerExec);
            c.elapsed += cpu + io + cluster + concurrency + application + plsql;
            // A random second inside the interval, counting back from t1. sec is at least 1 here,
            // because empty intervals returned earlier.
            c.lastActive = t1 - m_rng.range(0, static_cast<long long>(sec) - 1);
            sumExec += static_cast<double>(ex);
            sumParse += static_cast<double>(parses);
            sumGets += static_cast<double>(gets);
            sumReads += static_cast<double>(reads);
            sumRows += static_cast<double>(rows);
            // The sorts, transactions and direct-write sums use expected values rather than the
            // rounded counters, so they add no rounding noise.
            sumSorts += static_cast<double>(ex) * s.sortsPerExec;
            sumTx += static_cast<double>(ex) * s.commitRatio;
            sumCpu += static_cast<double>(cpu);
            sumPlsql += static_cast<double>(plsql);
            // Rows of command types 2, 6 and 7 count toward block changes through sumDmlRows.
            if (s.commandType == 2 || s.commandType == 6 || s.commandType == 7)
                sumDmlRows += static_cast<double>(rows);
            sumDirectWrites += static_cast<double>(ex) * s.directWritesPerExec;
        }

        auto& d = m_d;
        // The table is cleared each interval, so any driver not set below is zero, including the
        // cluster ones outside a cluster.
        d.fill(0);
        d[kSeconds] = sec;
        // Dividing statement totals by a share scales them up to instance-wide figures, and the
        // per-second term adds a baseline. Example: 8,200 modelled executions in 3,600 s give
        // 8,200 / 0.82 + 10,800 = 20,800.
        d[kExecutions] = sumExec / 0.82 + sec * 3;
        d[kParses] = sumParse / 0.85 + sec * 0.5;
        // Hard parses are 1.1% of parses, rising to 2.75% during a spike.
        d[kHardParses] = d[kParses] * 0.011 * (spike > 1 ? 2.5 : 1.0);
        d[kLogicalReads] = sumGets / 0.86 + sec * 40;
        d[kPhysicalReads] = sumReads / 0.9 + sec * 0.5;
        d[kDirectReads] = d[kPhysicalReads] * 0.07;
        d[kRows] = sumRows / 0.9;
        d[kSorts] = sumSorts / 0.8 + d[kExecutions] * 0.01;
        d[kTransactions] = sumTx + sec * 0.05;
        d[kUserCalls] = sumExec * 1.35 + d[kTransactions];
        d[kBlockChanges] = sumDmlRows * 7 + d[kTransactions] * 5;
        // Redo grows with block changes and transactions, and log switches in advanceStorage
        // follow from it.
        d[kRedoBytes] = d[kBlockChanges] * 230 + d[kTransactions] * 420;
        d[kPhysicalWrites] = d[kBlockChanges] * 0.05 + sumDirectWrites;
        // Foreground CPU is capped at 85% of the host. Example: a 3,600 s interval on 8 CPUs caps
        // it at 3,600 × 1e6 × 8 × 0.85 = 2.448e10 µs.
        d[kCpuMicros] = std::min(sumCpu / 0.85, sec * 1e6 * m_db.cpus * 0.85);
        d[kLogons] = sec * 0.01 * (1 + onlineFactor(mid) * 3);
        // The global cache drivers are zero outside a cluster, so every counter derived from them
        // stays zero too.
        d[kGcCrBlocks] = m_rac ? d[kLogicalReads] * 0.005 : 0;
        d[kGcCurBlocks] = m_rac ? d[kBlockChanges] * 0.035 : 0;

        // Waits; the foreground part of the non-idle ones makes up DB time with the CPU.
        double fgWait = 0;
        // Background wait is rebuilt from zero each interval. Idle events add to neither it nor
        // the foreground wait.
        m_bgWait = 0;
        const auto evs = events();
        for (std::size_t k = 0; k < evs.size(); ++k) {
            const EventDef& e = evs[k];
            if (!inScope(e.scope, m_release, m_rac))
                continue;
            // Each event's wait count follows one driver from the table, scaled by the event's
            // catalog factor. Events outside the release or the cluster scope are skipped
            // entirely.
            const long long waits = add(d[e.driver] * e.factor * m_rng.jitter(0.1));
            if (waits == 0)
                continue;
            const long long time = add(static_cast<double>(waits) * e.avgMicros * m_rng.jitter(0.25));
            const long long timeouts = add(static_cast<double>(waits) * e.timeoutShare);
            const long long fg = add(static_cast<double>(waits) * e.fgShare);
            const long long fgTime = add(static_cast<double>(time) * e.fgShare);
            EventCum& c = m_events[k];
            c.waits += waits;
            c.time += time;
            c.timeouts += timeouts;
            // Each foreground increment is clamped to the interval's totals, which keeps
            // cumulative foreground waits and time at or below the totals.
            c.fgWaits += std::min(fg, waits);
            c.fgTime += std::min(fgTime, time);
            c.fgTimeouts += add(static_cast<double>(timeouts) * e.fgShare);
            // Timeouts are clamped cumulatively, because their increment is derived from the
            // unclamped timeout count.
            c.fgTimeouts = std::min(c.fgTimeouts, c.timeouts);
            spread(c.hist, m_eventShares[k], waits, kHistogramBuckets);
            // Only non-idle waits feed DB time and background wait time. Idle events still get
            // counters and histograms.
            if (!isIdleEvent(e.name)) {
                fgWait += static_cast<double>(std::min(fgTime, time));
                m_bgWait += static_cast<double>(time - std::min(fgTime, time));
            }
        }
        // DB time is foreground CPU plus foreground non-idle wait, plus 800 µs per second.
        // Example: 3,600 s with 5e9 µs CPU and 2.1e9 µs of waits gives 7.1e9 + 2.88e6 µs.
        d[kDbTimeMicros] = d[kCpuMicros] + fgWait + sec * 800;
        // Average active sessions: DB time in seconds per elapsed second. Example: 7.2e9 µs over
        // 3,600 s gives a load of 2.0.
        d[kLoad] = d[kDbTimeMicros] / sec / 1e6;
        // Background CPU has a fixed part of 12,000 µs per second, plus amounts per transaction
        // and per redo byte.
        const double bgCpu = sec * 12000 + d[kTransactions] * 60 + d[kRedoBytes] * 0.002;
        d[kTotalCpuMicros] = d[kCpuMicros] + bgCpu;
        m_plsql = sumPlsql / 0.85;

        const auto stats = sysStats();
        // Level statistics are skipped here, because writeSnapshot computes them afresh from the
        // load.
        for (std::size_t k = 0; k < stats.size(); ++k)
            if (!stats[k].level && inScope(stats[k].scope, m_release, m_rac))
                m_sysstat[k] += add(d[stats[k].driver] * stats[k].factor * m_rng.jitter(0.03));

        // advanceTimeModel has to run here, because it reads m_bgWait and m_plsql as just set. The
        // later calls read only m_d and their own counters.
        advanceTimeModel(bgCpu, mid);
        advanceCaches();
        advanceStorage(sec, mid);
        // A busy spell starting makes the automatic memory manager move memory.
        advanceMemory(sec, mid, spike > 1 && spikeAt(mid - 3600) == 1);
        if (m_rac)
            advanceCluster(sec);
    }

    // Adds this interval's time-model figures, then host CPU, paging and resource-manager wait,
    // all derived from m_d.
    void advanceTimeModel(double bgCpu, std::int64_t mid)
    {
        const auto& d = m_d;
        const auto names = timeModelNames();
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string_view n = names[k];
            double v = 0;
            if (n == "DB time")
                v = d[kDbTimeMicros];
            else if (n == "DB CPU")
                v = d[kCpuMicros];
            else if (n == "background elapsed time")
                v = bgCpu + m_bgWait;
            else if (n == "background cpu time")
                v = bgCpu;
            else if (n == "sequence load elapsed time")
                v = d[kTransactions] * 3;
            else if (n == "parse time elapsed")
                v = d[kParses] * 18 + d[kHardParses] * 1100;
            else if (n == "hard parse elapsed time")
                v = d[kHardParses] * 1000;
            else if (n == "sql execute elapsed time")
                v = d[kDbTimeMicros] * 0.91;
            else if (n == "connection management call elapsed time")
                v = d[kLogons] * 2500;
            else if (n == "failed parse elapsed time")
                v = d[kHardParses] * 6;
            else if (n == "hard parse (sharing criteria) elapsed time")
                v = d[kHardParses] * 40;
            else if (n == "hard parse (bind mismatch) elapsed time")
                v = d[kHardParses] * 6;
            else if (n == "PL/SQL execution elapsed time")
                v = m_plsql;
            else if (n == "PL/SQL compilation elapsed time")
                v = d[kHardParses] * 8;
            else if (n == "repeated bind elapsed time")
                v = d[kExecutions] * 0.3;
            else if (n == "RMAN cpu time (backup/restore)")
                v = hourOf(mid) == 3 ? d[kSeconds] * 150000 : 0;
            // Every name, matched or not, goes through add, so names the chain does not list gain
            // zero.
            m_timeModel[k] += add(v);
        }
        // Host CPU in centiseconds: the instance plus a little of everything else on the host.
        const double capacity = d[kSeconds] * 100 * m_db.cpus;
        // Busy time is the instance's CPU in centiseconds plus 3% of capacity for other work,
        // capped at 97%. Example: 3.6e9 µs gives 360,000 + 43,200 = 403,200 busy and 1,036,800
        // idle.
        const double busy = std::min(capacity * 0.97, d[kTotalCpuMicros] / 1e4 + capacity * 0.03);
        m_os[1] += add(busy);
        m_os[0] += add(capacity - busy);
        m_os[2] += add(busy * 0.78);
        m_os[3] += add(busy * 0.2);
        // I/O wait follows physical reads and is capped at 20% of capacity.
        m_os[4] += add(std::min(capacity * 0.2, d[kPhysicalReads] * 0.05));
        m_os[5] += add(busy * 0.004);
        m_os[6] += add(busy * 0.05);
        m_vmIn += add(d[kSeconds] * (1500 + 120 * d[kLoad]));
        // Page-outs jump from 50 to 40,000 per second once the load passes 6.
        m_vmOut += add(d[kLoad] > 6 ? d[kSeconds] * 40000 : d[kSeconds] * 50);
        // The Resource Manager holds sessions back only under a high load.
        m_rsrcWait += add(d[kLoad] > 3 ? busy * (d[kLoad] - 3) * 0.004 : 0);
    }

    // Adds latch, enqueue, library cache, row cache, buffer wait and mutex counters for the
    // interval, all driven by entries in m_d.
    void advanceCaches()
    {
        const auto& d = m_d;
        const auto ls = latches();
        for (std::size_t k = 0; k < ls.size(); ++k) {
            const LatchDef& l = ls[k];
            if (!inScope(l.scope, m_release, m_rac))
                continue;
            auto& c = m_latches[k];
            const long long gets = add(d[l.driver] * l.getsFactor * m_rng.jitter(0.05));
            const long long misses = add(static_cast<double>(gets) * l.missRatio * m_rng.jitter(0.3));
            // 8% of misses sleep, and each sleep adds 450 to the wait time in c[6].
            const long long sleeps = add(static_cast<double>(misses) * 0.08);
            c[0] += gets;
            c[1] += misses;
            c[2] += sleeps;
            const long long imm = add(d[l.driver] * l.immediateFactor);
            c[3] += imm;
            c[4] += add(static_cast<double>(imm) * l.missRatio * 0.5);
            // Misses that did not sleep.
            c[5] += misses - sleeps;
            c[6] += add(static_cast<double>(sleeps) * 450);
        }
        const auto lm = latchMisses();
        for (std::size_t k = 0; k < lm.size(); ++k) {
            // Each miss location is matched to its parent latch by name. When several in-scope
            // latches share that name, each of them adds to the location.
            for (std::size_t p = 0; p < ls.size(); ++p)
                if (ls[p].name == lm[k].parent && inScope(ls[p].scope, m_release, m_rac)) {
                    // Uses the parent's expected sleeps rather than its rounded counter, so the
                    // location totals only track the latch figures.
                    const double sleeps = d[ls[p].driver] * ls[p].getsFactor * ls[p].missRatio * 0.08;
                    m_latchMisses[k][0] += add(sleeps * lm[k].share * 0.01);
                    m_latchMisses[k][1] += add(sleeps * lm[k].share);
                    m_latchMisses[k][2] += add(sleeps * lm[k].share * 0.9);
                }
        }
        const auto eq = enqueues();
        for (std::size_t k = 0; k < eq.size(); ++k) {
            // Enqueues ignore the scope rules and are counted for every entry in the catalog.
            const long long req = add(d[eq[k].driver] * eq[k].factor);
            const long long waits = add(static_cast<double>(req) * eq[k].waitShare);
            m_enqueues[k][0] += req;
            m_enqueues[k][1] += waits;
            // The third counter, one request in 100,000, is subtracted from the requests when
            // written.
            m_enqueues[k][2] += add(static_cast<double>(req) * 0.00001);
            m_enqueues[k][3] += add(static_cast<double>(waits) * eq[k].avgWaitMs * m_rng.jitter(0.3));
        }
        const auto ns = libraryNamespaces();
        for (std::size_t k = 0; k < ns.size(); ++k) {
            auto& c = m_namespaces[k];
            const long long gets = add(d[ns[k].driver] * ns[k].getsFactor);
            const long long pins = add(d[ns[k].driver] * ns[k].pinsFactor);
            c[0] += gets;
            // Gets minus get misses. pins minus pin misses follows the same rule in c[3].
            c[1] += gets - add(static_cast<double>(gets) * ns[k].getMiss);
            c[2] += pins;
            c[3] += pins - add(static_cast<double>(pins) * ns[k].pinMiss);
            c[4] += add(static_cast<double>(pins) * ns[k].pinMiss * 0.05);
            c[5] += add(static_cast<double>(gets) * ns[k].getMiss * 0.01);
            // The last five namespace counters grow only in a cluster and stay zero otherwise.
            if (m_rac) {
                c[6] += add(static_cast<double>(gets) * 0.02);
                c[7] += add(static_cast<double>(pins) * 0.01);
                c[8] += add(static_cast<double>(pins) * 0.01);
                c[9] += add(static_cast<double>(gets) * 0.0005);
                c[10] += add(static_cast<double>(gets) * 0.0004);
            }
        }
        const auto rc = rowCaches();
        for (std::size_t k = 0; k < rc.size(); ++k) {
            auto& c = m_rowCaches[k];
            const long long gets = add(d[rc[k].driver] * rc[k].getsFactor);
            c[0] += gets;
            c[1] += add(static_cast<double>(gets) * rc[k].missRatio);
            c[2] += add(static_cast<double>(gets) * 0.001);
            c[4] += add(static_cast<double>(gets) * 0.0005);
            c[5] += add(static_cast<double>(gets) * 0.0005);
            if (m_rac) {
                c[6] += add(static_cast<double>(gets) * rc[k].missRatio * 0.8);
                c[7] += add(static_cast<double>(gets) * rc[k].missRatio * 0.02);
                c[8] += add(static_cast<double>(gets) * rc[k].missRatio * 0.7);
            }
        }
        const auto wc = bufferWaitClasses();
        for (std::size_t k = 0; k < wc.size(); ++k) {
            const long long waits = add(d[wc[k].driver] * wc[k].factor);
            m_waitstat[k][0] += waits;
            m_waitstat[k][1] += add(static_cast<double>(waits) * wc[k].avgCentis * m_rng.jitter(0.3));
        }
        const auto mx = mutexSleeps();
        for (std::size_t k = 0; k < mx.size(); ++k) {
            // Mutex sleeps follow hard parses, 100 times the catalog factor each, and each sleep
            // adds 350 to the second counter.
            const long long sleeps = add(d[kHardParses] * mx[k].factor * 100);
            m_mutex[k][0] += sleeps;
            m_mutex[k][1] += add(static_cast<double>(sleeps) * 350);
        }
    }

    // Adds segment, file, rollback, buffer pool, redo log and I/O function counters for the
    // interval.
    void advanceStorage(double sec, std::int64_t mid)
    {
        const auto& d = m_d;
        for (std::size_t k = 0; k < m_db.segments.size(); ++k) {
            const SegmentDef& s = m_db.segments[k];
            auto& c = m_segments[k];
            // Each segment takes its read, write and busy shares of the instance-wide drivers. The
            // cluster counters stay zero outside a cluster, because their drivers do.
            c[0] += add(d[kLogicalReads] * s.readShare * 0.9);
            c[1] += add(d[kBlockChanges] * s.busyShare * 0.00001);
            c[2] += add(d[kBlockChanges] * s.writeShare);
            c[3] += add(d[kPhysicalReads] * s.readShare);
            c[4] += add(d[kPhysicalWrites] * s.writeShare);
            c[5] += add(d[kDirectReads] * s.readShare * 0.5);
            c[6] += add(d[kPhysicalWrites] * 0.05 * s.writeShare);
            c[7] += add(d[kGcCrBlocks] * s.readShare);
            c[8] += add(d[kGcCurBlocks] * s.writeShare);
            c[9] += add(d[kGcCurBlocks] * 0.01 * s.busyShare);
            c[10] += add(d[kTransactions] * 0.00003 * s.itlShare);
            c[11] += add(d[kTransactions] * 0.0012 * s.lockShare);
        }
        for (std::size_t k = 0; k < m_db.files.size(); ++k) {
            const FileDef& f = m_db.files[k];
            auto& c = m_files[k];
            // Temporary files follow sorts. Other files take their share of physical reads and
            // writes.
            const double blocksRead = f.temp ? d[kSorts] * 0.05 : d[kPhysicalReads] * f.readShare;
            const double blocksWritten = f.temp ? d[kSorts] * 0.04 : d[kPhysicalWrites] * f.writeShare;
            // Data files read in requests of about 1.2 blocks, with 84 requests per 100 blocks,
            // and 96% of the requests read a single block. Temporary files read ten blocks per
            // request and have no single-block reads.
            const long long reads = add(blocksRead * (f.temp ? 0.1 : 0.84));
            const long long singles = f.temp ? 0 : add(static_cast<double>(reads) * 0.96);
            const long long writes = add(blocksWritten * 0.7);
            c[0] += reads;
            c[1] += writes;
            c[2] += singles;
            c[3] += add(static_cast<double>(reads) * 0.52 * m_rng.jitter(0.2));
            c[4] += add(static_cast<double>(writes) * 0.15);
            c[5] += add(static_cast<double>(singles) * 0.5 * m_rng.jitter(0.2));
            // Block counts are never below request counts, even after rounding.
            c[6] += std::max(reads, add(blocksRead));
            c[7] += std::max(writes, add(blocksWritten));
            c[8] += add(d[kBlockChanges] * 0.000012 * f.writeShare);
            c[9] += add(d[kBlockChanges] * 0.000012 * f.writeShare * 0.8);
            // Computed once for the whole process, centred on 5: log2(5) + 0.5 is about 2.82, so
            // bucket 3 gets the largest share.
            static const auto shares = bucketShares(5.0, kFileBuckets);
            // Data files add their single-block reads to the histogram. Temporary files, which
            // have none, add all their reads.
            spread(m_fileHist[k], shares, singles + (f.temp ? reads : 0), kFileBuckets);
        }
        for (std::size_t k = 0; k < m_rollstat.size(); ++k) {
            auto& c = m_rollstat[k];
            // Segment 0 takes 0.2% and each of the other ten takes 10%.
            const double share = k == 0 ? 0.002 : 0.1;
            c[0] += add(d[kRedoBytes] * 0.3 * share); // writes (bytes)
            c[1] += add(d[kTransactions] * share);
            c[2] += add(d[kTransactions] * 3.1 * share);
            c[3] += add(d[kTransactions] * 0.00002 * share);
            c[4] += add(sec * 0.00005);
            // Extents and wraps derive from the segment's redo-based write bytes, at one per 6e6
            // and one per 9e7 bytes.
            c[5] += add(d[kRedoBytes] * 0.3 * share / 6e6);
            c[6] += add(d[kRedoBytes] * 0.3 * share / 9e7);
        }
        const double lr = d[kLogicalReads];
        m_pool[0] += add(d[kPhysicalReads] * 0.93);                       // buffers got
        m_pool[1] += add(d[kPhysicalWrites] * 0.94);                      // written
        m_pool[2] += add(d[kPhysicalReads] * 0.02);                       // scanned
        m_pool[3] += add(d[kPhysicalWrites] * 0.0002);                    // free buffer waits
        m_pool[4] += add(d[kPhysicalWrites] * 0.00005);                   // write complete waits
        m_pool[5] += add(d[kBlockChanges] * 0.000012);                    // buffer busy waits
        m_pool[6] += add(d[kPhysicalReads] * 1.2);                        // free buffers inspected
        m_pool[7] += add(d[kPhysicalWrites] * 0.01);                      // dirty buffers inspected
        m_pool[8] += add(d[kBlockChanges]);
        m_pool[9] += add(lr * 0.084);
        m_pool[10] += add(lr * 0.902);
        m_pool[11] += add(d[kPhysicalReads] * 0.93);
        // A quarter of physical writes count as checkpoint writes, which writePools reports.
        m_ckptWrites += add(d[kPhysicalWrites] * 0.25);
        m_redoInLog += d[kRedoBytes];
        const double logSize = 512.0 * 1024 * 1024;
        // A loop rather than an if, so one long interval can switch logs several times while the
        // remainder carries over. Example: 600 MiB of redo gives one switch and leaves 88 MiB in
        // the log.
        while (m_redoInLog >= logSize) {
            m_redoInLog -= logSize;
            ++m_sequence;
            ++m_otherSequence;
        }
        const auto fs = iostatFunctions();
        for (std::size_t k = 0; k < fs.size(); ++k) {
            const std::string_view f = fs[k];
            double smallReads = 0, smallWrites = 0, largeReads = 0, largeWrites = 0;
            // Each I/O function draws its small and large requests from a different driver, and
            // function names not listed add nothing.
            if (f == "Buffer Cache Reads")
                smallReads = d[kPhysicalReads] * 0.93;
            else if (f == "DBWR")
                smallWrites = d[kPhysicalWrites] * 0.7;
            else if (f == "LGWR")
                smallWrites = d[kTransactions] * 0.82, largeWrites = d[kRedoBytes] / 4e6;
            else if (f == "Direct Reads")
                largeReads = d[kDirectReads] / 16;
            else if (f == "Direct Writes")
                largeWrites = d[kPhysicalWrites] * 0.06 / 8;
            else if (f == "ARCH")
                largeReads = d[kRedoBytes] / 1e6, largeWrites = d[kRedoBytes] / 1e6;
            else if (f == "RMAN")
                largeReads = hourOf(mid) == 3 ? d[kSeconds] * 25 : 0; // the nightly backup
            else if (f == "Others")
                smallReads = d[kSeconds] * 2, smallWrites = d[kSeconds] * 0.5;
            auto& c = m_iostat[k];
            // Small requests count as 8 KiB each, converted to MiB: 128 of them make 1.
            c[0] += add(smallReads * 8192 / 1048576);
            c[1] += add(smallWrites * 8192 / 1048576);
            c[2] += add(largeReads);
            c[3] += add(largeWrites);
            c[4] += add(smallReads);
            c[5] += add(smallWrites);
            c[6] += add(largeReads);
            c[7] += add(largeWrites);
            // Waits are 90% of read requests and wait time is 4.8 per read request. Writes add to
            // neither.
            c[8] += add((smallReads + largeReads) * 0.9);
            c[9] += add((smallReads + largeReads) * 4.8);
        }
    }

    // Adds PGA and work-area counters, then sometimes moves granules between the shared pool and
    // the buffer cache.
    void advanceMemory(double sec, std::int64_t mid, bool pressure)
    {
        const auto& d = m_d;
        m_pga[0] += add(d[kSorts] * 180000 * m_rng.jitter(0.2));
        m_pga[1] += add(d[kSorts] * 0.002 * 4e6);
        // One over-allocation per interval while the load exceeds 8.
        m_pga[2] += d[kLoad] > 8 ? 1 : 0;
        m_pga[3] += add(sec / 3);
        const double sorts = d[kSorts];
        for (std::size_t k = 0; k < m_workarea.size(); ++k) {
            // Each bucket gets 45% of the previous one's work areas. One-pass runs start at bucket
            // 7 and multi-pass runs at bucket 11.
            const double share = std::pow(0.45, static_cast<double>(k));
            m_workarea[k][0] += add(sorts * share * 0.55);
            m_workarea[k][1] += k > 6 ? add(sorts * share * 0.01) : 0;
            m_workarea[k][2] += k > 10 ? add(sorts * share * 0.001) : 0;
        }
        // Automatic memory management moves a granule now and then.
        if (m_release != Release::V9 && (pressure || m_rng.chance(0.01))) {
            // Under pressure the shared pool always grows. Otherwise, in 1% of intervals, it grows
            // or shrinks with even odds.
            const bool grow = pressure || m_rng.chance(0.5);
            // Between one and four granules, from 1 + m_rng.range(0, 3).
            const long long step = kGranule * (1 + m_rng.range(0, 3));
            const long long oldShared = m_sharedPool, oldCache = m_bufferCache;
            // The buffer cache gives or takes the same step, so the two sizes always sum to their
            // configured total.
            m_sharedPool += grow ? step : -step;
            m_bufferCache -= grow ? step : -step;
            if (m_release == Release::V11) {
                m_resizeOps.push_back({"shared pool", grow ? "GROW" : "SHRINK", "IMMEDIATE", "COMPLETE",
                                       "shared_pool_size", mid, mid + 1, oldShared, m_sharedPool, m_sharedPool});
                m_resizeOps.push_back({"DEFAULT buffer cache", grow ? "SHRINK" : "GROW", "IMMEDIATE", "COMPLETE",
                                       "db_cache_size", mid, mid + 1, oldCache, m_bufferCache, m_bufferCache});
            }
        }
    }

    // Adds the cluster message, block server, transfer, remastering and ping counters. advance
    // calls it only in a cluster.
    void advanceCluster(double sec)
    {
        const auto& d = m_d;
        const auto names = dlmMiscNames();
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string_view n = names[k];
            // Names the chain below does not list get 2% of consistent-read blocks.
            double v = d[kGcCrBlocks] * 0.02;
            if (n == "messages sent directly")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 2.1;
            else if (n == "messages sent indirectly")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 0.6;
            else if (n == "messages flow controlled")
                v = d[kGcCrBlocks] * 0.001;
            else if (n == "gcs msgs received")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 2.4;
            else if (n == "gcs msgs process time(ms)")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 2.4 * 0.011;
            else if (n == "ges msgs received")
                v = d[kGcCurBlocks] * 0.8 + sec * 3;
            else if (n == "ges msgs process time(ms)")
                v = (d[kGcCurBlocks] * 0.8 + sec * 3) * 0.02;
            else if (n == "msgs sent queued")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 0.4;
            else if (n == "msgs sent queue time (ms)")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 0.4 * 0.03;
            else if (n == "msgs sent queued on ksxp")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 2.7;
            else if (n == "msgs sent queue time on ksxp (ms)")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 2.7 * 0.09;
            else if (n == "msgs received queued")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 3.2;
            else if (n == "msgs received queue time (ms)")
                v = (d[kGcCrBlocks] + d[kGcCurBlocks]) * 3.2 * 0.012;
            m_dlm[k] += add(v);
        }
        const double cr = d[kGcCrBlocks], cur = d[kGcCurBlocks];
        const double crShares[17] = {1, 0.02, 0.93, 0.05, 0.02, 0.96, 0.01, 0.01, 0.02, 0.0, 0.001, 0.0005, 0, 0.03, 0.002, 0, 0};
        // Slot 16 is a running maximum rather than a sum. It stays 300 while no consistent-read
        // blocks have been served and otherwise lies between 700 and 1,300.
        for (int k = 0; k < 17; ++k)
            if (k != 16)
                m_cr[k] += add(cr * crShares[k]);
        // FLUSH_MAX_TIME: the longest flush since startup, in microseconds.
        m_cr[16] = std::max(m_cr[16], static_cast<long long>(300 + std::fmod(cr * 7.3, 600.0) + (cr > 0 ? 400 : 0)));
        const double curShares[15] = {0.9, 0.08, 0.015, 0.004, 0.001, 0.85, 0.12, 0.02, 0.008, 0.002,
                                      0.7, 0.25, 0.04, 0.008, 0.002};
        // The first five current-block slots split all current blocks. The remaining ten are
        // shares of 5% of them.
        for (int k = 0; k < 15; ++k)
            m_current[k] += add((k < 5 ? cur : cur * 0.05) * curShares[k]);
        // The four block-class shares sum to one, in the order writeCluster names them.
        const double classShares[4] = {0.86, 0.05, 0.06, 0.03};
        for (int k = 0; k < 4; ++k) {
            auto& c = m_transfer[k];
            c[0] += add(cr * classShares[k] * 0.95);
            c[1] += add(cr * classShares[k] * 0.04);
            c[2] += add(cr * classShares[k] * 0.002);
            c[3] += add(cur * classShares[k] * 0.93);
            c[4] += add(cur * classShares[k] * 0.06);
            c[5] += add(cur * classShares[k] * 0.001);
        }
        // About 0.6 remastering operations per hour, and each slot below adds a fixed cost per
        // operation.
        const long long ops = add(sec / 3600 * 0.6);
        m_remaster[0] += ops;
        m_remaster[1] += ops * add(450);
        m_remaster[2] += ops * add(12);
        for (int k = 3; k < 9; ++k)
            m_remaster[k] += ops * add(60);
        m_remaster[9] += ops * add(300);
        m_remaster[10] += ops * add(900);
        m_remaster[11] += ops * add(880);
        // Slot 12 is overwritten rather than accumulated.
        m_remaster[12] = 40 + m_rng.range(0, 20);
        // A ping every 5 s: 500 B about 0.8 ms (deviation 0.15 ms), 8 KB about
        // 1.6 ms (0.3 ms); the squares are kept as the views keep them, in
        // thousandths of a square microsecond.
        const long long pings = add(sec / 5);
        // One ping per 5 s, 720 per hour. The square sums use mean² plus deviation², so 720 pings
        // add 720 × 662,500 / 1,000 = 477,000 for the 500 B case.
        m_pings[0] += pings;
        m_pings[1] += pings * 800;
        m_pings[2] += pings * (800 * 800 + 150 * 150) / 1000;
        m_pings[3] += pings * 1600;
        m_pings[4] += pings * (1600 * 1600 + 300 * 300) / 1000;
    }

    // --- writing a snapshot ---------------------------------------------------------

    void writeDatabaseInstance(std::int64_t startup, long long firstSnapId)
    {
        // One instance row per start-up, so a restart adds a second row with the new start-up
        // time.
        m_w.databaseInstance->insert({m_db.dbid, m_inst.number, startup, firstSnapId, m_rac ? "YES" : "NO",
                                      m_db.version, m_db.name, m_inst.name, m_inst.host, m_db.platform});
    }

    // Writes every table for one snapshot from the current counters. Level statistics, row cache
    // usage and a few other fields are drawn afresh on each call.
    void writeSnapshot(int index, long long sid, std::int64_t t, std::int64_t startup, int level)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const bool v9 = m_release == Release::V9;
        // Apart from the id, times and level, the snapshot row holds fixed threshold values and a
        // few random fields. The two release 9 values are null for other releases.
        m_w.snapshot->insert({sid, dbid, in, t, startup, 130 + m_rng.range(0, 40), m_rng.range(1, 60000), level, nullptr,
                              100, 1000, 1000, 10000, 1048576, 20, 1000, 10000, 100, 100, 100, 1000, 1000,
                              v9 ? Val(1000) : Val(), v9 ? Val(1000) : Val(), m_rng.range(1, 9), "FALSE", nullptr});
        const auto& d = m_d;
        // The load is floored at 0.2, so level statistics and the process and PGA estimates never
        // drop to their bare minimum.
        const double load = std::max(0.2, d[kLoad]);

        const auto stats = sysStats();
        for (std::size_t k = 0; k < stats.size(); ++k) {
            const SysStatDef& s = stats[k];
            if (!inScope(s.scope, m_release, m_rac))
                continue;
            // Level statistics are current values rather than totals: factor × (1 + 0.6 × load)
            // with 5% jitter. Example: factor 100 at load 2 gives about 220.
            const long long v = s.level ? add(s.factor * (1 + load * 0.6) * m_rng.jitter(0.05)) : m_sysstat[k];
            m_w.sysstat->insert({sid, dbid, in, s.number, s.name, v});
        }

        const auto evs = events();
        for (std::size_t k = 0; k < evs.size(); ++k) {
            const EventCum& c = m_events[k];
            // Events that never waited since start-up get no rows at all, including no histogram
            // rows.
            if (c.waits == 0)
                continue;
            // The name hash is masked to 31 bits, so the event id is never negative.
            const long long eventId = nameHash(evs[k].name) & 0x7FFFFFFF;
            m_w.systemEvent->insert({sid, dbid, in, evs[k].name, c.waits, c.timeouts, c.time, c.fgWaits, c.fgTimeouts,
                                     c.fgTime, eventId});
            // The background row holds the part of the totals that is not foreground, and it is
            // written only when that part has waits.
            if (c.waits > c.fgWaits)
                m_w.bgEvent->insert({sid, dbid, in, evs[k].name, c.waits - c.fgWaits, c.timeouts - c.fgTimeouts,
                                     c.time - c.fgTime});
            // Bucket b is labelled 1 << b. Empty buckets are left out.
            for (int b = 0; b < kHistogramBuckets; ++b)
                if (c.hist[b] > 0)
                    m_w.eventHistogram->insert({sid, dbid, in, eventId, 1LL << b, c.hist[b]});
        }

        const auto wc = bufferWaitClasses();
        for (std::size_t k = 0; k < wc.size(); ++k)
            m_w.waitstat->insert({sid, dbid, in, wc[k].name, m_waitstat[k][0], m_waitstat[k][1]});

        const auto ls = latches();
        for (std::size_t k = 0; k < ls.size(); ++k) {
            if (!inScope(ls[k].scope, m_release, m_rac))
                continue;
            const auto& c = m_latches[k];
            // Release 9 splits sleeps 90/10 into two columns. Example: 25 sleeps give 22 and 3.
            // Other releases write zeros there.
            const long long s1 = v9 ? c[2] * 9 / 10 : 0, s2 = v9 ? c[2] - s1 : 0;
            m_w.latch->insert({sid, dbid, in, ls[k].name, ls[k].number, ls[k].level, c[0], c[1], c[2], c[3], c[4], c[5],
                               s1, s2, 0, 0, c[6]});
        }
        const auto lm = latchMisses();
        for (std::size_t k = 0; k < lm.size(); ++k)
            if (m_latchMisses[k][1] > 0)
                m_w.latchMisses->insert({sid, dbid, in, lm[k].parent, lm[k].where, m_latchMisses[k][0],
                                         m_latchMisses[k][1], m_latchMisses[k][2]});

        const auto ns = libraryNamespaces();
        for (std::size_t k = 0; k < ns.size(); ++k) {
            const auto& c = m_namespaces[k];
            m_w.libraryCache->insert({sid, dbid, in, ns[k].name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                                      c[9], c[10]});
        }
        const auto rc = rowCaches();
        for (std::size_t k = 0; k < rc.size(); ++k) {
            const auto& c = m_rowCaches[k];
            // Usage is the catalog value plus up to a tenth more, and the total written beside it
            // is 5% above the usage.
            const long long usage = rc[k].usage + m_rng.range(0, rc[k].usage / 10 + 1);
            m_w.rowCache->insert({sid, dbid, in, rc[k].parameter, usage + usage / 20, usage, c[0], c[1], c[2], c[3],
                                  c[2], c[4], c[5], c[6], c[7], c[8]});
        }

        // These run after the rows above and read the same counters. writeAdvisories uses the
        // sizes and physical reads as they stand at this snapshot.
        writePools(sid);
        writeUndo(sid, t);
        writeMemory(sid, t, load);
        writeAdvisories(sid);
        writeEnqueues(sid);
        writeFiles(sid);
        writeStatements(index, sid, t, level);
        // Segment statistics are written only at level 7 and above.
        if (level >= 7)
            writeSegments(sid);
        writeOs(sid, load);
        if (m_rac)
            writeCluster(sid);
    }

    // Writes the buffer pool, rollback segment, recovery and redo thread rows.
    void writePools(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const auto& p = m_pool;
        // Bytes to buffers at the 8,192-byte block size. Example: 1 GiB gives 131,072 buffers.
        const long long buffers = m_bufferCache / 8192;
        m_w.bufferPool->insert({sid, dbid, in, 3, "DEFAULT", 8192, buffers, buffers * 3 / 4, buffers / 4, buffers,
                                p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[1]});
        // A KEEP row exists only when a keep cache is configured. Its activity is fixed fractions
        // of the DEFAULT pool's counters.
        if (m_db.keepCache > 0) {
            const long long kb = m_db.keepCache / 8192;
            m_w.bufferPool->insert({sid, dbid, in, 1, "KEEP", 8192, kb, kb, 0, kb, p[0] / 50, p[1] / 80, 0, 0, 0, 0,
                                    p[6] / 50, 0, p[8] / 60, p[9] / 40, p[10] / 30, p[11] / 50, p[1] / 80});
        }
        for (std::size_t k = 0; k < m_rollstat.size(); ++k) {
            const auto& c = m_rollstat[k];
            // Segment 0 is fixed at 385,024 bytes. The others are 2 MiB plus (extends % 7) MiB, so
            // their size cycles rather than only growing.
            const long long size = k == 0 ? 385024 : 2 * 1048576 + (c[5] % 7) * 1048576;
            m_w.rollstat->insert({sid, dbid, in, static_cast<long long>(k), size / 65536, size, c[0], m_rng.range(0, 3),
                                  c[2], c[3], nullptr, size + c[6] * 1048576, c[4], c[5], c[6] + c[4],
                                  c[4] ? size / 3 : 0, size / 2});
        }
        m_w.recovery->insert({sid, dbid, in, 1200 + m_rng.range(0, 4000), 30000 + m_rng.range(0, 90000), 184320,
                              1769472, nullptr, nullptr, 184320, 0, 12 + m_rng.range(0, 8), m_ckptWrites});
        // The log group cycles through 1, 2 and 3 with the sequence. Example: sequence 7 writes
        // group 2.
        m_w.thread->insert({sid, dbid, in, m_inst.number, m_inst.number, "OPEN", m_startup,
                            1 + m_sequence % 3, m_sequence});
        if (m_rac) {
            // The other thread is taken as instance 2 for instance 1 and as instance 1 for any
            // other. It shows the database's start-up time and its own sequence.
            const int other = m_inst.number == 1 ? 2 : 1;
            m_w.thread->insert({sid, dbid, in, other, other, "OPEN", m_db.startupTime, 1 + m_otherSequence % 3,
                                m_otherSequence});
        }
    }

    void writeUndo(long long sid, std::int64_t t)
    {
        // The ten-minute periods (on the clock's tens of minutes) that ended since
        // the previous snapshot; the first after a start-up begins with it.
        const std::int64_t from = std::max(m_startup, m_previousSnapTime > 0 ? m_previousSnapTime : t - 3600);
        // Walks back over period ends on multiples of 600 s, newest first. Example: t = 36,005
        // after a snapshot at 32,403 writes the periods ending at 36,000, 35,400 and so on down to
        // 33,000, six rows in all.
        for (std::int64_t e = t / 600 * 600; e > from; e -= 600) {
            // A period that would begin before start-up is clipped to start at it.
            const std::int64_t b = std::max(m_startup, e - 600);
            const double busy = onlineFactor(b);
            // Undo blocks follow the online curve of the period's start hour, scaled by the
            // instance. The longest query can reach 5,400 s plus 60 only for periods starting in
            // hour 2.
            const long long blocks = add(200 + 9000 * busy * m_inst.scale * m_rng.jitter(0.3));
            const bool v9 = m_release == Release::V9;
            // Outside release 9 this picks a random statement, so m_db.statements must not be
            // empty there. Instance 1 reports undo segment number 2 and every other instance
            // reports 6.
            m_w.undostat->insert({b, e, sid, m_db.dbid, m_inst.number, m_inst.number == 1 ? 2 : 6, blocks,
                                  add(300 + 40000 * busy), 60 + m_rng.range(0, hourOf(b) == 2 ? 5400 : 900),
                                  v9 ? Val() : Val(m_db.statements[m_rng.next() % m_db.statements.size()].sqlId),
                                  1 + add(12 * busy), 0, 0, 0, add(blocks / 200.0), add(blocks * 0.8), 0,
                                  m_rng.chance(0.002) ? 1 : 0, 0, add(blocks * 0.3), add(blocks * 40.0),
                                  add(blocks * 120.0), 900 + m_rng.range(0, 2400)});
        }
    }

    // Writes the memory layout, parameters, PGA and work-area figures, SQL totals and resource
    // limits for one snapshot.
    void writeMemory(long long sid, std::int64_t t, double load)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const bool v9 = m_release == Release::V9;
        // The redo buffer is the configured log buffer plus 256 KiB.
        const long long redo = m_db.logBuffer + 262144;
        const long long fixed = 2233336 + m_inst.number * 8;
        const long long buffers = m_bufferCache + m_db.keepCache;
        // Variable size is the pools' configured sum for release 9, or the SGA target minus the
        // buffers for later releases, less fixed and redo plus four granules.
        const long long variable = (v9 ? m_db.sharedPool + m_db.largePool + m_db.javaPool : m_db.sgaTarget - buffers)
                                 - fixed - redo + 4 * kGranule;
        const std::pair<const char*, long long> sga[] = {
            {"Fixed Size", fixed}, {"Variable Size", variable}, {"Database Buffers", buffers}, {"Redo Buffers", redo}};
        for (const auto& [name, value] : sga)
            m_w.sga->insert({sid, dbid, in, name, value, m_startup, m_rac ? "YES" : "NO", m_db.version});

        // The shared pool's free share swings daily between 3% and 13%, plus up to 3% at random.
        // The period is one day because 6.283 is roughly 2π.
        const double freeShare = 0.08 + 0.05 * std::sin(static_cast<double>(t) / 86400.0 * 6.283) + m_rng.between(0, 0.03);
        struct Area {
            const char* pool;
            const char* name;
            double share;
        };
        const Area shared[] = {
            {"shared pool", "free memory", freeShare}, {"shared pool", "sql area", 0.31},
            {"shared pool", "library cache", 0.12},     {"shared pool", "row cache", 0.04},
            {"shared pool", "KGH: NO ACCESS", 0.09},    {"shared pool", "db_block_hash_buckets", 0.03},
            {"shared pool", "PL/SQL MPCODE", 0.02},     {"shared pool", "KQR L PO", 0.015},
            {"shared pool", "ASH buffers", 0.04},       {"shared pool", "event statistics per sess", 0.025},
        };
        double used = 0;
        for (const Area& a : shared) {
            // Release 9 leaves out ASH buffers, so their 4% goes to miscellaneous instead.
            if (!v9 || std::string_view(a.name) != "ASH buffers") {
                m_w.sgastat->insert({sid, dbid, in, a.name, a.pool, static_cast<long long>(m_sharedPool * a.share)});
                used += a.share;
            }
        }
        // Miscellaneous takes whatever share is left and never goes negative.
        m_w.sgastat->insert({sid, dbid, in, "miscellaneous", "shared pool",
                             static_cast<long long>(m_sharedPool * std::max(0.0, 1 - used))});
        m_w.sgastat->insert({sid, dbid, in, "free memory", "large pool", m_db.largePool * 9 / 10});
        m_w.sgastat->insert({sid, dbid, in, "PX msg pool", "large pool", m_db.largePool / 10});
        m_w.sgastat->insert({sid, dbid, in, "free memory", "java pool", m_db.javaPool * 7 / 10});
        m_w.sgastat->insert({sid, dbid, in, "joxs heap", "java pool", m_db.javaPool * 3 / 10});
        if (!v9)
            m_w.sgastat->insert({sid, dbid, in, "free memory", "streams pool", m_db.streamsPool});
        m_w.sgastat->insert({sid, dbid, in, "buffer_cache", nullptr, buffers});
        m_w.sgastat->insert({sid, dbid, in, "fixed_sga", nullptr, fixed});
        m_w.sgastat->insert({sid, dbid, in, "log_buffer", nullptr, redo});

        // PGA in use is 12% of the target plus 5% per unit of load, capped at 90%. Example: load 2
        // gives 22%.
        const long long pgaInuse = static_cast<long long>(m_db.pgaTarget * std::min(0.9, 0.12 + load * 0.05));
        for (std::string_view name : pgaStatNames()) {
            Val v;
            if (name == "aggregate PGA target parameter")
                v = m_db.pgaTarget;
            else if (name == "aggregate PGA auto target")
                v = m_db.pgaTarget * 3 / 4 - pgaInuse / 4;
            else if (name == "global memory bound")
                v = std::min<long long>(m_db.pgaTarget / 20, 104857600);
            else if (name == "total PGA inuse")
                v = pgaInuse;
            else if (name == "total PGA allocated")
                v = pgaInuse * 5 / 4;
            else if (name == "maximum PGA allocated")
                v = m_db.pgaTarget * 7 / 10;
            else if (name == "total freeable PGA memory")
                v = pgaInuse / 10;
            else if (name == "process count" || name == "max processes count")
                v = static_cast<long long>(40 + load * 9);
            else if (name == "PGA memory freed back to OS")
                v = m_pga[0] / 3;
            else if (name == "total PGA used for auto workareas")
                v = static_cast<long long>(pgaInuse * 0.1 * load / (1 + load));
            else if (name == "maximum PGA used for auto workareas")
                v = m_db.pgaTarget / 5;
            else if (name == "total PGA used for manual workareas")
                v = 0;
            else if (name == "maximum PGA used for manual workareas")
                v = 530432;
            else if (name == "over allocation count")
                v = m_pga[2];
            else if (name == "bytes processed")
                v = m_pga[0];
            else if (name == "extra bytes read/written")
                v = m_pga[1];
            else if (name == "cache hit percentage")
                v = m_pga[0] + m_pga[1] > 0 ? std::round(10000.0 * m_pga[0] / (m_pga[0] + m_pga[1])) / 100 : 100.0;
            else if (name == "recompute count (total)")
                v = m_pga[3];
            // Release 9 leaves out these two names, although their values have already been
            // computed.
            if (v9 && (name == "max processes count" || name == "PGA memory freed back to OS"))
                continue;
            m_w.pgastat->insert({sid, dbid, in, name, v});
        }
        for (std::size_t k = 0; k < m_workarea.size(); ++k) {
            // Bucket k covers 2048 << k up to twice that minus one. Example: k = 0 covers 2,048 to
            // 4,095 bytes. Buckets with no work areas are skipped.
            const long long low = 2048LL << k;
            const auto& c = m_workarea[k];
            if (c[0] + c[1] + c[2] == 0)
                continue;
            m_w.workareaHistogram->insert({sid, dbid, in, low, low * 2 - 1, c[0], c[1], c[2], c[0] + c[1] + c[2]});
        }

        std::string shared_ = std::to_string(m_sharedPool), cache = std::to_string(m_bufferCache);
        // A DBA raises open_cursors with ALTER SYSTEM between two snapshots of the
        // second day; the instance shows it modified until its next start-up.
        const std::int64_t raisedAt = m_db.firstSnapTime + 30 * 3600 + 1200;
        // From 30 h 20 min after the first snapshot onwards, open_cursors shows 500 instead of
        // 300.
        const bool openCursorsRaised = t >= raisedAt;
        // The SYSTEM_MOD flag shows only while the instance started before the change, so a
        // restart after it clears the flag but keeps the value.
        const bool modifiedSinceStartup = openCursorsRaised && m_startup < raisedAt;
        struct Param {
            const char* name;
            std::string value;
            bool isDefault;
            bool v9Only;
            bool v10Up;
        };
        const std::string host = m_inst.host;
        // Each entry holds the name, value and default flag. The last two flags are not read when
        // the rows are written.
        std::vector<Param> params = {
            {"db_block_size", "8192", false, false, false},
            {"db_name", m_db.name, false, false, false},
            {"instance_name", m_inst.name, false, false, false},
            {"instance_number", std::to_string(m_inst.number), false, false, false},
            {"cluster_database", m_rac ? "TRUE" : "FALSE", !m_rac, false, false},
            {"cluster_database_instances", m_rac ? "2" : "1", !m_rac, false, false},
            {"compatible", compatible(), false, false, false},
            {"control_files", "/u02/oradata/" + m_db.name + "/control01.ctl, /u03/oradata/" + m_db.name + "/control02.ctl",
             false, false, false},
            {"db_cache_size", v9 ? std::to_string(m_db.bufferCache) : "0", !v9, false, false},
            {"shared_pool_size", v9 ? std::to_string(m_db.sharedPool) : "0", !v9, false, false},
            {"large_pool_size", v9 ? std::to_string(m_db.largePool) : "0", !v9, false, false},
            {"java_pool_size", v9 ? std::to_string(m_db.javaPool) : "0", !v9, false, false},
            {"db_keep_cache_size", std::to_string(m_db.keepCache), m_db.keepCache == 0, false, false},
            {"db_recycle_cache_size", "0", true, false, false},
            {"db_2k_cache_size", "0", true, false, false},
            {"db_4k_cache_size", "0", true, false, false},
            {"db_8k_cache_size", "0", true, false, false},
            {"db_16k_cache_size", "0", true, false, false},
            {"db_32k_cache_size", "0", true, false, false},
            {"db_block_buffers", "0", true, false, false},
            {"buffer_pool_keep", "", true, false, false},
            {"buffer_pool_recycle", "", true, false, false},
            {"log_buffer", std::to_string(m_db.logBuffer), false, false, false},
            {"pga_aggregate_target", std::to_string(m_db.pgaTarget), false, false, false},
            {"workarea_size_policy", "AUTO", true, false, false},
            {"sga_max_size", std::to_string(v9 ? m_db.sharedPool + m_db.bufferCache + m_db.largePool + m_db.javaPool + 4 * kGranule
                                                 : m_db.sgaTarget),
             false, false, false},
            {"sga_target", std::to_string(m_db.sgaTarget), v9, false, true},
            {"memory_target", std::to_string(m_db.memoryTarget), m_db.memoryTarget == 0, false, false},
            {"processes", "300", false, false, false},
            {"sessions", "472", true, false, false},
            {"open_cursors", openCursorsRaised ? "500" : "300", false, false, false},
            {"session_cached_cursors", v9 ? "0" : "50", !v9, false, false},
            {"cursor_sharing", "EXACT", true, false, false},
            {"optimizer_mode", v9 ? "CHOOSE" : "ALL_ROWS", true, false, false},
            {"optimizer_index_cost_adj", "100", true, false, false},
            {"timed_statistics", "TRUE", true, false, false},
            {"statistics_level", "TYPICAL", true, false, false},
            {"undo_management", "AUTO", v9 ? false : true, false, false},
            {"undo_tablespace", m_inst.number == 1 ? "UNDOTBS1" : "UNDOTBS2", false, false, false},
            {"undo_retention", "900", true, false, false},
            {"db_file_multiblock_read_count", v9 ? "16" : "128", !v9, false, false},
            {"db_writer_processes", "2", false, false, false},
            {"fast_start_mttr_target", "300", false, false, false},
            {"log_checkpoint_interval", "0", true, false, false},
            {"job_queue_processes", "10", false, false, false},
            {"parallel_max_servers", "80", true, false, false},
            {"remote_login_passwordfile", "EXCLUSIVE", false, false, false},
            {"background_dump_dest", "/u01/app/oracle/admin/" + m_db.name + "/bdump", false, false, false},
            {"audit_trail", v9 ? "NONE" : "DB", !v9, false, false},
            {"db_domain", "", true, false, false},
            {"service_names", m_db.name, false, false, false},
            {"local_listener", "LISTENER_" + m_db.name, false, false, false},
        };
        // Releases after 9 add the automatically tuned pool sizes. The cache and shared pool
        // entries show the current sizes after granule moves.
        if (!v9) {
            params.push_back({"__db_cache_size", cache, false, false, true});
            params.push_back({"__shared_pool_size", shared_, false, false, true});
            params.push_back({"__large_pool_size", std::to_string(m_db.largePool), false, false, true});
            params.push_back({"__java_pool_size", std::to_string(m_db.javaPool), false, false, true});
            params.push_back({"__streams_pool_size", std::to_string(m_db.streamsPool), false, false, true});
        }
        if (m_release == Release::V11) {
            params.push_back({"__sga_target", std::to_string(m_db.sgaTarget), false, false, true});
            params.push_back({"__pga_aggregate_target", std::to_string(m_db.pgaTarget), false, false, true});
            params.push_back({"__shared_io_pool_size", "0", false, false, true});
            params.push_back({"__oracle_base", "/u01/app/oracle", false, false, true});
            params.push_back({"__db_block_size", "8192", false, false, true});
            params.push_back({"diagnostic_dest", "/u01/app/oracle", false, false, false});
            params.push_back({"result_cache_max_size", "2097152", true, false, false});
        }
        // Only open_cursors can show SYSTEM_MOD, and every other parameter is written as
        // unmodified.
        for (const Param& p : params)
            m_w.parameter->insert({sid, dbid, in, p.name, p.value, p.isDefault ? "TRUE" : "FALSE",
                                   modifiedSinceStartup && std::string_view(p.name) == "open_cursors" ? "SYSTEM_MOD"
                                                                                                    : "FALSE"});

        m_w.sqlStatistics->insert({sid, dbid, in, 4200 + m_rng.range(0, 900), m_sharedPool * 31 / 100,
                                   900 + m_rng.range(0, 500), m_sharedPool * 4 / 100, 5600 + m_rng.range(0, 900)});
        const auto rl = resourceLimits();
        for (std::size_t k = 0; k < rl.size(); ++k) {
            if (rl[k].racOnly && !m_rac)
                continue;
            // Current use is the resource's base plus its per-load amount with 20% jitter.
            // Resources limited to clusters are skipped outside a cluster.
            const long long cur = rl[k].baseUse + static_cast<long long>(rl[k].perLoad * load * m_rng.jitter(0.2));
            // The maximum is kept since start-up, because reset zeroes m_resourceMax.
            m_resourceMax[k] = std::max(m_resourceMax[k], cur);
            m_w.resourceLimit->insert({sid, dbid, in, rl[k].name, cur, m_resourceMax[k], rl[k].initial, rl[k].limit});
        }
    }

    // Writes the cache, shared pool, Java pool, SGA, memory and PGA advisories from the current
    // sizes and totals.
    void writeAdvisories(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        // At least 1, so the estimates never collapse to zero.
        const long long reads = std::max<long long>(1, m_sysstat.empty() ? 1 : physicalReads());
        const double cacheMb = static_cast<double>(m_bufferCache) / 1048576.0;
        for (int k = 1; k <= 20; ++k) {
            const double factor = k / 10.0;
            // Twenty size factors from 0.1 to 2.0, with sizes rounded to 16 MB.
            const double sizeMb = std::round(cacheMb * factor / 16) * 16;
            // Estimated reads scale by factor^-0.55. Example: at factor 0.5, reads rise by
            // 0.5^-0.55, about 1.46.
            const double readFactor = std::pow(factor, -0.55);
            const long long estReads = static_cast<long long>(reads * readFactor);
            // 128 buffers per MB at the 8 KiB block size. The cluster read estimates are zero
            // outside a cluster.
            m_w.cacheAdvice->insert({sid, dbid, in, 3, "DEFAULT", 8192, static_cast<long long>(sizeMb * 128), "ON",
                                     static_cast<long long>(sizeMb), std::round(factor * 10000) / 10000,
                                     std::round(readFactor * 10000) / 10000, estReads,
                                     static_cast<long long>(estReads * 0.0052), std::round(readFactor * 200) / 10,
                                     m_rac ? Val(estReads / 20) : Val(0), m_rac ? Val(estReads / 2000) : Val(0)});
        }
        // The keep pool holds a few hot small tables: a small share of the
        // reads, which a smaller pool would multiply quickly.
        const double keepMb = static_cast<double>(m_db.keepCache) / 1048576.0;
        // KEEP advice appears only for a configured keep cache. It covers 3% of the reads, rises
        // steeply (factor^-1.3) below the current size and falls gently above it. Sizes are
        // rounded to 4 MB, with 4 as the minimum.
        for (int k = 1; keepMb > 0 && k <= 20; ++k) {
            const double factor = k / 10.0;
            const double sizeMb = std::max(4.0, std::round(keepMb * factor / 4) * 4);
            const double readFactor = factor < 1 ? std::pow(factor, -1.3) : std::pow(factor, -0.2);
            const long long estReads = static_cast<long long>(reads * 0.03 * readFactor);
            m_w.cacheAdvice->insert({sid, dbid, in, 1, "KEEP", 8192, static_cast<long long>(sizeMb * 128), "ON",
                                     static_cast<long long>(sizeMb), std::round(factor * 10000) / 10000,
                                     std::round(readFactor * 10000) / 10000, estReads,
                                     static_cast<long long>(estReads * 0.0049), std::round(readFactor * 9) / 10,
                                     Val(0), Val(0)});
        }
        const double sp = static_cast<double>(m_sharedPool) / 1048576.0;
        for (int k = 0; k < 12; ++k) {
            // Twelve factors from 0.5 to 1.875.
            const double factor = 0.5 + k * 0.125;
            // Parse time a bigger pool would have saved, growing with the library cache's use.
            const double use = 1 + static_cast<double>(m_namespaces.empty() ? 0 : m_namespaces[0][0]) / 5e6;
            // Saved parse time is 9,000 × use at factor 0.5, because log(1) = 0, and it grows with
            // the log of the factor and with library cache gets.
            const long long saved = static_cast<long long>((9000 + 3000 * std::log(factor * 2)) * use);
            m_w.sharedPoolAdvice->insert({sid, dbid, in, static_cast<long long>(sp * factor), factor,
                                          static_cast<long long>(sp * factor * 0.6), 4000 + k * 700, saved,
                                          std::round(saved / (9000.0 * use) * 10000) / 10000,
                                          static_cast<long long>(900 / factor), std::round(1 / factor * 10000) / 10000,
                                          500000 + k * 20000});
        }
        // Java pool advice appears only for a configured Java pool, over five factors from 0.5 to
        // 1.5.
        if (m_db.javaPool > 0)
            for (int k = 0; k < 5; ++k) {
                const double jp = static_cast<double>(m_db.javaPool) / 1048576.0 * (0.5 + k * 0.25);
                m_w.javaPoolAdvice->insert({sid, dbid, in, static_cast<long long>(jp), 0.5 + k * 0.25,
                                            static_cast<long long>(jp / 4), 140 + k, 90, 1.0, 0, 1.0, 12000});
            }
        // The advisories use cumulative DB time since start-up, in seconds.
        const double dbTimeSec = static_cast<double>(timeModelValue("DB time")) / 1e6;
        const long long sgaMb = m_db.sgaTarget / 1048576;
        if (sgaMb > 0)
            for (int k = 0; k < 7; ++k) {
                const double factor = 0.5 + k * 0.25;
                // Below the current size, DB time grows quadratically; above it, it shrinks a
                // tenth as fast, never below 0.95. Example: factor 0.5 gives 1.075 and factor 1.5
                // gives 1.0075.
                const double f = std::max(0.95, 1 + 0.3 * (1 - factor) * (1 - factor) * (factor < 1 ? 1 : 0.1));
                m_w.sgaTargetAdvice->insert({sid, dbid, in, static_cast<long long>(sgaMb * factor), factor,
                                             static_cast<long long>(dbTimeSec * f), std::round(f * 10000) / 10000,
                                             static_cast<long long>(reads * std::pow(factor, -0.5))});
            }
        const long long memMb = m_db.memoryTarget / 1048576;
        if (memMb > 0)
            for (int k = 0; k < 8; ++k) {
                const double factor = 0.25 + k * 0.25;
                // Linear on both sides of the current size. Example: factor 0.25 gives 1.45 and
                // factor 2.0 gives 0.98.
                const double f = factor < 1 ? 1 + 0.6 * (1 - factor) : 1 - 0.02 * (factor - 1);
                m_w.memoryTargetAdvice->insert({sid, dbid, in, static_cast<long long>(memMb * factor), factor,
                                                static_cast<long long>(dbTimeSec * f), std::round(f * 10000) / 10000, 0});
            }
        const double pgaFactors[] = {0.125, 0.25, 0.5, 0.75, 1, 1.2, 1.4, 1.6, 1.8, 2, 3, 4, 6, 8};
        for (double f : pgaFactors) {
            // Extra bytes fall with factor^-1.5 and drop by a further 80% from the current target
            // upwards.
            const long long extra = static_cast<long long>(m_pga[1] * std::pow(f, -1.5) * (f >= 1 ? 0.2 : 1));
            // The hit percentage is rounded to one decimal place and is 100 when no bytes were
            // processed.
            const double hit = m_pga[0] + extra > 0 ? std::round(1000.0 * m_pga[0] / (m_pga[0] + extra)) / 10 : 100.0;
            m_w.pgaAdvice->insert({sid, dbid, in, static_cast<long long>(m_db.pgaTarget * f), f, "ON", m_pga[0],
                                   static_cast<long long>((m_pga[0] + extra) / 2e5), extra, hit,
                                   f < 0.5 ? m_pga[3] / 40 : 0});
        }
    }

    // Finds the cumulative physical reads statistic by name, or returns 0 when the catalog lacks
    // it.
    long long physicalReads() const
    {
        const auto stats = sysStats();
        for (std::size_t k = 0; k < stats.size(); ++k)
            if (stats[k].name == "physical reads")
                return m_sysstat[k];
        return 0;
    }

    // Finds a time-model total by name, or returns 0 when the name is absent.
    long long timeModelValue(std::string_view name) const
    {
        const auto names = timeModelNames();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name)
                return m_timeModel[k];
        return 0;
    }

    // Writes enqueue rows, one per type for release 9 and one per type and reason for later
    // releases.
    void writeEnqueues(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const auto eq = enqueues();
        if (m_release == Release::V9) {
            // 9.2 keeps one row per type, without the request reason.
            for (std::size_t k = 0; k < eq.size(); ++k) {
                // Only the first entry of a run of equal types writes a row, summing the whole
                // run. The catalog must list each type's entries next to each other, or the type
                // gets several rows.
                if (k > 0 && eq[k].type == eq[k - 1].type)
                    continue;
                std::array<long long, 4> sum{};
                for (std::size_t j = k; j < eq.size() && eq[j].type == eq[k].type; ++j)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += m_enqueues[j][c];
                // The third value written is requests minus the third counter.
                m_w.enqueueStat->insert({sid, dbid, in, eq[k].type, sum[0], sum[1], sum[0] - sum[2], sum[2], sum[3]});
            }
            return;
        }
        for (std::size_t k = 0; k < eq.size(); ++k) {
            const auto& c = m_enqueues[k];
            // The last value is a hash of the reason reduced below 700.
            m_w.enqueueStatistics->insert({sid, dbid, in, eq[k].type, eq[k].reason, c[0], c[1], c[0] - c[2], c[2], c[3],
                                           static_cast<long long>(nameHash(eq[k].reason) % 700)});
        }
    }

    // Writes data and temporary file statistics with their wait histograms, then the I/O function
    // rows.
    void writeFiles(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        for (std::size_t k = 0; k < m_db.files.size(); ++k) {
            const FileDef& f = m_db.files[k];
            const auto& c = m_files[k];
            // Temporary files and their histograms go to their own writers, and all other files go
            // to the data file writers.
            auto& writer = f.temp ? m_w.tempstat : m_w.filestat;
            writer->insert({sid, dbid, in, f.tablespace, f.name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                            c[9], f.fileNo});
            auto& hist = f.temp ? m_w.tempHistogram : m_w.fileHistogram;
            for (int b = 0; b < kFileBuckets; ++b)
                if (m_fileHist[k][b] > 0)
                    hist->insert({sid, dbid, in, f.fileNo, 1LL << b, m_fileHist[k][b]});
        }
        const auto fs = iostatFunctions();
        for (std::size_t k = 0; k < fs.size(); ++k) {
            const auto& c = m_iostat[k];
            m_w.iostat->insert({sid, dbid, in, static_cast<long long>(k), c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                c[7], c[8], c[9]});
        }
    }

    // Writes the statements that pass the thresholds, with their plan usage and, once per plan,
    // the plan lines.
    void writeStatements(int index, long long sid, std::int64_t t, int level)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const bool v9 = m_release == Release::V9;
        // The run spans snapshots × 3,600 s, at least one second.
        const double span = std::max(1.0, static_cast<double>(m_db.snapshots) * 3600.0);
        // Example: 48 snapshots with t 24 hours after the first give a progress of 0.5.
        const double progress = static_cast<double>(t - m_db.firstSnapTime) / span;
        for (std::size_t i = 0; i < m_db.statements.size(); ++i) {
            const Statement& s = m_db.statements[i];
            const StatementCum& c = m_stmts[i];
            // STATSPACK keeps the statements above any of the snapshot's thresholds.
            if (!c.loaded || !(c.execs >= 100 || c.parses >= 1000 || c.reads >= 1000 || c.gets >= 10000
                               || s.sharableMem >= 1048576 || s.versionCount >= 20))
                continue;
            // Release 9 writes the old hash in both places, and the columns it lacks are null.
            const long long oldHash = s.oldHash, newHash = v9 ? s.oldHash : s.newHash;
            const std::string subset = s.text.substr(0, 31);
            const std::string text = s.text.substr(0, 1000);
            const Plan* plan = nullptr;
            // The second plan takes over once progress reaches planSwitchAt. Statements with one
            // plan keep it, and statements without plans write no plan usage.
            if (!s.plans.empty())
                plan = &s.plans[(s.plans.size() > 1 && progress >= s.planSwitchAt) ? 1 : 0];
            // Statements with more than 20 versions vary by the snapshot index modulo 5.
            const int versions = s.versionCount + (s.versionCount > 20 ? static_cast<int>(index % 5) : 0);
            // Sharable memory grows by 4,000 for each version beyond the first.
            m_w.sqlSummary->insert({sid, dbid, in, subset, v9 ? Val() : Val(oldHash), text, v9 ? Val() : Val(s.sqlId),
                                    s.sharableMem + (versions - 1) * 4000, c.sorts, s.module.empty() ? Val() : Val(s.module),
                                    versions, c.fetches, c.execs, 0, c.endOfFetch, c.loads, c.invalidations, c.parses,
                                    c.reads, c.directWrites, c.gets, c.appWait, c.concurrencyWait, c.clusterWait, c.ioWait,
                                    c.plsql, 0, c.rows, s.commandType, c.address, newHash, versions, c.cpu, c.elapsed,
                                    c.loads > 0 ? Val(2000 + static_cast<long long>(s.text.size()) * 3) : Val(), nullptr,
                                    nullptr, s.childLatch, nullptr, 0, 0,
                                    static_cast<long long>(DemoRandom::mix(s.oldHash) >> 2),
                                    static_cast<long long>(DemoRandom::mix(s.newHash) >> 2), c.lastActive});
            // The shared state records the newest snapshot per statement across instances. The
            // first address stored stays, even if the statement later moves.
            if (m_ds.lastSnapOfStatement[i] < sid) {
                m_ds.lastSnapOfStatement[i] = sid;
                if (m_ds.addressOfStatement[i].empty())
                    m_ds.addressOfStatement[i] = c.address;
            }
            if (level >= 6 && plan) {
                m_w.sqlPlanUsage->insert({sid, dbid, in, v9 ? Val() : Val(oldHash), subset, plan->hashValue, newHash,
                                          v9 ? Val() : Val(s.sqlId), plan->cost, c.address, v9 ? "CHOOSE" : "ALL_ROWS",
                                          c.lastActive});
                // The repository-wide set makes each plan's lines appear once, at the first
                // snapshot that uses it.
                if (m_repo.plansWritten.insert(plan->hashValue).second)
                    writePlan(*plan, sid, v9);
            }
        }
    }

    // Writes one row per plan line. Lines without an object get nulls for every object column.
    void writePlan(const Plan& p, long long sid, bool v9)
    {
        for (const PlanLine& l : p.lines) {
            // Object number 0 marks a line without an object.
            const bool hasObject = l.objectNumber != 0;
            m_w.sqlPlan->insert({p.hashValue, l.id, l.operation, l.options.empty() ? Val() : Val(l.options), nullptr,
                                 hasObject ? Val(l.objectNumber) : Val(), hasObject ? Val(l.owner) : Val(),
                                 hasObject ? Val(l.objectName) : Val(), l.alias.empty() ? Val() : Val(l.alias),
                                 hasObject ? Val(l.objectType) : Val(), l.id == 0 ? Val(v9 ? "CHOOSE" : "ALL_ROWS")
                                                                                 : (l.objectType == "TABLE" ? Val("ANALYZED") : Val()),
                                 l.parentId < 0 ? Val() : Val(l.parentId), l.depth, l.position,
                                 l.operation == "INDEX" ? Val(1) : Val(0), l.cost, l.cardinality, l.bytes, nullptr,
                                 l.operation == "PARTITION RANGE" ? Val("KEY") : Val(),
                                 l.operation == "PARTITION RANGE" ? Val("KEY") : Val(),
                                 l.operation == "PARTITION RANGE" ? Val(l.id) : Val(), nullptr, nullptr,
                                 l.cost * 7200000, std::max<long long>(0, l.cost - 1), nullptr,
                                 l.accessPredicates.empty() ? Val() : Val(l.accessPredicates),
                                 l.filterPredicates.empty() ? Val() : Val(l.filterPredicates), nullptr,
                                 v9 ? Val() : Val(std::max<long long>(1, l.cost / 50)),
                                 v9 || l.id != 0 ? Val() : Val("SEL$1"), nullptr, sid});
        }
    }

    void writeSegments(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        for (std::size_t k = 0; k < m_db.segments.size(); ++k) {
            const SegmentDef& s = m_db.segments[k];
            const auto& c = m_segments[k];
            const bool v9 = m_release == Release::V9;
            // Release 9 writes nulls for the cluster columns and zeros for the last two.
            m_w.segStat->insert({sid, dbid, in, s.dataObj, s.obj, s.ts, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                 v9 ? Val() : Val(c[7]), v9 ? Val() : Val(c[8]), v9 ? Val() : Val(c[9]), c[10], c[11],
                                 v9 ? Val(0) : Val(), v9 ? Val(0) : Val()});
        }
    }

    // Writes host statistics, the time model, process memory, mutex sleeps and, for release 11,
    // memory components and resizes.
    void writeOs(long long sid, double load)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        for (const OsStatDef& o : osStatNames()) {
            Val v;
            // Ids not listed write 0. The load average (15) is drawn afresh with jitter.
            switch (o.id) {
            case 0: v = m_db.cpus; break;
            case 1: v = m_os[0]; break;
            case 2: v = m_os[1]; break;
            case 3: v = m_os[2]; break;
            case 4: v = m_os[3]; break;
            case 5: v = m_os[4]; break;
            case 6: v = m_os[5]; break;
            case 13: v = m_os[6]; break;
            case 14: v = m_rsrcWait; break;
            case 15: v = std::round(load * 0.8 * m_rng.jitter(0.2) * 100) / 100; break;
            case 16: v = m_db.cpus / 2; break;
            case 17: v = 2; break;
            case 1008: v = m_db.memoryBytes; break;
            case 1000: v = m_vmIn; break;
            case 1001: v = m_vmOut; break;
            case 2000: v = 4096; break;    // TCP_SEND_SIZE_MIN
            case 2001: v = 16384; break;   // TCP_SEND_SIZE_DEFAULT
            case 2002: v = 4194304; break; // TCP_SEND_SIZE_MAX
            case 2003: v = 4096; break;    // TCP_RECEIVE_SIZE_MIN
            case 2004: v = 87380; break;   // TCP_RECEIVE_SIZE_DEFAULT
            case 2005: v = 6291456; break; // TCP_RECEIVE_SIZE_MAX
            default: v = 0; break;
            }
            // 10.2 reports neither the core and socket counts nor the TCP sizes.
            if (m_release == Release::V10 && (o.id == 16 || o.id == 17 || o.id >= 2000))
                continue;
            // Release 10 leaves out ids 16 and 17 and every id from 2000 up.
            m_w.osstat->insert({sid, dbid, in, o.id, v});
        }
        const auto names = timeModelNames();
        for (std::size_t k = 0; k < names.size(); ++k)
            m_w.timeModel->insert({sid, dbid, in, static_cast<long long>(nameHash(names[k])), m_timeModel[k]});

        // Process memory: the instance-wide summary (pid -9) and a few processes.
        struct Proc {
            int pid;
            const char* program;
            bool background;
            double mb;
        };
        // Pid -9 is the instance-wide total. Its listed size of 0 is replaced by the sum computed
        // below.
        const Proc procs[] = {
            {-9, "TOTAL", false, 0}, {2, "oracle@" "host (PMON)", true, 6.2}, {6, "oracle@host (DBW0)", true, 38.5},
            {7, "oracle@host (LGWR)", true, 21.4}, {8, "oracle@host (CKPT)", true, 7.8}, {13, "oracle@host (MMON)", true, 14.9},
            {31, "oracle@host (TNS V1-V3)", false, 9.5}, {44, "oracle@host (J000)", true, 18.2},
        };
        double totalMb = 0;
        for (const Proc& p : procs)
            totalMb += p.mb;
        // Besides the listed processes, the total adds 1.1 MB for each estimated process, 40 + 9 ×
        // load. Example: load 2 gives 58 processes and 116.5 + 63.8 = 180.3 MB.
        totalMb += 1.1 * (40 + load * 9);
        const char* categories[] = {"SQL", "PL/SQL", "Other", "Freeable"};
        const double catShare[] = {0.18, 0.12, 0.6, 0.1};
        for (const Proc& p : procs) {
            const double mb = (p.pid == -9 ? totalMb : p.mb) * m_rng.jitter(0.05);
            const long long alloc = static_cast<long long>(mb * 1048576);
            std::string program = p.program;
            // Every row except the total puts the instance's host in place of the first "host" in
            // its program name.
            const auto at = program.find("host");
            if (p.pid != -9 && at != std::string::npos)
                program.replace(at, 4, m_inst.host);
            // The total row divides its memory over the estimated process count, and single
            // processes use a count of 1.
            const long long count = p.pid == -9 ? static_cast<long long>(40 + load * 9) : 1;
            m_w.processRollup->insert({sid, dbid, in, p.pid, p.pid == -9 ? -9 : p.pid * 3 + 1, p.pid == -9 ? Val() : Val(std::to_string(4000 + p.pid * 17)),
                                       program, p.pid == -9 ? Val() : Val(p.background ? "B" : nullptr), alloc * 7 / 10,
                                       alloc, alloc / 10, alloc * 6 / 5, alloc * 3 / 2, alloc / count, alloc / count / 4,
                                       count});
            for (int k = 0; k < 4; ++k) {
                // The four categories take 18%, 12%, 60% and 10%, summing to the whole allocation.
                const long long a = static_cast<long long>(alloc * catShare[k]);
                m_w.processMemory->insert({sid, dbid, in, p.pid, p.pid == -9 ? -9 : p.pid * 3 + 1, categories[k], a,
                                           k == 3 ? Val() : Val(a * 3 / 4), a * 5 / 4, a * 3 / 2, a / count,
                                           a / count / 5, count});
            }
        }
        const auto mx = mutexSleeps();
        for (std::size_t k = 0; k < mx.size(); ++k)
            if (m_mutex[k][0] > 0)
                m_w.mutexSleep->insert({sid, dbid, in, mx[k].type, mx[k].location, m_mutex[k][0], m_mutex[k][1]});

        // Only release 11 writes memory components and resize operations.
        if (m_release == Release::V11) {
            const std::pair<const char*, long long> comps[] = {
                {"shared pool", m_sharedPool}, {"large pool", m_db.largePool}, {"java pool", m_db.javaPool},
                {"streams pool", m_db.streamsPool}, {"DEFAULT buffer cache", m_bufferCache},
                {"KEEP buffer cache", m_db.keepCache}, {"RECYCLE buffer cache", 0},
                {"DEFAULT 2K buffer cache", 0}, {"DEFAULT 16K buffer cache", 0}, {"ASM Buffer Cache", 0},
                {"SGA Target", m_db.sgaTarget}, {"PGA Target", m_db.pgaTarget}};
            // Only non-STATIC operations count. When a component has any, its minimum and maximum
            // are widened by four granules, and the last one names the latest type, mode and end.
            for (const auto& [name, size] : comps) {
                long long ops = 0;
                const ResizeOp* last = nullptr;
                for (const ResizeOp& op : m_resizeOps)
                    if (op.component == name && op.operType != "STATIC") {
                        ++ops;
                        last = &op;
                    }
                m_w.memoryComps->insert({sid, dbid, in, name, size, std::max(0LL, size - (ops ? 4 * kGranule : 0)),
                                         size + (ops ? 4 * kGranule : 0), 0, ops,
                                         last ? Val(last->operType) : Val("STATIC"),
                                         last ? Val(last->operMode) : Val(), last ? Val(last->end) : Val(), kGranule});
            }
            // Each snapshot stores the operations that ended since the previous one.
            for (const ResizeOp& op : m_resizeOps)
                if (op.end > m_previousSnapTime)
                    m_w.memoryResize->insert({sid, dbid, in, op.component, op.operType, op.operMode, op.start, op.initial,
                                              op.target, op.final_, op.status, op.end,
                                              op.parameter.empty() ? Val() : Val(op.parameter), 1});
        }
    }

    // Writes the cluster rows from the counters advanceCluster keeps.
    void writeCluster(long long sid)
    {
        const long long dbid = m_db.dbid;
        const int in = m_inst.number;
        const auto names = dlmMiscNames();
        for (std::size_t k = 0; k < names.size(); ++k)
            m_w.dlmMisc->insert({sid, dbid, in, static_cast<long long>(k), names[k], m_dlm[k]});
        const auto& c = m_cr;
        m_w.crServer->insert({sid, dbid, in, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                              c[12], c[13], c[14], c[15], c[16], c[0] / 50, 0});
        const auto& u = m_current;
        m_w.currentServer->insert({sid, dbid, in, u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10],
                                   u[11], u[12], u[13], u[14]});
        const char* classes[] = {"data block", "undo header", "undo block", "segment header"};
        // Transfers are reported against the other instance, taken as 2 for instance 1 and as 1
        // otherwise.
        const int other = m_inst.number == 1 ? 2 : 1;
        for (int k = 0; k < 4; ++k) {
            const auto& x = m_transfer[k];
            m_w.cacheTransfer->insert({sid, dbid, in, other, classes[k], x[0], x[1], x[2], x[3], x[4], x[5]});
        }
        const auto& r = m_remaster;
        m_w.remaster->insert({sid, dbid, in, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11],
                              r[12]});
        // One ping row per instance of the database, including this one, all with the same totals.
        for (int target = 1; target <= static_cast<int>(m_db.instances.size()); ++target)
            m_w.pings->insert({sid, dbid, in, target, m_pings[0], m_pings[1], m_pings[2], m_pings[0], m_pings[3],
                               m_pings[4]});
    }
};

} // namespace

// Formats a value as 16 upper-case hex digits padded with zeros. Example: 255 gives
// "00000000000000FF". The buffer holds the 16 digits plus the terminating NUL.
std::string rawHex(std::uint64_t value)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(value));
    return buf;
}

// Entry point for one instance. The generator is passed by value, so the caller's copy does not
// advance.
void simulateInstance(const DatabaseDef& db, std::size_t instanceIndex, Writers& w, DatabaseState& dbState,
                      RepositoryState& repo, DemoRandom rng, const std::function<void()>& snapshotWritten)
{
    InstanceSim(db, instanceIndex, w, dbState, repo, rng).run(snapshotWritten);
}

} // namespace demo
