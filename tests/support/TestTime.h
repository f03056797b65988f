#pragma once

// Time bounds in tests. A test proves speed by what does not depend on the
// machine (a ratio of two sizes timed in the same run, a count of rows or
// calls); a bound in seconds is kept only where a time-out firing is what is
// tested. Such a bound is exact from below and roomy from above, and the room
// grows under a sanitizer as ctest's own limits do (cmake/Sennavik.cmake).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

namespace testtime {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSlowdown = 3;
#else
inline constexpr int kSlowdown = 1;
#endif
#else
inline constexpr int kSlowdown = 1;
#endif

// An upper bound with this build's room: d under a plain build, three times
// d under the sanitizers.
template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> roomy(std::chrono::duration<Rep, Period> d)
{
    return d * kSlowdown;
}

constexpr double roomySeconds(double seconds) { return seconds * kSlowdown; }

// The latest a time-out of `timeout` may be seen to have fired: the
// time-out itself, then `room` (this build's) for the threads that notice it
// and end the call to be woken on a busy machine. The room stays below what
// a call the time-out missed takes, so that such a call still fails.
template <class Rep1, class Period1, class Rep2, class Period2>
constexpr auto pastTimeout(std::chrono::duration<Rep1, Period1> timeout, std::chrono::duration<Rep2, Period2> room)
{
    return timeout + roomy(room);
}

constexpr double pastTimeoutSeconds(double timeout, double room) { return timeout + roomySeconds(room); }

// A call time-out of `seconds` with this build's room, as
// SENNAVIK_CALL_TIMEOUT takes it: for a test whose own statements must keep
// within a time-out that only a statement built to outlast it meets.
inline std::string roomyTimeoutSetting(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", roomySeconds(seconds));
    return text;
}

// The seconds one call of f takes.
template <class F>
double secondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time the process spends in one call of f (all its threads),
// in seconds. Unlike the time on the wall, it does not grow when other work
// on the machine preempts the call: a step shorter than the scheduler's slice
// of time is seldom preempted, a longer one nearly always is, so on a busy
// machine the wall times of two sizes no longer keep their ratio.
template <class F>
double cpuSecondsOf(F&& f)
{
    const auto now = [] {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    const double start = now();
    f();
    return now() - start;
}

// The least that `measure` finds for each of two steps over `turns` turns,
// the two taken in turns: a load that comes and goes while they run weighs on
// both alike, and the least figure of each is the one the load disturbed
// least. Their ratio is what a test bounds, never either figure alone.
template <class F, class G, class Measure>
std::pair<double, double> leastInTurns(int turns, F&& first, G&& second, Measure&& measure)
{
    double a = 0, b = 0;
    for (int k = 0; k < turns; ++k) {
        const double ta = measure(first), tb = measure(second);
        a = k == 0 ? ta : std::min(a, ta);
        b = k == 0 ? tb : std::min(b, tb);
    }
    return {a, b};
}

// The shortest wall time of each of two steps, taken in turns (for steps
// that wait on another process, whose processor time is not the caller's).
template <class F, class G>
std::pair<double, double> fastestInTurns(int turns, F&& first, G&& second)
{
    return leastInTurns(turns, first, second, [](auto& f) { return secondsOf(f); });
}

// The least processor time of each of two steps, taken in turns.
template <class F, class G>
std::pair<double, double> leastCpuInTurns(int turns, F&& first, G&& second)
{
    return leastInTurns(turns, first, second, [](auto& f) { return cpuSecondsOf(f); });
}

} // namespace testtime
