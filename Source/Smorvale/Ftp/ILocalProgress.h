#pragma once
// The progress sink publishing hands to an FTP upload. Only its range, step and text
// operations are used by the upload managers; their answers are not.

#include <QtCore/QString>

namespace sm {

class ILocalProgress
{
public:
    /// Called with 0, the number of steps and 1.
    virtual bool SetRange(int lower, int upper, int step) = 0;
    virtual bool StepIt() = 0;
    virtual bool SetText(const QString &text) = 0;

protected:
    ~ILocalProgress() = default;
};

} // namespace sm
