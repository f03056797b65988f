#pragma once

// Time bounds in tests. A test proves speed by what does not depend on the
// machine (a ratio of two sizes timed in the same run, a count of rows or
// calls); a bound in seconds is kept only where a time-out firing is what is
// tested. Such a bound is exact from below and roomy from above, and the room
// grows under a sanitizer as ctest's own limits do (cmake/Sennavik.cmake).

#include <chrono>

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

} // namespace testtime
