// The year benchmark: a repository of a year of hourly snapshots (generated
// by the demo generator, or given), driven through the main window exactly as
// a user drives it: log on, choose the Oracle 11 instance, click an interval,
// double-click a row. Each case runs first with the repository file dropped
// from the page cache (cold: the first look at a file after a while), then
// with it cached (warm), several times each. Timings are wall clock and CPU
// time of the process; the machine may be shared, so each figure is the
// median with the range of the samples. Memory is in MB of 10^6 bytes: the
// peak resident size of each case (the kernel's high-water mark, reset when
// the case starts) and of the whole run.
#include "YearBench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include <sqlite3.h>

#include "FloorBench.h"
#include "MachineLoad.h"
#include "app/FormMain.h"
#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/RepositoryLocator.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/ui/MessageService.h"
#include "session/AppGlobals.h"
#include "session/ModuleCommon.h"
#include "session/clsSnapId.h"
#include "tools/demo/DemoGenerator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUser = "PERFSTAT";
constexpr const char* kPassword = "perfstat";

// Drops the file's clean pages from the page cache (no root needed): the
// next read goes to the disk, as on the first look at a file after a while.
void evict(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
         + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// MB of 10^6 bytes from the kernel's kilobytes (KiB).
double megabytes(long kib) { return static_cast<double>(kib) * 1024.0 / 1e6; }

// The resident high-water mark since the last resetPeak() (VmHWM), or
// -1 where the kernel does not report it.
double highWaterMegabytes()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib < 0 ? -1 : megabytes(kib);
}

// The highest mark of the earlier cases: resetPeak() lowers the kernel's mark
// and, with it, what getrusage reports as the maximum resident size.
double g_earlierPeak = 0;

// The peak resident size of the whole run.
double runPeakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::max({g_earlierPeak, highWaterMegabytes(), megabytes(u.ru_maxrss)});
}

// The resident high-water mark of the present case.
double peakMegabytes()
{
    const double mark = highWaterMegabytes();
    return mark < 0 ? runPeakMegabytes() : mark;
}

// Starts a new high-water mark at the present resident size.
void resetPeak()
{
    g_earlierPeak = runPeakMegabytes();
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

struct Sample {
    double wall = 0;
    double cpu = 0;
};

// Times f(); whatever f sets up before `start()` is called is not counted.
Sample timed(const std::function<void()>& f)
{
    const double c0 = cpuSeconds();
    const auto t0 = Clock::now();
    f();
    return {std::chrono::duration<double>(Clock::now() - t0).count(), cpuSeconds() - c0};
}

struct Options {
    fs::path file;
    bool keepFile = false;
    int cold = 3;
    int warm = 5;
    int historyRuns = 3;
    int floorPairs = 0; // with --floor: the comparison with the plain queries only
    std::string only; // run only the cases whose name holds this text
};

struct Figures {
    std::vector<Sample> cold, warm;
};

const Options* g_options = nullptr;

bool wanted(const std::string& name)
{
    return g_options->only.empty() || name.find(g_options->only) != std::string::npos;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "median [low-high] (cpu median)" of the wall clock, or "-" for no sample.
std::string summary(const std::vector<Sample>& s)
{
    if (s.empty())
        return "-";
    std::vector<double> wall, cpu;
    for (const Sample& x : s) {
        wall.push_back(x.wall);
        cpu.push_back(x.cpu);
    }
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    char buf[96];
    std::snprintf(buf, sizeof buf, "%6.3f [%.3f-%.3f] (cpu %.3f) n=%zu", median(wall), *low, *high, median(cpu),
                  s.size());
    return buf;
}

void report(const std::string& name, const Figures& f, const std::string& note)
{
    std::printf("%-44s %-40s %-40s %8.1f  %s\n", name.c_str(), summary(f.cold).c_str(), summary(f.warm).c_str(),
                peakMegabytes(), note.c_str());
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto number = [&](int& out) {
            if (i + 1 >= argc)
                return false;
            out = std::atoi(argv[++i]);
            return out >= 0;
        };
        if (a == "--cold") {
            if (!number(o.cold))
                return false;
        } else if (a == "--warm") {
            if (!number(o.warm) || o.warm == 0)
                return false;
        } else if (a == "--history") {
            if (!number(o.historyRuns))
                return false;
        } else if (a == "--floor") {
            if (i + 1 < argc && argv[i + 1][0] != '-' && std::atoi(argv[i + 1]) > 0)
                o.floorPairs = std::atoi(argv[++i]);
            else
                o.floorPairs = 7;
        } else if (a == "--only") {
            if (i + 1 >= argc)
                return false;
            o.only = argv[++i];
        } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
            o.file = a;
            o.keepFile = true;
        } else {
            return false;
        }
    }
    return true;
}

