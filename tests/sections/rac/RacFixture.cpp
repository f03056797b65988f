#include "RacFixture.h"

#include <sqlite3.h>

#include <stdexcept>

#include "tests/sections/SectionTestSupport.h"

namespace ractest {
namespace {

void exec(fixture::FixtureRepository& fx, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(fx.handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string m = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(m + ": " + sql);
    }
}

std::string num(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

// INSERT of the snapshot's key columns plus the given columns.
void row(fixture::FixtureRepository& fx, std::string_view table, long long dbid, int inst, long long snap,
         const std::vector<std::pair<std::string, std::string>>& cols)
{
    std::string names = "SNAP_ID, DBID, INSTANCE_NUMBER", values = num(double(snap)) + ", " + num(double(dbid)) + ", " +
                                                                   std::to_string(inst);
    for (const auto& [n, v] : cols) {
        names += ", \"" + n + "\"";
        values += ", " + v;
    }
    exec(fx, "INSERT INTO \"" + std::string(table) + "\" (" + names + ") VALUES (" + values + ")");
}

std::string text(std::string_view s) { return std::string(1, '\'').append(s).append(1, '\''); }

} // namespace

void writeCluster(fixture::FixtureRepository& fx, long long dbid, int inst, long long snap, int g,
                  const Senders& senders, const std::vector<int>& targets)
{
    for (std::size_t k = 0; k < std::size(kSysstat); ++k)
        row(fx, "STATS$SYSSTAT", dbid, inst, snap,
            {{"STATISTIC#", std::to_string(k)}, {"NAME", text(kSysstat[k])}, {"VALUE", num(counter(int(k), g, inst))}});
    for (std::size_t k = 0; k < std::size(kDlm); ++k)
        row(fx, "STATS$DLM_MISC", dbid, inst, snap,
            {{"STATISTIC#", std::to_string(k)}, {"NAME", text(kDlm[k])}, {"VALUE", num(counter(100 + int(k), g, inst))}});
    std::vector<std::pair<std::string, std::string>> cols;
    for (std::size_t k = 0; k < std::size(kCr); ++k)
        cols.push_back({std::string(kCr[k]), num(counter(200 + int(k), g, inst))});
    row(fx, "STATS$CR_BLOCK_SERVER", dbid, inst, snap, cols);
    cols.clear();
    for (std::size_t k = 0; k < std::size(kCurrent); ++k)
        cols.push_back({std::string(kCurrent[k]), num(counter(300 + int(k), g, inst))});
    row(fx, "STATS$CURRENT_BLOCK_SERVER", dbid, inst, snap, cols);
    cols.clear();
    for (std::size_t k = 0; k < std::size(kRemaster); ++k)
        cols.push_back({std::string(kRemaster[k]), num(counter(400 + int(k), g, inst))});
    row(fx, "STATS$DYNAMIC_REMASTER_STATS", dbid, inst, snap, cols);
    auto transfer = [&](int sender, int cls) {
        std::vector<std::pair<std::string, std::string>> c{{"INSTANCE", std::to_string(sender)}, {"CLASS", text(kClasses[cls])}};
        for (int col = 0; col < 6; ++col)
            c.push_back({std::string(kTransferColumns[col]), num(counter(transferK(sender, cls, col), g, inst))});
        row(fx, "STATS$INSTANCE_CACHE_TRANSFER", dbid, inst, snap, c);
    };
    for (int s : senders.all)
        for (int cls = 0; cls < int(std::size(kClasses)); ++cls)
            transfer(s, cls);
    for (int s : senders.dataOnly)
        transfer(s, 0);
    for (int t : targets) {
        std::vector<std::pair<std::string, std::string>> c{{"TARGET_INSTANCE", std::to_string(t)}};
        for (int col = 0; col < 6; ++col)
            c.push_back({std::string(kPingColumns[col]), num(counter(pingK(t, col), g, inst))});
        row(fx, "STATS$INTERCONNECT_PINGS", dbid, inst, snap, c);
    }
    for (int t = 1; t <= openThreads(g, inst); ++t)
        row(fx, "STATS$THREAD", dbid, inst, snap, {{"THREAD#", std::to_string(t)}, {"STATUS", text("OPEN")}});
    row(fx, "STATS$THREAD", dbid, inst, snap, {{"THREAD#", "9"}, {"STATUS", text("CLOSED")}});
    row(fx, "STATS$PARAMETER", dbid, inst, snap, {{"NAME", text("db_block_size")}, {"VALUE", text(std::to_string(kBlockSize))}});
}

std::string rounded(double x, int decimals)
{
    const double f = std::pow(10.0, decimals);
    const double r = std::round(x * f) / f;
    return sectiontest::ora(r);
}

} // namespace ractest
