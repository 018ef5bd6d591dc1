#pragma once
// The owner of a chart and its views, as the application's editable chart is: every model
// step ends in the project's change record, which the owner turns into the views' update
// (the update record for its chart; when it asks for anything, PreReconstruct on each view,
// the chart's Reconstruct, PostReconstruct on each view). Tests edit through the project's
// own operations inside Edit and read what the record decided.

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTView.h"

#include <functional>
#include <vector>

namespace kvx::test {

class CChartViewCycleOwner
{
public:
    /// What the update record decided, taken before the chart acted on it.
    struct SDecision
    {
        int chartMask = 0;
        int subChartMask = 0;
        int initKind = 0;
        int layoutScope = 0;
        bool forceFieldsLayout = false;
        int repaint = 0;
        std::vector<CDRect> rects;
        long added = 0;
        long deleted = 0;
        /// The boxes whose fields wait to be laid out again once the record is made.
        int fieldsWaiting = 0;
        bool reconstructed = false;
    };

    CChartViewCycleOwner(CProject &project, std::vector<CZTView *> views)
        : m_project(project)
        , m_views(std::move(views))
    {}

    /// Runs `edit` as one undoable step of the project and hands its change record on.
    SDecision Edit(const std::function<void()> &edit)
    {
        m_project.OpenStep(0, 0, true);
        edit();
        XUpdator *record = m_project.FinishStep();
        SDecision decision;
        if (record) {
            decision = OnItemsChanged(record);
            record->Reset();
        }
        return decision;
    }

    /// The change notification: the update of the views for the step `record` describes.
    SDecision OnItemsChanged(XUpdator *record)
    {
        SDecision decision;
        CTessarin *chart = m_views.empty() ? nullptr : m_views.front()->GetTessarin();
        if (!chart)
            return decision;
        CViewUpdateInfo info(chart, record);
        decision.chartMask = info.m_chartMask;
        decision.subChartMask = info.m_subChartMask;
        decision.initKind = info.m_initKind;
        decision.layoutScope = info.m_layoutInfo.m_scopeMask;
        decision.forceFieldsLayout = info.m_layoutInfo.m_forceFieldsLayout;
        decision.repaint = info.m_invalidateInfo.m_needInvalidate;
        decision.rects = info.m_invalidateInfo.m_rects;
        decision.added = info.m_initInfo.m_added.Size();
        decision.deleted = info.m_initInfo.m_deleted.Size();
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes)
            decision.fieldsWaiting += box->IsLaidOut() ? 0 : 1;
        if (!info.IsNeedReconstruction())
            return decision;
        decision.reconstructed = true;
        for (CZTView *view : m_views)
            view->PreReconstruct(info);
        chart->Reconstruct(info);
        for (CZTView *view : m_views)
            view->PostReconstruct(info);
        return decision;
    }

private:
    CProject &m_project;
    std::vector<CZTView *> m_views;
};

} // namespace kvx::test