// The main window after a log-on, as the login window leaves it.
std::unique_ptr<FormMain> logOn(const std::string& tns)
{
    if (!ModuleCommon::OPEN_Conect(kUser, kPassword, tns))
        throw std::runtime_error("the log-on failed");
    auto form = std::make_unique<FormMain>();
    if (!form->Form_Load(QString::fromLatin1(kUser), QString::fromStdString(tns)))
        throw std::runtime_error("the main window did not load");
    return form;
}

// The password check of a log-on alone: the repository's account read and its
// hash verified.
void checkPassword(const fs::path& file)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const bool ok = rc == SQLITE_OK && oradb::checkRepositoryAccount(db, kUser, kPassword);
    sqlite3_close(db);
    if (!ok)
        throw std::runtime_error("the password check failed");
}

int indexOf(const ui::ListBox& list, const std::string& text)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).toStdString() == text)
            return i;
    return -1;
}

struct SeriesCase {
    const char* section;
    int row;
    const char* what; // the table the series reads, for the report
    int interval = 0; // the interval clicked before the double-click
};

// A handful of rows over different tables.
constexpr SeriesCase kSeries[] = {
    {"Load Profile", 3, "Redo size: STATS$SYSSTAT, computed binds"},
    {"Instance Efficiency", 3, "Buffer Hit %: STATS$SYSSTAT, several"},
    {"Wait Events", 1, "STATS$SYSTEM_EVENT"},
    {"Time Model System Stats", 1, "STATS$SYS_TIME_MODEL"},
    {"Latch Activity", 1, "STATS$LATCH"},
    {"Segments by Logical Reads", 1, "STATS$SEG_STAT, STATS$SEG_STAT_OBJ", 30}, // level 7 from the 25th
    {"Library Cache Activity[1]", 1, "STATS$LIBRARYCACHE"},
};

