#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, the process can write no more than one byte into a file,
// as on a disk that fills up: a longer write fails with EFBIG (SIGXFSZ is
// ignored meanwhile).
class WritesFail {
public:
    WritesFail()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit one = m_old;
        one.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &one);
    }
    ~WritesFail()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
