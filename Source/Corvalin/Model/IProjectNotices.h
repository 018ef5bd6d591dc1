#pragma once

// IProjectNotices: what model objects tell the project while a step runs, so that the end of
// the step does its work: changed objects, positions that leave their place (sub-chart
// upkeep), boxes and persons whose value objects go back into their tables, persons whose
// table values changed (reported once when the step closes), and unique numbers.

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CPersonValueReports;
class CValueFolds;

class IProjectNotices
{
public:
    /// Notes a change of `object` with `mask` in the running step's update information.
    virtual void NoteChanged(CDataUnknown *object, int mask) = 0;
    /// A position is taken out of its place (or deleted): its sub-chart link is looked at
    /// when the outermost step closes.
    virtual void NoteForUpkeep(CDataUnknown *position, bool deleting) = 0;
    /// The boxes and persons whose value objects go back into their value tables when the step
    /// closes.
    virtual CValueFolds &ValueFolds() = 0;
    /// The persons whose table values changed in the running step, reported once when it
    /// closes (or when the undo or redo that changed them ends).
    virtual CPersonValueReports &PersonValueReports() = 0;
    /// Raises the unique-number counter by one and answers it.
    virtual int NextKeyNumber() = 0;
    /// A number for an object that is never stored (a chart's spare sub-charts): below zero,
    /// so it never meets a number a stored object carries, and the counter a file keeps is
    /// left alone.
    virtual int NextTransientKeyNumber() = 0;
    /// The highest unique number a live object of the project holds (0 when none does).
    virtual std::int32_t HighestKeyNumber() const = 0;

protected:
    ~IProjectNotices() = default;
};

} // namespace kvx