int run(const Options& options)
{
    g_options = &options;
    const fs::path file = fs::absolute(options.file);
    const std::string tns = file.stem().string();
    oradb::setRepositoryFolders({file.parent_path()});
    std::vector<std::string> messages;
    ui::setMessageSink([&messages](const std::string& text, ui::MsgIcon) {
        messages.push_back(text);
        std::cerr << "sennavik-bench: message box: " << text << '\n';
    });

    std::printf("year repository %s (%.0f MB)\n", file.c_str(),
                static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0));
    std::printf("machine at the start: %s\n", machineLoad().c_str());
    if (options.floorPairs == 0)
        std::printf("%-44s %-40s %-40s %8s\n", "case (seconds: median [range])", "cold", "warm", "peak MB");

    // Log-on and the first grid: the session opens the file (header check,
    // account: most of it the password check), the window lists the
    // instances, loads the first instance's intervals twice and shows
    // "Snapshot" for the first interval.
    Figures logon, open, password;
    const int logonRuns = wanted("log-on") && options.floorPairs == 0 ? options.cold + options.warm : 0;
    resetPeak();
    for (int i = 0; i < logonRuns; ++i) {
        const bool cold = i < options.cold;
        if (cold)
            evict(file);
        std::unique_ptr<FormMain> form;
        const Sample s = timed([&] { form = logOn(tns); });
        (cold ? logon.cold : logon.warm).push_back(s);
        form.reset();
        if (cold)
            evict(file);
        const Sample o = timed([&] {
            if (!ModuleCommon::OPEN_Conect(kUser, kPassword, tns))
                throw std::runtime_error("the log-on failed");
        });
        (cold ? open.cold : open.warm).push_back(o);
        ModuleCommon::CLOSE_Connect();
        (cold ? password.cold : password.warm).push_back(timed([&] { checkPassword(file); }));
    }
    if (logonRuns > 0) {
        report("open the repository (header, account)", open, "");
        report("  of which the password check", password, "the account's salted hash (Argon2id)");
        report("log-on + first grid", logon, "");
    }

    // Choosing the Oracle 11 instance: its whole interval list, then the
    // first section for its first interval.
    std::unique_ptr<FormMain> form = logOn(tns);
    int prd11 = -1;
    for (int i = 0; i < form->ComboDbInstance.ListCount(); ++i)
        if (form->ComboDbInstance.List(i).contains(QStringLiteral("prd11")))
            prd11 = i;
    if (prd11 < 0)
        throw std::runtime_error("no instance prd11 in the repository");
    Figures choose;
    const int chooseRuns = wanted("choose prd11") && options.floorPairs == 0 ? options.cold + options.warm : 0;
    resetPeak();
    if (chooseRuns == 0)
        form->ComboDbInstance.setListIndex(prd11);
    for (int i = 0; i < chooseRuns; ++i) {
        const bool cold = i < options.cold;
        form->ComboDbInstance.setListIndex(0);
        if (cold)
            evict(file);
        (cold ? choose.cold : choose.warm).push_back(timed([&] { form->ComboDbInstance.setListIndex(prd11); }));
    }
    const int intervals = gSnapId ? gSnapId->rownum() : 0;
    if (options.floorPairs > 0) {
        std::printf("prd11: %d intervals\n", intervals);
        const int status = floorbench::run({form.get(), file, [&messages] { return messages.size(); }},
                                           options.floorPairs, options.only);
        form.reset();
        std::printf("peak memory of the run: %.1f MB; the engine's own at most %.1f MB (its bound: %.0f MB)\n",
                runPeakMegabytes(), static_cast<double>(oradb::engine_memory::peakHeldBytes()) / (1024.0 * 1024.0),
                static_cast<double>(oradb::engineMemoryLimit()) / (1024.0 * 1024.0));
        std::printf("machine at the end: %s\n", machineLoad().c_str());
        return messages.empty() ? status : 1;
    }
    if (chooseRuns > 0)
        report("choose prd11 + first grid", choose, std::to_string(intervals) + " intervals");

    // Row series: click the first interval, double-click the row.
    const auto series = [&](const char* section, int row, int interval, int cold, int warm) {
        Figures f;
        std::string note;
        const int index = indexOf(form->ListSection, section);
        if (index < 0)
            return std::make_pair(f, std::string("not offered"));
        form->ListSection.setListIndex(index);
        resetPeak();
        for (int i = 0; i < cold + warm; ++i) {
            const bool isCold = i < cold;
            form->ListSnapId.setListIndex(interval);
            if (form->MSFlexGridMain.Rows() <= row)
                return std::make_pair(f, std::string("the grid has no row ") + std::to_string(row));
            form->MSFlexGridMain.setRow(row);
            form->MSFlexGridMain.setCol(1);
            if (isCold)
                evict(file);
            const std::size_t before = messages.size();
            (isCold ? f.cold : f.warm).push_back(timed([&] { form->MSFlexGridMain_DblClick(); }));
            if (messages.size() != before || form->MSFlexGridMain.Rows() - 1 != intervals)
                note = "FAILED: drew " + std::to_string(form->MSFlexGridMain.Rows() - 1) + " rows";
        }
        return std::make_pair(f, note);
    };
    for (const SeriesCase& c : kSeries) {
        if (!wanted(std::string("series ") + c.section))
            continue;
        auto [f, note] = series(c.section, c.row, c.interval, options.cold, options.warm);
        report(std::string("series ") + c.section + " row " + std::to_string(c.row), f,
               note.empty() ? c.what : note);
    }
    if (options.historyRuns > 0 && wanted("statement history")) {
        auto [f, note] = series("SQL ordered by Gets TOTAL", 1, 0, options.historyRuns, options.historyRuns);
        report("statement history (Gets TOTAL, top row)", f, note.empty() ? "STATS$SQL_SUMMARY" : note);
    }
    form.reset();
    std::printf("peak memory of the run: %.1f MB; the engine's own at most %.1f MB (its bound: %.0f MB)\n",
                runPeakMegabytes(), static_cast<double>(oradb::engine_memory::peakHeldBytes()) / (1024.0 * 1024.0),
                static_cast<double>(oradb::engineMemoryLimit()) / (1024.0 * 1024.0));
    std::printf("machine at the end: %s\n", machineLoad().c_str());
    return messages.empty() ? 0 : 1;
}

} // namespace

