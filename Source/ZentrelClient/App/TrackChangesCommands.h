#pragma once
// CTrackChangesCommands: the chart window's three track-changes commands (ITrackChangesCommands:
// tracking switched on or off, all changes accepted, all rejected) answered for the active
// chart. Each choice is carried out by the application's track-changes edit
// (ITrackChangesEdit) as one named step. Switching is offered on an editable chart that can
// track changes; Accept All and Reject All while it holds tracked changes. Registered in the
// application's service context, where the chart window's handlers find it.

#include "Panovex/Panels/ITrackChangesCommands.h"

namespace kvx {

class CTracking;
class IChartModelFinder;
class ITrackChangesEdit;

class CTrackChangesCommands final : public ITrackChangesCommands
{
public:
    CTrackChangesCommands(IChartModelFinder &models, ITrackChangesEdit &edit)
        : m_models(models)
        , m_edit(edit)
    {}

    bool IsCommandEnabled(int command) override;
    /// Does nothing when `command` is not enabled now; `value` is not read.
    void CarryOut(int command, int value) override;
    bool IsTrackingOn() override;

private:
    /// The active chart's change tracking when the chart can be edited; null otherwise.
    CTracking *EditableTracking();

    IChartModelFinder &m_models;
    ITrackChangesEdit &m_edit;
};

} // namespace kvx
