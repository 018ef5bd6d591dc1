#pragma once
// What the tests of the chart model's operations on boxes, floating objects and sub-charts
// share: the state of a whole chart as the save walk hands it out (compared before and after a
// step, and after its undo and redo), the names of the undo entries, a laid-out chart of the
// organisation's first sub-chart whose boxes are the elements the views hand the operations,
// and looks given to boxes through the property commands the program's edits run.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Undo/Doing.h"
#include "ModelTestSupport.h"
#include "Panovex/ChartView/XObjList.h"
#include "ProjectComparer.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test {

using CXObjList = nmZTUI::View::CXObjList;

inline XObj *ObjOf(CPosition *box)
{
    return box ? static_cast<XObj *>(static_cast<XChPosition *>(box)) : nullptr;
}

/// The whole project as a save walks it, without the project's key counter: ids handed out
/// stay handed out when a step is undone.
inline CProjectRecording ChartState(CProject &project)
{
    CComparerDrops drops;
    drops.fields.emplace_back(ciProject, 20);
    return drops.Apply(CProjectRecording::Take(project));
}

/// The chart's state as `ChartState` gives it, without the sub-charts' place on their page:
/// that is the views' bookkeeping, laid out anew each time a sub-chart is laid out and kept
/// out of the history.
inline CProjectRecording ChartStateWithoutPlacement(CProject &project)
{
    CComparerDrops drops;
    drops.fields.emplace_back(ciSubChart, CSubChart::pairTag);
    return drops.Apply(ChartState(project));
}

inline std::vector<std::string> ChartDifferences(const CProjectRecording &first,
                                                 const CProjectRecording &second)
{
    return CProjectComparer::Differences(first, second);
}

/// The name of the newest undo entry; empty without one.
inline QString NewestUndoText(CProject &project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    if (!project.GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

/// A step cancelled on purpose, so that the model's last result is the cancel code: an
/// operation that opens no step leaves it so.
inline void MarkLastResult(CZTModel &model)
{
    CZTTransaction marker(&model, QStringLiteral("Marker"));
    marker.Cancel();
}

/// What a step did, undone and redone: the chart before it, after it, after its undo and
/// after its redo.
struct CStepRoundTrip
{
    bool ran = false;
    bool undone = false;
    bool redone = false;
    std::vector<std::string> afterUndo; ///< against the chart before
    std::vector<std::string> afterRedo; ///< against the chart after
    std::vector<std::string> changed;   ///< the step against the chart before: not empty
};

/// Runs `step` on `org`, then undoes and redoes it, comparing the chart each time as `state`
/// takes it (ChartState, or ChartStateWithoutPlacement where views lay the chart out).
template <class Step, class State>
CStepRoundTrip RoundTrip(COrgModel &org, Step step, State state)
{
    CStepRoundTrip trip;
    const CProjectRecording before = state(*org.project);
    trip.ran = step();
    const CProjectRecording after = state(*org.project);
    trip.changed = ChartDifferences(before, after);
    trip.undone = org.Model().Undo();
    trip.afterUndo = ChartDifferences(before, state(*org.project));
    trip.redone = org.Model().Redo();
    trip.afterRedo = ChartDifferences(after, state(*org.project));
    return trip;
}

template <class Step> CStepRoundTrip RoundTrip(COrgModel &org, Step step)
{
    return RoundTrip(org, step, ChartState);
}

/// The organisation's first sub-chart drawn as the views draw it, laid out again on Refresh
/// only: it hears no step, so that no layout of its own runs between a step and its undo.
class CDrawnChart
{
public:
    explicit CDrawnChart(COrgModel &org)
        : CDrawnChart(org.FirstSubChart())
    {}
    explicit CDrawnChart(XPtr<XChSubChart> subChart)
        : m_subChart(std::move(subChart))
        , m_chart(std::make_unique<CTessarin>(m_subChart.Get()))
    {
        m_chart->Init();
    }
    CTessarin *Chart() const { return m_chart.get(); }
    XChSubChart *SubChart() const { return m_subChart.Get(); }
    /// Brings the chart up to date after a change of the model.
    void Refresh() { m_chart->Init(); }
    /// The box element of `position`; null when the chart shows none.
    CZTBox *BoxOf(CPosition *position) const
    {
        return dynamic_cast<CZTBox *>(m_chart->Finder().Find(ObjOf(position), false));
    }
    /// The floating element of `drawing`; null when the chart shows none.
    CZTFreeObj *ElementOf(XObj *drawing) const
    {
        CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
        return data ? m_chart->Finder().FindFreeObj(data->AsDrawing()) : nullptr;
    }

private:
    XPtr<XChSubChart> m_subChart;
    std::unique_ptr<CTessarin> m_chart;
};

/// The colour of the box's line shadow: a look a box's format copy carries.
inline std::uint32_t ShadowColour(CPosition *box)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
    if (!box->GetProp(&shadow, false) || !(shadow.GetMembers() & CShadowStyle::mColor))
        return 0xFFFFFFFFu;
    return shadow.m_color;
}

/// Gives the box a line shadow of `colour` as the format commands give it.
inline int GiveShadow(CZTModel &model, CPosition *box, std::uint32_t colour)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_color = colour;
    return model.ExecuteCommand(CZTCommand(&shadow, ObjOf(box), nullptr, 6));
}

/// A floating box of `subChart` at `rect`, as the box tool makes it; null when none was made.
inline XObj *NewFloatingBox(CZTModel &model, XChSubChart *subChart, const CDRect &rect)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeBox;
    style.m_rect = rect;
    CXPropList defaults;
    defaults.AddTail(&style);
    if (!model.InsertFloatingObject(&defaults, subChart, nullptr, 0))
        return nullptr;
    return static_cast<XObj *>(model.GetLastFloatingObject());
}

/// A floating line of `subChart` across `rect`, as the line tool makes it.
inline XObj *NewFloatingLine(CZTModel &model, XChSubChart *subChart, const CDRect &rect)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeLine;
    style.m_rect = rect;
    CXPropList defaults;
    defaults.AddTail(&style);
    if (!model.InsertFloatingObject(&defaults, subChart, nullptr, 0))
        return nullptr;
    return static_cast<XObj *>(model.GetLastFloatingObject());
}

/// Where a floating object lies on the chart: its rectangle from the point it is bound to.
inline CDRect PlaceOf(CTessarin &chart, CZTFreeObj &element)
{
    CDRect rect = element.GetXDrawing()->Rect();
    const CDPoint offset = element.GetObjOffset(&chart);
    rect.OffsetRect(offset.x, offset.y);
    return rect;
}

/// The positions below `box` in their order (assistants not among them).
inline std::vector<CPosition *> ChildrenOf(CPosition *box)
{
    std::vector<CPosition *> children;
    const int count = box->GetSubordinateCount(nullptr);
    for (int index = 0; index < count; ++index) {
        XPtr<XChPosition> child;
        box->GetSubordinate(index, &child);
        children.push_back(CPosition::Of(child.Get()));
    }
    return children;
}

/// The box `box` stands under; null for the top.
inline CPosition *ManagerOf(CPosition *box)
{
    XPtr<XChPosition> manager;
    box->GetManager(&manager);
    return CPosition::Of(manager.Get());
}

} // namespace kvx::test
