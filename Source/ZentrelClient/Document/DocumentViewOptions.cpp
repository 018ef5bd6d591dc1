#include "ZentrelClient/Document/DocumentViewOptions.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

namespace dt = nmDocumentText;

/// The hint the grid's, the ruler's and the comments' steps end with: the views repaint.
constexpr int kViewOptionRepaintHint = 8;

/// "Show Grid", "Hide Ruler": what the step does, then what it does it to.
QString viewOptionStepName(bool show, std::uint32_t what)
{
    return documentText(show ? dt::kShowWord : dt::kHideWord) + u' ' + documentText(what);
}

/// Each child of class `kind` that `holder` keeps.
void forEachChild(CDataUnknown *holder, std::int32_t kind, const auto &each)
{
    XPtr<XIterator> children;
    if (holder)
        holder->GetChildren(kind, &children);
    if (!children)
        return;
    children->xiRestart();
    for (XPtr<XObj> child; children->Next(child);)
        if (child)
            each(child.Get());
}

/// The comments of every chart of the project's first scenario lose their forced states
/// (shown or hidden one by one): the chart's switch decides for all of them again. The
/// forced states live for the session and make no undo step.
void clearForcedComments(XProject *project)
{
    XPtr<XChart> first = FirstChartOf(project);
    CDataUnknown *own = first ? static_cast<XObj *>(first.Get())->AsDataUnknown() : nullptr;
    CDataUnknown *holder = own ? own->GetHolder() : nullptr;
    forEachChild(holder, ciChart, [](XObj *chart) {
        forEachChild(chart->AsDataUnknown(), ciDrawing, [](XObj *object) {
            CDrawing *drawing = CDrawing::Of(object);
            if (!drawing || drawing->IsDeleted() || drawing->Type() != CDrawing::typeComment ||
                !(drawing->Flags() & (CDrawing::flagForceShow | CDrawing::flagForceHide)))
                return;
            XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mFlag1 | CDrawingStyle::mFlag2);
            style.m_flag1 = 0;
            style.m_flag2 = 0;
            drawing->SetProp(&style);
        });
    });
}

} // namespace

bool CDocumentViewOptions::IsShown(EOption option) const
{
    XProject *project = m_document.GetProject();
    const auto member = std::int32_t(option);
    XPropAuto<CProjectStyleProp> style(member);
    if (!project || !project->GetProjectStyle(style) || !(style.m_members & member))
        return false;
    const std::uint8_t *byte = style.ByteOf(member);
    return byte && *byte != 0;
}

bool CDocumentViewOptions::Toggle(EOption option)
{
    if (!m_document.GetProject())
        return false;
    const bool show = !IsShown(option);
    if (!ToggleMember(option, show))
        return false;
    AfterToggle(option, show);
    return true;
}

bool CDocumentViewOptions::ToggleMember(EOption option, bool show)
{
    CZTModel &model = m_document.GetModel();
    switch (option) {
    case EOption::Symbols:
        return model.SetShowSymbols(show);
    case EOption::HiddenBoxes:
        return model.SetShowHiddenBoxes(show);
    case EOption::HiddenLines:
        return model.SetShowHiddenLines(show);
    case EOption::PageLines:
        return model.SetShowPageLines(show);
    case EOption::HiddenFields:
        return model.SetShowHiddenFields(show);
    case EOption::Ruler:
    case EOption::Grid:
    case EOption::Comments:
        break;
    }
    QString name;
    if (option == EOption::Comments)
        name = documentText(dt::kShowCommentsStep);
    else
        name = viewOptionStepName(show, option == EOption::Grid ? dt::kGridWord : dt::kRulerWord);
    XProject *project = m_document.GetProject();
    CZTTransaction step(&model, name);
    const auto member = std::int32_t(option);
    XPropAuto<CProjectStyleProp> style(member);
    if (std::uint8_t *byte = style.ByteOf(member))
        *byte = show ? 1 : 0;
    XCommand command(dynamic_cast<XObj *>(project), &style);
    if (IsFailureCode(model.ExecuteCommand(CZTCommand(&command, nullptr, kViewOptionRepaintHint)))) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

void CDocumentViewOptions::AfterToggle(EOption option, bool show)
{
    if (option == EOption::Ruler) {
        for (CChildFrame *frame : m_document.CollectChildFrames())
            if (frame)
                frame->UpdateRulers(m_document.GetProject());
        return;
    }
    if (option == EOption::Comments)
        clearForcedComments(m_document.GetProject());
    if (option == EOption::Comments && !show) {
        for (CZentrelView *view : m_document.Notices().ChartViews())
            if (CZTSelection *selection = view ? view->GetSelection() : nullptr)
                selection->RemoveComments();
    }
}

} // namespace kvx
