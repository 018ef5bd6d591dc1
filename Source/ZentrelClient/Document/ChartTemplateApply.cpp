#include "ZentrelClient/Document/ChartTemplateApply.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/TemplateTexts.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>

#include <functional>
#include <optional>
#include <utility>

namespace kvx {
namespace {

/// Calls `visit` for every chart of every scenario of `project`, until it answers false.
void chartTemplateEachChart(XProject *project, const std::function<bool(XChart *)> &visit)
{
    auto *own = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (own)
        own->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario)) {
        auto *typed = dynamic_cast<XChScenario *>(scenario.Get());
        XPtr<XIterator> charts;
        if (typed)
            typed->GetCharts(&charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            if (auto *each = dynamic_cast<XChart *>(chart.Get()); each && !visit(each))
                return;
        }
    }
}

QString chartTemplateChartName(XChart *chart)
{
    XPtr<XChSubChart> main;
    QString name;
    if (chart && chart->GetChartSubChart(&main) && main)
        main->GetSubChartName(&name);
    return name;
}

} // namespace

CChartTemplateApply::CChartTemplateApply(QWidget *parent)
    : m_pParent(parent)
{}

void CChartTemplateApply::SetTemplateName(const QString &path)
{
    m_strTemplate = QFileInfo(path).fileName();
}

std::uint32_t CChartTemplateApply::FieldMatchingMask(std::uint32_t parts)
{
    static constexpr std::pair<std::uint32_t, std::uint32_t> matched[] = {
        {kExpressionGroups, 0x2}, {kProfiles, 0x4},           {kReports, 0x8},
        {kIndexes, 0x10},         {kConditionalFormats, 0x20}, {kChartRules, 0x40},
        {kSearchSettings, 0x80},  {kBoxLayouts, 0x100},
    };
    std::uint32_t mask = 0;
    for (const auto &[part, bit] : matched) {
        if (parts & part)
            mask |= bit;
    }
    return mask;
}

bool CChartTemplateApply::ApplyTemplateToProject(XProject *project, const QString &path,
                                                 std::uint32_t parts)
{
    if (!project || path.isEmpty())
        return false;
    CApplyTemplateFile applier(project);
    if (!applier.LoadTemplate(path, false) ||
        applier.GetTemplateType() != CApplyTemplateFile::eChartTemplate)
        return false;
    SetTemplateName(path);
    bool any = false;
    chartTemplateEachChart(project, [&](XChart *chart) {
        any = ApplyTemplateToChart(chart, applier, parts) || any;
        return true;
    });
    return any;
}

bool CChartTemplateApply::ApplyTemplateToChart(XChart *chart, CApplyTemplateFile &applier,
                                               std::uint32_t parts)
{
    if (!chart)
        return false;
    // One step of the document for this chart: the constants, the fields the mapping makes
    // and the looks that use them are taken back together.
    std::optional<CZTTransaction> step;
    if (m_pModel)
        step.emplace(m_pModel, clientString(nmTemplateText::kMatchFieldsCaption));
    applier.EnableOverwriteDups((parts & kOverwriteDuplicates) != 0);
    if (parts & kConstants)
        applier.CopyConstants();
    // The matching is shown unless the mask says not; a refusal stops this chart. The
    // template's fields are then paired with the chart's, and the looks, profiles,
    // directories, search and reports take their fields through those pairs; a template none
    // of whose fields finds a partner, or whose field mapping the user cancels, is not
    // applied. Unshown, the fields are paired without a word; when none pairs, the parts that
    // name no field are still taken and those that name fields lose them.
    std::optional<CFieldAssigner> assigner;
    const bool shown = !(parts & kNoFieldMatching);
    if (shown && !MatchFields(chart, FieldMatchingMask(parts)))
        return false;
    assigner.emplace(XGetProject(chart), applier.TemplateProject(), CFieldAssigner::amTemplate);
    const int paired =
        assigner->Assign(shown ? m_pParent : nullptr, chart, int(FieldMatchingMask(parts)), true,
                         shown ? CFieldAssigner::afShowDialog | CFieldAssigner::afMatch
                               : long(CFieldAssigner::afMatch));
    if (paired <= 0) {
        if (shown)
            return false;
        assigner.reset();
    }
    applier.SetFieldAssigner(assigner ? &*assigner : nullptr);
    const bool applied = applyParts(chart, applier, parts);
    applier.SetFieldAssigner(nullptr);
    return applied;
}

bool CChartTemplateApply::applyParts(XChart *chart, CApplyTemplateFile &applier,
                                     std::uint32_t parts)
{
    applier.PrepareCopying(chart);
    applier.CopyChartProperties(chart);
    applier.CopyCriterias(chart, parts & kExpressionGroups, parts & kConditionalFormats,
                          parts & kChartRules, parts & kProfiles);
    if (parts & kProfiles)
        applier.CopyProfiles();
    applier.EnableCopySubTitles((parts & kSubtitlesAndMasterPage) != 0);
    applier.EnableCopyBoxLayout((parts & kBoxLayouts) != 0);
    applier.EnableCopyBoxDesign((parts & kBoxDesigns) != 0);
    applier.EnableCopyBranchFmt((parts & kBranchFormats) != 0);
    if (parts & kSubtitlesAndMasterPage)
        applier.CopyMasterPage(chart);
    if (parts & (kBoxDesigns | kBranchFormats | kBoxLayouts | kSubtitlesAndMasterPage))
        applier.ApplyToChart(chart);
    if (parts & kReports)
        applier.CopyReports();
    if (parts & kIndexes)
        applier.CopyIndexes();
    if (parts & kSearchSettings)
        applier.CopySearch();
    return true;
}

bool CChartTemplateApply::MatchFields(XChart *chart, std::uint32_t matchingMask)
{
    // The parts copied here match the template's fields to the chart's by name; the user
    // agrees to the template before they are taken.
    (void)matchingMask;
    ++m_nQuestions;
    namespace tt = nmTemplateText;
    const QString text =
        clientString(tt::kMatchFields).arg(m_strTemplate, chartTemplateChartName(chart));
    const int answer = zt::platform::numberedMessage(
        tt::kMatchFields, m_pParent, text, clientString(tt::kMatchFieldsCaption),
        zt::platform::MB_OKCANCEL, zt::platform::MB_ICONQUESTION);
    return answer == zt::platform::IDOK;
}

bool CChartTemplateApply::ApplyStartTemplate(CZTModel &model, const QString &path)
{
    XProject *project = model.GetProject();
    if (!project || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    CApplyTemplateFile applier(project);
    if (!applier.LoadTemplate(path, true))
        return false;
    XChart *first = nullptr;
    XPtr<XChart> held;
    chartTemplateEachChart(project, [&](XChart *chart) {
        held = XPtr<XChart>(chart);
        first = chart;
        return false;
    });
    if (!first)
        return false;
    const bool wasModified = model.IsModified();
    const bool waitCursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (waitCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool applied = applier.ApplyDesignStyleToChart(first);
    if (waitCursor)
        QGuiApplication::restoreOverrideCursor();
    model.SetModified(wasModified);
    return applied;
}

} // namespace kvx
