#pragma once

// Figures the kernel keeps of this process, read from /proc/self: a line
// "KEY: number [unit]" of one of its files (status, io).

#include <fstream>
#include <string>
#include <string_view>

namespace procself {

// The number after `key` (written with its colon, "VmHWM:", "rchar:") in
// /proc/self/<file>, in the file's own unit; -1 when the kernel does not
// give it.
inline long long value(const char* file, std::string_view key)
{
    std::ifstream in(std::string("/proc/self/") + file);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key))
            return std::stoll(line.substr(key.size()));
    return -1;
}

} // namespace procself