namespace {

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("writing the repository: " + text);
    }
}

// A repository of one Oracle 11 instance with `snapshots` snapshots ten
// minutes apart and nothing else: what the log-on reads of a very long
// instance.
void writeLongInstance(const fs::path& file, long long snapshots)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + file.string());
    try {
        oradb::createRepositorySchema(db);
        oradb::writeRepositoryAccount(db, kUser, kPassword);
        const long long start = *oradb::dateTextToSeconds("2000-01-01 00:00:00");
        exec(db, "BEGIN");
        exec(db, "INSERT INTO \"STATS$DATABASE_INSTANCE\" (DBID, INSTANCE_NUMBER, STARTUP_TIME, SNAP_ID, PARALLEL,"
                 " VERSION, DB_NAME, INSTANCE_NAME, HOST_NAME) VALUES (1, 1, "
                     + std::to_string(start) + ", 1, 'NO', '11.2.0.3.0', 'LONG', 'long1', 'host1')");
        exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(snapshots)
                     + ") INSERT INTO \"STATS$SNAPSHOT\" (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME,"
                       " SESSION_ID, SNAP_LEVEL, SEG_PHY_READS_TH, SEG_LOG_READS_TH, SEG_BUFF_BUSY_TH,"
                       " SEG_ROWLOCK_W_TH, SEG_ITL_WAITS_TH) SELECT i, 1, 1, "
                     + std::to_string(start) + " + 600 * i, " + std::to_string(start) + ", 0, 5, 0, 0, 0, 0, 0 FROM n");
        // What the first grid ("Snapshot" of the first interval) reads.
        for (int id = 1; id <= 2; ++id)
            exec(db, "INSERT INTO \"STATS$SYSSTAT\" (SNAP_ID, DBID, INSTANCE_NUMBER, \"STATISTIC#\", NAME, VALUE) VALUES ("
                         + std::to_string(id) + ", 1, 1, 1, 'logons current', 10), (" + std::to_string(id)
                         + ", 1, 1, 2, 'opened cursors current', 20)");
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// sennavik-bench --long [SNAPSHOTS]: log-on to the first grid on an instance
// of that many snapshots (a million unless given), and the peak memory.
int runLongInstance(long long snapshots, int samples)
{
    std::string dirTemplate = (fs::temp_directory_path() / "sennavik-long-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data()))
        throw std::runtime_error("cannot create a temporary folder");
    const fs::path dir = dirTemplate;
    const fs::path file = dir / "LONG.db";
    int status = 0;
    try {
        const Sample w = timed([&] { writeLongInstance(file, snapshots); });
        std::printf("wrote an instance of %lld snapshots in %.1f s (%.0f MB)\n", snapshots, w.wall,
                    static_cast<double>(fs::file_size(file)) / 1e6);
        oradb::setRepositoryFolders({dir});
        std::vector<std::string> messages;
        ui::setMessageSink([&messages](const std::string& text, ui::MsgIcon) {
            messages.push_back(text);
            std::cerr << "sennavik-bench: message box: " << text << '\n';
        });
        std::printf("%-44s %-40s %8s\n", "case (seconds: median [range])", "warm", "peak MB");
        Figures logon;
        int intervals = 0;
        resetPeak();
        for (int i = 0; i < samples; ++i) {
            std::unique_ptr<FormMain> form;
            logon.warm.push_back(timed([&] { form = logOn("LONG"); }));
            intervals = form->ListSnapId.ListCount();
            form.reset();
        }
        std::printf("%-44s %-40s %8.1f  %d intervals\n", "log-on + first grid", summary(logon.warm).c_str(),
                    peakMegabytes(), intervals);
        ui::setMessageSink({});
        status = messages.empty() && intervals == snapshots - 1 ? 0 : 1;
    } catch (...) {
        ui::setMessageSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
        throw;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return status;
}

} // namespace

int longInstanceBenchMain(int argc, char** argv)
{
    const long long snapshots = argc > 1 ? std::atoll(argv[1]) : 1000000;
    if (snapshots < 2 || argc > 2) {
        std::cerr << "usage: sennavik-bench --long [SNAPSHOTS]\n"
                     "  log-on to the first grid on an instance of SNAPSHOTS snapshots (default 1000000),\n"
                     "  written to a temporary folder and removed afterwards; 3 samples\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "sennavik-bench";
    char* qtArgv[] = {name, nullptr};
    try {
        QApplication app(qtArgc, qtArgv);
        return runLongInstance(snapshots, 3);
    } catch (const std::exception& e) {
        std::cerr << "sennavik-bench: " << e.what() << '\n';
        return 1;
    }
}

int yearBenchMain(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: sennavik-bench --year [FILE] [--cold N] [--warm N] [--history N] [--only TEXT] [--floor [N]]\n"
                     "  FILE: a year repository (written there by the demo generator when missing;\n"
                     "  without FILE one is written to a temporary folder and removed afterwards)\n"
                     "  --cold N, --warm N: samples of each case with the file out of / in the page cache\n"
                     "  --history N: samples of the statement history, cold and warm (default 3)\n"
                     "  --only TEXT: the cases whose name holds TEXT\n"
                     "  --floor [N]: instead, each series against its plain one-pass SQLite query, N pairs\n"
                     "  taking turns (default 7)\n";
        return 2;
    }
    fs::path tempDir;
    if (options.file.empty()) {
        std::string dirTemplate = (fs::temp_directory_path() / "sennavik-year-XXXXXX").string();
        if (!mkdtemp(dirTemplate.data())) {
            std::cerr << "sennavik-bench: cannot create a temporary folder\n";
            return 1;
        }
        tempDir = dirTemplate;
        options.file = tempDir / "YEAR.db";
    }
    int status = 0;
    try {
        if (!fs::exists(options.file)) {
            demo::DemoOptions d;
            d.outFile = options.file;
            d.days = 365;
            d.progress = [last = -1LL](long long written, long long total) mutable {
                const long long percent = total > 0 ? written * 10 / total : 10;
                if (percent != last)
                    std::cerr << "sennavik-bench: writing the year repository, " << percent * 10 << "%\n";
                last = percent;
            };
            const Sample s = timed([&] { demo::generateDemoRepository(d); });
            std::printf("wrote %s in %.1f s\n", options.file.c_str(), s.wall);
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        char name[] = "sennavik-bench";
        char* qtArgv[] = {name, nullptr};
        QApplication app(qtArgc, qtArgv);
        status = run(options);
    } catch (const std::exception& e) {
        std::cerr << "sennavik-bench: " << e.what() << '\n';
        status = 1;
    }
    if (!tempDir.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir, ec);
    }
    return status;
}
