#pragma once
// What the tests of the select tool share: a main view of a designed organisation with the
// select tool current, mouse and key input on its client area as the window system sends it
// (modifiers held), a drag whose modal loop is fed from timers, the points of a box's parts
// found through the chart's own hit test, and the selection read back as boxes.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtCore/QTimer>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kvx::test {

/// A mouse event on the view's client area with the modifiers held.
inline void selectMouse(CZentrelView &view, QEvent::Type type, QPoint at,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *port = view.viewport();
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons()
                                  : type == QEvent::MouseMove       ? Qt::MouseButtons(button)
                                                                    : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), which, held, modifiers);
    QApplication::sendEvent(port, &event);
}

inline void selectClick(CZentrelView &view, QPoint at,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    selectMouse(view, QEvent::MouseButtonPress, at, modifiers);
    selectMouse(view, QEvent::MouseButtonRelease, at, modifiers);
}

/// A key press (and its release) with its text and repeat count, as the keyboard sends it.
inline void selectKey(CZentrelView &view, int key, const QString &text = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeat = 1)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, repeat > 1, std::uint16_t(repeat));
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, false, 1);
    QApplication::sendEvent(&view, &release);
}

/// Steps played one after the other from a timer while a modal drag loop runs.
class CSelectScript
{
public:
    explicit CSelectScript(std::vector<std::function<void()>> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_steps[m_next++]();
            if (m_next < m_steps.size())
                m_timer.start(0);
        });
        if (!m_steps.empty())
            m_timer.start(0);
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

/// A rubber band dragged from `from` to `to` with `modifiers` held, as a hand drags it: the
/// press, a move past the drag distance that starts the band, the rest inside its loop.
inline bool selectBand(CZentrelView &view, QPoint from, QPoint to,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint start = from + QPoint(8, 8);
    CSelectScript script({[&] { selectMouse(view, QEvent::MouseMove, (start + to) / 2, modifiers); },
                          [&] { selectMouse(view, QEvent::MouseMove, to, modifiers); },
                          [&] { selectMouse(view, QEvent::MouseButtonRelease, to, modifiers); }});
    selectMouse(view, QEvent::MouseButtonPress, from, modifiers);
    selectMouse(view, QEvent::MouseMove, start, modifiers); // the band's loop runs inside
    return script.Finished();
}

/// The chart's hit test at a client point: the element and the part of it hit.
struct SSelectHit
{
    CZTElement *element = nullptr;
    int code = -1;
};

inline SSelectHit selectHitAt(CZentrelView &view, QPoint at)
{
    CDPoint point(at.x(), at.y());
    view.DPtoABS(point);
    CHitTestInfo info;
    if (!CControllerChart::HitTest(&view, point, info) || !info.GetHitElement())
        return {};
    return {info.GetHitElement(), info.GetHitType()};
}

/// The element's rectangle in client pixels.
inline QRect selectDeviceRect(CZentrelView &view, CZTElement *element)
{
    CDRect rect = element->GetDrawRect();
    view.ABStoDP(rect);
    return QRect(QPoint(int(rect.left), int(rect.top)), QPoint(int(rect.right), int(rect.bottom)));
}

/// A point on `element` whose hit is of part `code`, inside the client area; none.
inline std::optional<QPoint> selectPointOn(CZentrelView &view, CZTElement *element, int code)
{
    const QRect rect = selectDeviceRect(view, element).intersected(view.viewport()->rect());
    for (int y = rect.top() + 2; y < rect.bottom() - 1; y += 2)
        for (int x = rect.left() + 2; x < rect.right() - 1; x += 2) {
            const SSelectHit hit = selectHitAt(view, {x, y});
            if (CSelectControllerBoxes::BoxOf(hit.element) == element && hit.code == code)
                return QPoint(x, y);
        }
    return std::nullopt;
}

