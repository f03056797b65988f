#include "ErrorLog.h"

#include "OraError.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oradb {
namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

std::string stateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/Sennavik";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return std::string(home) + "/.local/state/Sennavik";
}

// Missing folders on the way are created owner-only: the log names the
// databases and users a DBA works with.
void makeFolders(const std::string& folder)
{
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/')
            ::mkdir(folder.substr(0, i).c_str(), 0700);
    }
}

std::string stamped(std::string_view text)
{
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::string line(when);
    line += ' ';
    // One entry, one line: an error text may hold line breaks.
    for (char c : text)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    return line;
}

} // namespace

std::string errorLogPath()
{
    const std::string folder = stateFolder();
    return folder.empty() ? std::string() : folder + "/Sennavik.log";
}

void logLine(std::string_view text)
{
    const std::string line = stamped(text);
    const std::lock_guard<std::mutex> lock(logMutex());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    const std::string path = errorLogPath();
    if (path.empty())
        return;
    makeFolders(path.substr(0, path.rfind('/')));
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void logFailure(std::string_view owner, std::string_view member, std::string_view statementOn)
{
    std::string message;
    std::string context;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const OraError& e) {
            message = e.what();
            context = e.context();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown error";
        }
        if (context.empty() && !statementOn.empty())
            context.append("statement on ").append(statementOn);
    } else {
        message = "no error detail";
    }
    if (!context.empty())
        message += " (" + context + ")";
    std::string text = "(";
    text += owner;
    text += "){";
    text += member;
    text += "} ";
    text += message;
    logLine(text);
}

} // namespace oradb
