#pragma once
// CTrackChangesEdit: the application's answer to the track changes panel
// (ITrackChangesEdit): the chosen tracked changes accepted or rejected by one tracking command
// in one step on the active chart's model.

#include "Panovex/Panels/ITrackChangesEdit.h"

namespace kvx {

class IChartModelFinder;

class CTrackChangesEdit final : public ITrackChangesEdit
{
public:
    explicit CTrackChangesEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool AcceptItems(const std::vector<XObj *> &items) override { return Choose(items, false); }
    bool RejectItems(const std::vector<XObj *> &items) override { return Choose(items, true); }

private:
    bool Choose(const std::vector<XObj *> &items, bool reject);

    IChartModelFinder &m_models;
};

} // namespace kvx