/// The boxes selected now.
inline std::set<CZTElement *> selectedBoxes(CZentrelView &view)
{
    std::set<CZTElement *> boxes;
    if (CZTSelection *selection = view.GetSelection())
        for (CZTElement *element : selection->GetSelectionList())
            if (element && element->GetType() == zteBox)
                boxes.insert(element);
    return boxes;
}

/// The number of undo entries of the project.
inline long undoCount(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) && steps ? steps->Count() : 0;
}

/// The view's select controller; none when another tool is current.
inline CSelectController *selectTool(CZentrelView &view)
{
    return dynamic_cast<CSelectController *>(view.Viewport().GetController());
}

/// A main view of a designed organisation with the select tool, and the boxes it shows.
class CSelectToolTest : public CDesignedViewTest<30>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(selectTool(*view), nullptr) << "the select tool is the view's first tool";
        // Room for several boxes wholly in sight.
        view->resize(1000, 700);
        view->SetZoomLevel(0.7f);
        view->UpdateScrollSize(false);
        QApplication::processEvents();
        for (CPosition *position : org.generator->Boxes()) {
            CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
            if (!node)
                continue;
            const QRect rect = selectDeviceRect(*view, node);
            if (view->viewport()->rect().adjusted(4, 4, -4, -4).contains(rect))
                shown.push_back(position);
        }
        ASSERT_GE(shown.size(), 4u);
    }
    /// The box element of the `index`th box wholly in sight.
    CZTElement *Shown(std::size_t index)
    {
        return CControllerChart::FindBox(view.get(), shown.at(index));
    }
    /// A point on the `index`th box's body, away from its text.
    QPoint Body(std::size_t index)
    {
        const std::optional<QPoint> at = selectPointOn(*view, Shown(index), 0);
        EXPECT_TRUE(at.has_value()) << "box " << index << " shows its body somewhere";
        return at.value_or(QPoint(-1, -1));
    }
    /// A point of the chart's area with no element within 30 pixels below and to its right.
    /// (With `inset`, that many pixels inside the chart's own area.)
    QPoint EmptySpace(int inset = 0)
    {
        zt::platform::Rect area;
        EXPECT_TRUE(selectTool(*view)->GetChartDeviceRect(area, false, inset == 0));
        area.left += inset;
        area.top += inset;
        const QRect port = view->viewport()->rect().adjusted(2, 2, -40, -40);
        for (int y = std::max<int>(area.top + 2, port.top()); y < port.bottom(); y += 6)
            for (int x = std::max<int>(area.left + 2, port.left()); x < port.right(); x += 6) {
                bool empty = true;
                for (int dy = 0; dy <= 30 && empty; dy += 3)
                    for (int dx = 0; dx <= 30 && empty; dx += 3)
                        empty = !selectHitAt(*view, {x + dx, y + dy}).element;
                if (empty)
                    return {x, y};
            }
        ADD_FAILURE() << "no empty chart space in sight";
        return {-1, -1};
    }
    /// A rectangle of `width` by `height` chart units in empty chart space in sight.
    CDRect FreeSpot(double width, double height)
    {
        const QPoint corner = EmptySpace(40) + QPoint(2, 2);
        CDPoint at(corner.x(), corner.y());
        view->DPtoABS(at);
        return {at.x, at.y, at.x + width, at.y + height};
    }
    /// Empties the selection and selects the boxes `indexes` by clicks, Shift adding.
    void SelectByClicks(const std::vector<std::size_t> &indexes)
    {
        selectClick(*view, EmptySpace());
        bool first = true;
        for (std::size_t index : indexes) {
            selectClick(*view, Body(index), first ? Qt::NoModifier : Qt::ShiftModifier);
            first = false;
        }
    }
    std::set<CZTElement *> Boxes(const std::vector<std::size_t> &indexes)
    {
        std::set<CZTElement *> boxes;
        for (std::size_t index : indexes)
            boxes.insert(Shown(index));
        return boxes;
    }
    int Tool() const { return view->GetCurrentTool(); }

    std::vector<CPosition *> shown;
};

} // namespace kvx::test
