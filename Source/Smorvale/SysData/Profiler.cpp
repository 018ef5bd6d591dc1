#include "Profiler.h"

#include <sys/resource.h>

namespace sm {

CProfiler::CProfiler(const char *name, bool flag)
    : m_name(name ? name : "")
    , m_flag(flag)
{}

std::int64_t CProfiler::threadUserTime()
{
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return 0;
    return std::int64_t(usage.ru_utime.tv_sec) * 10'000'000 +
           std::int64_t(usage.ru_utime.tv_usec) * 10;
}

CProfiler::CEntry::CEntry(CProfiler &profiler)
    : m_profiler(profiler)
    , m_mark(threadUserTime())
{
    m_profiler.m_total -= m_mark;
}

CProfiler::CEntry::~CEntry()
{
    m_profiler.m_total += threadUserTime();
    ++m_profiler.m_count;
}

bool CProfiler::CEntry::Delta(std::int64_t interval)
{
    const std::int64_t now = threadUserTime();
    if (now - m_mark < interval)
        return false;
    m_mark = now;
    return true;
}

} // namespace sm
