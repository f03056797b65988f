#pragma once

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// One line on how busy the machine is, printed at the start and the end of a
// timed run so that its figures can be read against it: the kernel's load
// averages over 1, 5 and 15 minutes, the runnable and total threads
// (/proc/loadavg) and the processors this process may run on (what `nproc`
// prints).
inline std::string machineLoad()
{
    char averages[128] = "unknown";
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        double one = 0, five = 0, fifteen = 0;
        char threads[32] = "?";
        if (std::fscanf(f, "%lf %lf %lf %31s", &one, &five, &fifteen, threads) == 4)
            std::snprintf(averages, sizeof averages, "%.2f %.2f %.2f (1, 5, 15 min), threads running/all %s", one,
                          five, fifteen, threads);
        std::fclose(f);
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    const long processors =
        sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : sysconf(_SC_NPROCESSORS_ONLN);
    return std::string("load average ") + averages + ", processors " + std::to_string(processors);
}
