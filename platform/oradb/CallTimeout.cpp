#include "CallTimeout.h"

#include <cstdio>
#include <cstdlib>

namespace oradb {

unsigned callTimeoutMs()
{
    const char* text = std::getenv("SENNAVIK_CALL_TIMEOUT");
    if (!text || !*text)
        return 60000;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (!end || *end != '\0' || !(seconds >= 0) || seconds > 86400.0 * 24)
        return 60000;
    return static_cast<unsigned>(seconds * 1000 + 0.5);
}

std::string secondsText(unsigned ms)
{
    char out[32];
    std::snprintf(out, sizeof out, "%g s", ms / 1000.0);
    return out;
}

} // namespace oradb
