#include "ZentrelClient/Document/ViewTemplateApply.h"

#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ApplyTemplateDlg.h"
#include "ZentrelClient/View/ApplyTemplatePrompt.h"
#include "ZentrelClient/View/ViewTemplates.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <cstdint>

namespace kvx {
namespace {

using Dlg = CApplyTemplateDlg;
using Parts = CChartTemplateApply;

/// The help topic of the template open.
constexpr int kOpenHelpId = 18;

/// The contents options and the parts they take.
constexpr std::pair<Dlg::EOption, std::uint32_t> kContentParts[] = {
    {Dlg::eConstants, Parts::kConstants},
    {Dlg::eGroups, Parts::kExpressionGroups},
    {Dlg::eProfiles, Parts::kProfiles},
    {Dlg::eReports, Parts::kReports},
    {Dlg::eDirectories, Parts::kIndexes},
    {Dlg::eConditionalFormats, Parts::kConditionalFormats},
    {Dlg::eChartRules, Parts::kChartRules},
    {Dlg::eSearch, Parts::kSearchSettings},
    {Dlg::eBoxLayout, Parts::kBoxLayouts},
    {Dlg::eMasterPage, Parts::kSubtitlesAndMasterPage},
    {Dlg::eDesign, Parts::kBoxDesigns},
    {Dlg::eBranch, Parts::kBranchFormats},
};

/// The options whose elements a template and a project may both have by name.
constexpr std::pair<Dlg::EOption, int> kDuplicateKinds[] = {
    {Dlg::eConstants, CApplyTemplateFile::eDuplicateConstants},
    {Dlg::eGroups, CApplyTemplateFile::eDuplicateGroups},
    {Dlg::eProfiles, CApplyTemplateFile::eDuplicateProfiles},
    {Dlg::eReports, CApplyTemplateFile::eDuplicateReports},
    {Dlg::eDirectories, CApplyTemplateFile::eDuplicateDirectories},
};

} // namespace

CViewTemplateApply::CViewTemplateApply(CZentrelView &view)
    : m_view(view)
{}

bool CViewTemplateApply::CanApply(CZentrelView *view)
{
    CZTController *controller = view ? view->Viewport().GetController() : nullptr;
    return controller && !controller->IsReadOnly() && view->GetModel() && view->GetXChart() &&
           !view->Viewport().IsChartReadOnly();
}

QString CViewTemplateApply::ChooseTemplateFile() const
{
    QString path;
    if (TemplateBrowse(m_view.myAfxGetMainWnd(), m_view.getXChartApp(), path,
                       viewTemplateString(nmViewTemplateText::kApplyTitle),
                       viewTemplateString(nmViewTemplateText::kFilter), kOpenHelpId) == 0)
        return {};
    return path;
}

CViewTemplateApply::EResult CViewTemplateApply::ApplyTemplateFile(const QString &given)
{
    CZTModel *model = m_view.GetModel();
    XChart *chart = m_view.GetXChart();
    if (!CanApply(&m_view))
        return EResult::NothingDone;
    const QString path = given.isEmpty() ? ChooseTemplateFile() : given;
    if (path.isEmpty())
        return EResult::NothingDone;
    CApplyTemplateFile applier(model->GetProject());
    const int type = applier.LoadTemplate(path, false) ? applier.GetTemplateType()
                                                       : int(CApplyTemplateFile::eNoTemplate);
    if (type == CApplyTemplateFile::eViewTemplate)
        return applyView(path);
    if (type != CApplyTemplateFile::eChartTemplate && type != CApplyTemplateFile::eBoxTemplate &&
        type != CApplyTemplateFile::eBranchTemplate) {
        const QString text = viewTemplateString(nmViewTemplateText::kNotATemplate)
                                 .arg(QDir::toNativeSeparators(path));
        zt::platform::numberedMessage(nmViewTemplateText::kNotATemplate, m_view.myAfxGetMainWnd(),
                                      text, clientString(nmClientText::kAppTitle),
                                      zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return EResult::NotATemplate;
    }
    CApplyTemplateDlg dialog(m_view.myAfxGetMainWnd());
    dialog.OfferSelectedSubCharts(!SelectedSubCharts().empty());
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return EResult::Refused;
    if (type == CApplyTemplateFile::eChartTemplate && !dialog.LookAndFeel())
        return applyContents(chart, applier, dialog, path);
    return applyLooks(chart, applier, type, dialog);
}

std::vector<XPtr<XChSubChart>> CViewTemplateApply::SelectedSubCharts() const
{
    std::vector<XPtr<XChSubChart>> found;
    XChartApp *app = m_view.getXChartApp();
    XChart *chart = m_view.GetXChart();
    std::vector<std::uint64_t> ids;
    if (app)
        app->GetFrameItemIds(ids);
    if (!chart || ids.empty())
        return found;
    XPtr<XIterator> subCharts;
    chart->GetSubCharts2(&subCharts);
    for (XPtr<XObj> each; subCharts && subCharts->Next(each);) {
        auto *subChart = dynamic_cast<XChSubChart *>(each.Get());
        auto *object = dynamic_cast<XObject *>(each.Get());
        if (subChart && object &&
            std::find(ids.begin(), ids.end(), std::uint64_t(object->GetKey64())) != ids.end())
            found.emplace_back(subChart);
    }
    return found;
}

CViewTemplateApply::EResult CViewTemplateApply::applyLooks(XChart *chart,
                                                           CApplyTemplateFile &applier, int type,
                                                           const CApplyTemplateDlg &dialog)
{
    // A design template gives its box design, a branch template its branch formats, a chart
    // template's look and feel both, each as its option says.
    const bool design = type != CApplyTemplateFile::eBranchTemplate && dialog.Option(Dlg::eDesign);
    const bool branch = type != CApplyTemplateFile::eBoxTemplate && dialog.Option(Dlg::eBranch);
    if (!design && !branch)
        return EResult::NothingDone;
    CZTModel *model = m_view.GetModel();
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, viewTemplateString(nmViewTemplateText::kApplyStep));
    applier.EnableCopySubTitles(false);
    applier.EnableCopyBoxLayout(false);
    applier.EnableCopyBoxDesign(design);
    applier.EnableCopyBranchFmt(branch);
    applier.PrepareCopying(chart);
    // The whole chart's level designs, or the boxes of the active or the selected sub-charts.
    bool applied = false;
    switch (dialog.Scope()) {
    case CApplyTemplateDlg::kActiveSubChart:
        applied = m_view.GetXSubChart() &&
                  applier.ApplyLooksToSubCharts({m_view.GetXSubChart()});
        break;
    case CApplyTemplateDlg::kSelectedSubChart: {
        const std::vector<XPtr<XChSubChart>> chosen = SelectedSubCharts();
        std::vector<XChSubChart *> list;
        for (const XPtr<XChSubChart> &each : chosen)
            list.push_back(each.Get());
        applied = !list.empty() && applier.ApplyLooksToSubCharts(list);
        break;
    }
    default:
        applied = applier.ApplyToChart(chart);
        break;
    }
    if (!applied) {
        step.Cancel();
        return EResult::Refused;
    }
    return step.End() == 0 ? EResult::Applied : EResult::Refused;
}

CViewTemplateApply::EResult CViewTemplateApply::applyContents(XChart *chart,
                                                              CApplyTemplateFile &applier,
                                                              const CApplyTemplateDlg &dialog,
                                                              const QString &path)
{
    std::uint32_t parts = 0;
    for (const auto &[option, part] : kContentParts) {
        if (dialog.Option(option))
            parts |= part;
    }
    // Elements of the same name in the template and the project for a part taken: the user
    // keeps the project's or overwrites them.
    int chosenKinds = 0;
    for (const auto &[option, kind] : kDuplicateKinds) {
        if (dialog.Option(option))
            chosenKinds |= kind;
    }
    if (applier.GetDuplicates() & chosenKinds) {
        CApplyTemplatePrompt prompt(m_view.myAfxGetMainWnd());
        if (zt::platform::prompter().RunModal(&prompt) != QDialog::Accepted)
            return EResult::Refused;
        if (prompt.Overwrite())
            parts |= Parts::kOverwriteDuplicates;
    }
    // Without a part that shows fields, nothing is matched to the chart's fields.
    if (Parts::FieldMatchingMask(parts) == 0)
        parts |= Parts::kNoFieldMatching;
    CZTModel *model = m_view.GetModel();
    CZTViewUpdator updator(&m_view);
    // The whole template is one step: a refusal of the field matching takes back what was
    // copied before it (the constants).
    CZTTransaction step(model, viewTemplateString(nmViewTemplateText::kApplyStep));
    // The contents end the tracking of changes: the user is warned first, and the accepted
    // changes are part of the same step (one Undo gives the tracking back).
    if (!m_view.ConfirmTrackChangesReset(model->GetProject())) {
        step.Cancel();
        return EResult::Refused;
    }
    CChartTemplateApply apply(m_view.myAfxGetMainWnd());
    apply.SetModel(model);
    apply.SetTemplateName(path);
    if (!apply.ApplyTemplateToChart(chart, applier, parts)) {
        step.Cancel();
        return EResult::Refused;
    }
    return step.End() == 0 ? EResult::Applied : EResult::Refused;
}

CViewTemplateApply::EResult CViewTemplateApply::applyView(const QString &path)
{
    // A view is taken as the Views panel takes it: without a dialog, the program's template
    // options deciding its design, the chart's own layout kept before its first view.
    XChartApp *app = m_view.getXChartApp();
    IViewTemplates *views = app ? app->Services().Find<IViewTemplates>() : nullptr;
    if (!views || !views->CanApplyView(&m_view))
        return EResult::NothingDone;
    return views->ApplyView(m_view, path) ? EResult::Applied : EResult::Refused;
}

} // namespace kvx
