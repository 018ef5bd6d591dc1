#include "ZentrelClient/Document/ViewApply.h"

#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFileInfo>

namespace kvx {
namespace {

using Parts = CChartTemplateApply;

/// What a view takes into the chart besides its design: everything but the master page and
/// the branch formats, the chart's elements of the same names overwritten, the fields paired
/// without a question.
constexpr std::uint32_t kViewParts =
    Parts::kBoxLayouts | Parts::kIndexes | Parts::kReports | Parts::kExpressionGroups |
    Parts::kProfiles | Parts::kConditionalFormats | Parts::kChartRules | Parts::kConstants |
    Parts::kSearchSettings | Parts::kOverwriteDuplicates | Parts::kNoFieldMatching;
/// The template option that gives the view's box design to the chart.
constexpr int kOptionDesign = 1;

} // namespace

bool CViewApply::CanApplyView(CZentrelView *view) const
{
    return CViewTemplateApply::CanApply(view);
}

bool CViewApply::ApplyView(CZentrelView &view, const QString &path)
{
    if (!CanApplyView(&view) || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    CZTModel *model = view.GetModel();
    XChart *chart = view.GetXChart();
    CApplyTemplateFile applier(model->GetProject());
    if (!applier.LoadTemplate(path, false))
        return false;
    const int type = applier.GetTemplateType();
    const int options = m_options ? m_options() : 3;
    CZTViewUpdator updator(&view);
    CZTTransaction step(model, viewTemplateString(nmViewTemplateText::kApplyStep));
    bool applied = false;
    if (type == CApplyTemplateFile::eBoxTemplate || type == CApplyTemplateFile::eBranchTemplate) {
        // A design or a branch template gives the whole chart its look.
        applier.EnableCopySubTitles(false);
        applier.EnableCopyBoxLayout(false);
        applier.EnableCopyBoxDesign(type == CApplyTemplateFile::eBoxTemplate);
        applier.EnableCopyBranchFmt(type == CApplyTemplateFile::eBranchTemplate);
        applier.PrepareCopying(chart);
        applied = applier.ApplyToChart(chart);
    } else if (type == CApplyTemplateFile::eChartTemplate ||
               type == CApplyTemplateFile::eViewTemplate) {
        // The contents end the tracking of changes: the user is warned first.
        if (!view.ConfirmTrackChangesReset(model->GetProject())) {
            step.Cancel();
            return false;
        }
        std::uint32_t parts = kViewParts;
        if (options & kOptionDesign)
            parts |= Parts::kBoxDesigns;
        CChartTemplateApply apply(view.myAfxGetMainWnd());
        apply.SetModel(model);
        apply.SetTemplateName(path);
        applied = apply.ApplyTemplateToChart(chart, applier, parts);
    }
    if (!applied) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

bool CViewApply::SaveChartAsView(CZentrelView &view, const QString &path)
{
    CZTModel *model = view.GetModel();
    auto *document = model ? dynamic_cast<CZentrelDoc *>(model->GetDocument()) : nullptr;
    if (!document || path.isEmpty())
        return false;
    const std::wstring target = path.toStdWString();
    return document->DoSave(target.c_str(), false) && QFileInfo(path).isFile();
}

} // namespace kvx
