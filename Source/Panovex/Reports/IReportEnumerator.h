#pragma once
// Report::IReportEnumerator: the callback of an enumeration of the predefined reports' names.

#include <QtCore/QString>

namespace Report {

class IReportEnumerator
{
public:
    virtual ~IReportEnumerator() = default;
    /// One name; false stops the enumeration.
    virtual bool OnReport(const QString &name) = 0;
};

} // namespace Report
