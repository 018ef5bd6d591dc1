#pragma once
// A thread-time accumulator: the user-mode CPU time the calling thread spends inside
// entries, in 100-nanosecond units. Nested entries count again.

#include <QtCore/QByteArray>

#include <cstdint>

namespace sm {

class CProfiler
{
public:
    /// `name` is copied (empty when null); `flag` is kept and has no effect.
    explicit CProfiler(const char *name = nullptr, bool flag = false);

    /// One timed stretch: starts when built, ends when destroyed.
    class CEntry
    {
    public:
        explicit CEntry(CProfiler &profiler);
        ~CEntry();
        CEntry(const CEntry &) = delete;
        CEntry &operator=(const CEntry &) = delete;

        /// True, and the mark moves to now, when at least `interval` (100-ns units of the
        /// thread's user time) has passed since the last mark.
        bool Delta(std::int64_t interval);

    private:
        CProfiler &m_profiler;
        std::int64_t m_mark;
    };

    const QByteArray &name() const { return m_name; }
    std::int64_t total() const { return m_total; }
    int count() const { return m_count; }

    /// The calling thread's user-mode CPU time in 100-nanosecond units.
    static std::int64_t threadUserTime();

private:
    QByteArray m_name;
    std::int64_t m_total = 0;
    int m_count = 0;
    [[maybe_unused]] bool m_flag;
};

} // namespace sm
