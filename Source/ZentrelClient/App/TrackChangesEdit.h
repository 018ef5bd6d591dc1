#pragma once
// CTrackChangesEdit: the application's answer to the track changes panel
// (ITrackChangesEdit): the chosen tracked changes accepted or rejected by one tracking command
// in one step on the active chart's model; all of them rejected or accepted, tracking switched
// on for the chart the active view shows or off, each one step; a backup copy of the chart.

#include "Panovex/Panels/ITrackChangesEdit.h"

#include <functional>

namespace kvx {

class IChartModelFinder;
class XChart;

class CTrackChangesEdit final : public ITrackChangesEdit
{
public:
    explicit CTrackChangesEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool AcceptItems(const std::vector<XObj *> &items) override { return Choose(items, false); }
    bool RejectItems(const std::vector<XObj *> &items) override { return Choose(items, true); }
    bool RejectAll(bool stopTracking) override { return ChooseAll(true, stopTracking); }
    bool AcceptAll(bool stopTracking) override { return ChooseAll(false, stopTracking); }
    bool EnableTracking(bool on) override;
    bool BackupProject() override;

    /// `shownChart` answers the chart the active view shows, null without one.
    void SetShownChart(std::function<XChart *()> shownChart) { m_shownChart = std::move(shownChart); }

private:
    bool Choose(const std::vector<XObj *> &items, bool reject);
    bool ChooseAll(bool reject, bool stopTracking);
    std::function<XChart *()> m_shownChart;

    IChartModelFinder &m_models;
};

} // namespace kvx
