// The chart model's changes of a chart's settings: the current profile and directory of a
// chart, a directory column's width, the project's display switches, a sub-title's width, a
// sub-chart's page margins and the run of a chart's rules. Each is one step of its own (or
// part of the caller's), named from the string table.

#include "Corvalin/Project/Actions/ChartRules.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTElement.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

namespace kvx {

namespace {

namespace mst = nmModelStepText;

/// The hint of a change after which the chart's boxes are laid out anew.
constexpr int kModelSettingsRelayoutHint = 6;

} // namespace

bool CZTModel::SetCurrentHolder(XChart *chart, XObj *holder, std::uint32_t stepText)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(chart) || !IsChangeable(holder))
        return false;
    CZTTransaction step(this, clientString(stepText));
    CZTCommand command(holder, static_cast<XObj *>(chart), nullptr, kModelSettingsRelayoutHint);
    command.m_kind = ckMoveTo;
    const int ran = ExecuteCommand(command);
    if (IsFailureCode(ran) || IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::SetCurrentProfile(XChart *chart, XObj *profile)
{
    return SetCurrentHolder(chart, profile, mst::kSetCurrentProfile);
}

bool CZTModel::SetCurrentDirectory(XChart *chart, XObj *directory)
{
    return SetCurrentHolder(chart, directory, mst::kSetCurrentDirectory);
}

bool CZTModel::SetColumnWidth(XObj *column, int width, void *context)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(column))
        return false;
    XPropAuto<CIndexItemStyleProp> style(CIndexItemStyle::mColumnWidth);
    style.m_columnWidth = width;
    CZTTransaction step(this, clientString(mst::kChangeColumnWidth));
    const int ran = ExecuteCommand(
        CZTCommand(static_cast<XObj *>(&style), column, context, kModelSettingsRelayoutHint));
    if (IsFailureCode(ran) || IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::SetShowSwitch(int member, bool show, std::uint32_t showText, std::uint32_t hideText,
                             int endHint)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(m_pProject))
        return false;
    XPropAuto<CProjectStyleProp> style(member);
    if (std::uint8_t *byte = style.ByteOf(member))
        *byte = show ? 1 : 0;
    CZTTransaction step(this, clientString(show ? showText : hideText));
    ExecuteCommand(
        CZTCommand(static_cast<XObj *>(&style), static_cast<XObj *>(m_pProject), nullptr, endHint));
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::SetShowSymbols(bool show)
{
    return SetShowSwitch(CProjectStyle::mShowSymbols, show, mst::kShowSymbols, mst::kHideSymbols,
                         8);
}

bool CZTModel::SetShowHiddenBoxes(bool show)
{
    return SetShowSwitch(CProjectStyle::mShowHiddenBoxes, show, mst::kShowHiddenBoxes,
                         mst::kHideHiddenBoxes, kModelSettingsRelayoutHint);
}

bool CZTModel::SetShowHiddenLines(bool show)
{
    return SetShowSwitch(CProjectStyle::mShowHiddenLines, show, mst::kShowHiddenLines,
                         mst::kHideHiddenLines, 8);
}

bool CZTModel::SetShowPageLines(bool show)
{
    return SetShowSwitch(CProjectStyle::mShowPageLines, show, mst::kShowPageLines,
                         mst::kHidePageLines, 8);
}

bool CZTModel::SetShowHiddenFields(bool show)
{
    return SetShowSwitch(CProjectStyle::mShowHiddenFields, show, mst::kShowHiddenFields,
                         mst::kHideHiddenFields, 4);
}

bool CZTModel::SetSubTitleWidth(CZTElement *element, double width, void *context)
{
    XObj *object = element ? element->GetXObj() : nullptr;
    auto *subTitle = dynamic_cast<XChSubTitle *>(object);
    if (!subTitle)
        return false;
    XPropAuto<CSubTitleStyleProp> style(CSubTitleStyle::mWidth);
    style.m_width = width;
    return ApplyObject(object, &style, kModelSettingsRelayoutHint, context);
}

bool CZTModel::SetSubChartMargins(CZTElement *element, double left, double top, double right,
                                  double bottom, void *context)
{
    XObj *object = element ? element->GetXObj() : nullptr;
    if (!object)
        return false;
    XPropAuto<CSubChartStyleProp> style(CSubChartStyle::mPageMargins);
    style.m_pageMargins = {left, top, right, bottom};
    return ApplyObject(object, &style, kModelSettingsRelayoutHint, context);
}

bool CZTModel::ApplyChartRules(XChart *chart)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(chart))
        return false;
    CZTTransaction step(this, QStringLiteral("Apply Chart Rules"));
    kvxutils::DoChartRules(chart);
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
