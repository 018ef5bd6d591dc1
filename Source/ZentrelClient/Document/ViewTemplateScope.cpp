#include "ZentrelClient/Document/ViewTemplateScope.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/View/TemplateApplyMode.h"
#include "ZentrelClient/View/ViewSelectedBoxes.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <vector>

namespace kvx {
namespace {

using namespace nmTemplateApply;

/// The positions of the boxes selected in `view` (the rows of a multi-record box left out).
std::vector<CPosition *> selectedPositions(CZentrelView &view)
{
    std::vector<CPosition *> positions;
    for (CZTGroupBox *box : CViewSelectedBoxes::Of(view))
        if (auto *position = dynamic_cast<CPosition *>(box->GetXPosition()))
            positions.push_back(position);
    return positions;
}

} // namespace

CViewTemplateScope::CViewTemplateScope(CZentrelView &view)
    : m_view(view)
{}

bool CViewTemplateScope::Apply(const QString &path, int mode)
{
    if (path.isEmpty() || !CViewTemplateApply::CanApply(&m_view))
        return false;
    if (mode != kSelectedBoxes && mode != kActiveSubChart && mode != kSelectedSubCharts &&
        mode != kEntireChart)
        return false;
    CZTModel *model = m_view.GetModel();
    XChart *chart = m_view.GetXChart();
    CApplyTemplateFile applier(model->GetProject());
    if (!applier.LoadTemplate(path, false))
        return false;
    const int type = applier.GetTemplateType();
    // A view goes to the whole chart as Apply Template File takes one, without a dialog.
    if (type == CApplyTemplateFile::eViewTemplate)
        return CViewTemplateApply(m_view).ApplyTemplateFile(path) ==
               CViewTemplateApply::EResult::Applied;
    if (type != CApplyTemplateFile::eChartTemplate && type != CApplyTemplateFile::eBoxTemplate &&
        type != CApplyTemplateFile::eBranchTemplate)
        return false;
    // The part the mode names, gathered before the step opens.
    std::vector<CPosition *> boxes;
    std::vector<XChSubChart *> subCharts;
    std::vector<XPtr<XChSubChart>> ticked;
    switch (mode) {
    case kSelectedBoxes:
        boxes = selectedPositions(m_view);
        if (boxes.empty())
            return false;
        break;
    case kActiveSubChart:
        if (!m_view.GetXSubChart())
            return false;
        subCharts.push_back(m_view.GetXSubChart());
        break;
    case kSelectedSubCharts:
        ticked = CViewTemplateApply(m_view).SelectedSubCharts();
        for (const XPtr<XChSubChart> &each : ticked)
            subCharts.push_back(each.Get());
        if (subCharts.empty())
            return false;
        break;
    default:
        break;
    }
    applier.EnableCopySubTitles(false);
    applier.EnableCopyBoxLayout(false);
    applier.EnableCopyBoxDesign(type != CApplyTemplateFile::eBranchTemplate);
    applier.EnableCopyBranchFmt(type != CApplyTemplateFile::eBoxTemplate);
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, templatePaletteString(nmTemplatePaletteText::kApplyStep));
    applier.PrepareCopying(chart);
    bool applied = false;
    switch (mode) {
    case kSelectedBoxes:
        applied = applier.ApplyLooksToBoxes(boxes);
        break;
    case kActiveSubChart:
    case kSelectedSubCharts:
        applied = applier.ApplyLooksToSubCharts(subCharts);
        break;
    default:
        applied = applier.ApplyToChart(chart);
        break;
    }
    if (!applied) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
