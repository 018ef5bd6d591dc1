#pragma once
// What the tests of the chart view's handle edits and drags share: the select tool's view of a
// designed organisation (SelectToolTestSupport.h), floating objects made as the tools make them
// and selected by a click, the points of a selected element's handles, a handle dragged while
// the tracker's loop runs (moves, Escape and the release played from a timer), and readings of
// what the model holds.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Undo/Doing.h"
#include "SelectToolTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/XPropList.h"

#include <gtest/gtest.h>

namespace kvx::test::handles {

/// The name of the newest undo step of `project`; empty without one.
inline QString newestStep(XProject *project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    auto *own = dynamic_cast<CProject *>(project);
    if (!own || !own->GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

/// A position's stored layout (size, offset, free-form switch).
inline XPropAuto<CPosLayoutProp> layoutOf(CPosition *position)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize | CPosLayout::mOffset |
                                     CPosLayout::mFreeForm);
    if (position)
        position->GetProp(&layout, true);
    return layout;
}

/// A drag from `from` to `to` whose loop runs inside the press (a handle's tracker, a tool's
/// drag): the moves, Escape when asked, the release; whether every step was played.
inline bool trackedDrag(CZentrelView &view, QPoint from, QPoint to,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool escape = false)
{
    std::vector<std::function<void()>> steps{
        [&] { selectMouse(view, QEvent::MouseMove, (from + to) / 2, modifiers); },
        [&] { selectMouse(view, QEvent::MouseMove, to, modifiers); },
        [&] { selectMouse(view, QEvent::MouseMove, to, modifiers); }};
    if (escape)
        steps.push_back([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &press);
        });
    steps.push_back([&] { selectMouse(view, QEvent::MouseButtonRelease, to, modifiers); });
    CSelectScript script(std::move(steps));
    selectMouse(view, QEvent::MouseButtonPress, from, modifiers);
    for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
        QTest::qWait(5);
    QApplication::processEvents();
    return script.Finished();
}

/// A drag that starts as the select tool's drags do: the press, a move past the desktop's drag
/// distance (the drag's loop runs inside it), the rest from a timer.
inline bool elementDrag(CZentrelView &view, QPoint from, QPoint to,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint start = from + QPoint(QApplication::startDragDistance() + 2, 0);
    QCursor::setPos(view.viewport()->mapToGlobal(start));
    CSelectScript script(
        {[&] { selectMouse(view, QEvent::MouseMove, (start + to) / 2, modifiers); },
         [&] { selectMouse(view, QEvent::MouseMove, to, modifiers); },
         [&] { selectMouse(view, QEvent::MouseMove, to, modifiers); },
         [&] { selectMouse(view, QEvent::MouseButtonRelease, to, modifiers); }});
    selectMouse(view, QEvent::MouseButtonPress, from, modifiers);
    selectMouse(view, QEvent::MouseMove, start, modifiers);
    for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
        QTest::qWait(5);
    QApplication::processEvents();
    return script.Finished();
}

/// The handle `handle` (1 top-left, clockwise to 8 left-middle) of the selected element's
/// mark, in client pixels.
inline QPoint handlePoint(CZentrelView &view, CZTElement *element, int handle)
{
    CSelectionInfo info(view.GetSelection());
    EXPECT_TRUE(element && element->GetSelInfo(info));
    CDRect rect = info.m_rect;
    rect.NormalizeRect();
    view.ABStoDP(rect);
    const double x[] = {rect.left,  (rect.left + rect.right) / 2, rect.right, rect.right,
                        rect.right, (rect.left + rect.right) / 2, rect.left,  rect.left};
    const double y[] = {rect.top,    rect.top,    rect.top,    (rect.top + rect.bottom) / 2,
                        rect.bottom, rect.bottom, rect.bottom, (rect.top + rect.bottom) / 2};
    return {int(std::lround(x[handle - 1])), int(std::lround(y[handle - 1]))};
}

/// The select tool's view with floating objects made as the tools make them.
class CHandleEditTest : public CSelectToolTest
{
protected:
    /// A floating object of drawing `kind` at `rect` (chart units); none when it was refused.
    CZTFreeObj *NewObject(int kind, const CDRect &rect)
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = kind;
        style.m_rect = rect;
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0))
            return nullptr;
        drawings.push_back(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
        QApplication::processEvents();
        return Object(drawings.size() - 1);
    }
    /// The element of the `index`th object made, as the chart shows it now.
    CZTFreeObj *Object(std::size_t index)
    {
        CDataUnknown *data =
            index < drawings.size() && drawings[index] ? drawings[index]->AsDataUnknown() : nullptr;
        return data ? view->GetTessarin()->Finder().FindFreeObj(data->AsDrawing()) : nullptr;
    }
    CDrawing *Drawing(std::size_t index)
    {
        CDataUnknown *data = drawings.at(index)->AsDataUnknown();
        return data ? data->AsDrawing() : nullptr;
    }
    /// The object's rectangle where the chart shows it, in chart units.
    CDRect Placed(std::size_t index)
    {
        CZTFreeObj *object = Object(index);
        CDRect rect = Drawing(index)->Rect();
        const CDPoint at = object->GetObjOffset(view->GetTessarin());
        rect.OffsetRect(at.x, at.y);
        rect.NormalizeRect();
        return rect;
    }
    /// `pixels` of the window in chart units at the view's zoom (unrounded).
    double Pixels(double pixels)
    {
        CDRect unit(0, 0, 1, 1);
        view->ABStoDP(unit);
        return pixels / unit.Width();
    }
    long Steps() { return org.UndoCount(); }
    QString Newest() { return newestStep(org.Model().GetProject()); }

    std::vector<XObj *> drawings;
};

} // namespace kvx::test::handles
