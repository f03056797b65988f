#pragma once

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <sqlite3.h>

// The engine's shell, a process of its own as a loader is, holding the file
// to itself (BEGIN EXCLUSIVE, a loader's long commit) from its start until
// release(), which commits and waits for it to end. Its
// statements come through a socket, which a write to a shell that died
// cannot turn into a signal. Every wait is bounded.
class ShellHoldingTheFile {
public:
    explicit ShellHoldingTheFile(const std::filesystem::path& file) : m_file(file)
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], 0);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(fds[0]);
            execl(SENNAVIK_SQLITE3_SHELL, SENNAVIK_SQLITE3_SHELL, "-bail", "-cmd", ".timeout 5000", file.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_to = fds[0];
        send("BEGIN EXCLUSIVE;\n");
    }
    ~ShellHoldingTheFile() { release(); }
    ShellHoldingTheFile(const ShellHoldingTheFile&) = delete;
    ShellHoldingTheFile& operator=(const ShellHoldingTheFile&) = delete;

    // Whether the shell holds the file, seen by a read of this process being
    // refused: waits up to 10 s for it.
    bool holds() const
    {
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(m_file.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(probe);
            return false;
        }
        bool refused = false;
        for (int i = 0; i < 1000 && !refused; ++i) {
            refused = sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_BUSY;
            if (!refused)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sqlite3_close(probe);
        return refused;
    }

    // Commits and lets go; true when the shell ended well within 10 s.
    bool release()
    {
        if (m_pid <= 0)
            return false;
        send("COMMIT;\n");
        close(m_to);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    void send(const std::string& text) const { ::send(m_to, text.data(), text.size(), MSG_NOSIGNAL); }

    std::filesystem::path m_file;
    pid_t m_pid = -1;
    int m_to = -1;
};
