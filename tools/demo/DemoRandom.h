#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace demo {

// splitmix64: the same seed gives the same numbers on every platform and
// library version, which the standard distributions do not promise.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : m_state(seed) {}

    // An independent stream for a sub-object, so that adding rows to one part
    // of the repository does not shift every later number.
    DemoRandom fork(std::uint64_t salt) const { return DemoRandom(mix(m_state ^ mix(salt + 0x51ED2701u))); }

    std::uint64_t next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        return mix(m_state);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform integer in [lo, hi].
    long long range(long long lo, long long hi)
    {
        return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(double p) { return unit() < p; }
    // Multiplicative noise around 1.
    double jitter(double spread) { return 1.0 + spread * (2.0 * unit() - 1.0); }
    // Rounds x to an integer, the fraction deciding by chance (keeps small rates unbiased).
    long long roundRandom(double x)
    {
        if (x <= 0)
            return 0;
        const double f = std::floor(x);
        return static_cast<long long>(f) + (unit() < x - f ? 1 : 0);
    }

    std::string sqlId()
    {
        static constexpr char kAlphabet[] = "0123456789abcdfghjkmnpqrstuvwxyz";
        std::string s(13, '0');
        for (char& c : s)
            c = kAlphabet[next() % 32];
        return s;
    }

    static std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

// A stable 32-bit number for a name (event ids, statistic ids).
inline std::uint32_t nameHash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace demo
