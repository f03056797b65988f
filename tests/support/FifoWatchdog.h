#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "tests/support/TestTime.h"

// Bounds a test step that must not wait on a FIFO: should the step still run
// after `limit`, the watchdog opens the FIFO at both ends (without waiting)
// and closes it again, over and over until the step is done, so that an open
// or a read blocked on it returns and the test fails instead of hanging.
// fired() tells whether it had to: that, not the step's time, is what a test
// checks. The limit is far past what the step takes on a busy machine, so
// that only a wait on the FIFO makes it fire.
class FifoWatchdog {
public:
    static constexpr std::chrono::milliseconds kLimit = testtime::roomy(std::chrono::milliseconds(10000));

    explicit FifoWatchdog(std::filesystem::path fifo, std::chrono::milliseconds limit = kLimit)
        : m_fifo(std::move(fifo))
    {
        m_thread = std::thread([this, limit] {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, limit, [this] { return m_done; }))
                return;
            m_fired = true;
            while (!m_done) {
                lock.unlock();
                const int fd = ::open(m_fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (fd >= 0)
                    ::close(fd);
                lock.lock();
                m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; });
            }
        });
    }
    ~FifoWatchdog() { done(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // The step has ended: the watchdog stops.
    void done()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    std::filesystem::path m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;
};
