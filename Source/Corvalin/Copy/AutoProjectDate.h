#pragma once

// CAutoProjectDate: replaces one of a project's dates for the life of a scope, so that what is
// computed meanwhile (a sub-chart's copied look, its date fields) sees the given date, and puts
// the date back however the scope ends.

namespace kvx {

class XChSubChart;

class CAutoProjectDate
{
public:
    /// `which`: 0 the creation date, 1 or 2 the project's other dates; any other kind, or a
    /// sub-chart that belongs to no project, changes nothing.
    CAutoProjectDate(XChSubChart *subChart, long which, double value);
    ~CAutoProjectDate();
    CAutoProjectDate(const CAutoProjectDate &) = delete;
    CAutoProjectDate &operator=(const CAutoProjectDate &) = delete;

    /// Whether a date was replaced.
    bool IsActive() const { return m_date != nullptr; }

private:
    double *m_date = nullptr;
    double m_saved = 0.0;
};

} // namespace kvx
