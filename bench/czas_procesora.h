#pragma once
// CPU time of the benchmark process, for rows that must give a verdict on a loaded machine.

#include <sys/resource.h>

namespace velmira::bench {

// User and system CPU time of this process so far, in ms.
inline double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace velmira::bench
