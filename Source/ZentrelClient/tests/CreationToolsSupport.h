#pragma once
// What the tests of the creation tools share: a designed organisation shown in a main view
// (EditingToolsSupport.h), the tools picked by their commands, clicks, and drags played while
// a tracker's loop runs (the moves and the release come from a timer, as the window system
// would send them during the drag), and readings of what the model made.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Panovex/ChartView/XObjList.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/NewController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"

#include <QtCore/QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace kvx::test::creation {

/// Steps played one after the other from a timer while a tracker's loop runs, each `delay`
/// milliseconds after the one before.
class CDragScript
{
public:
    struct Step
    {
        int delay;
        std::function<void()> act;
    };
    explicit CDragScript(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const std::size_t at = m_next++;
            m_steps[at].act();
            if (m_next < m_steps.size())
                m_timer.start(m_steps[m_next].delay);
        });
        if (!m_steps.empty())
            m_timer.start(m_steps.front().delay);
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

/// A drag on the view from `from` to `to` in `moves` steps (`escape`: Escape before the
/// release); whether every step was played.
inline bool dragOn(CZentrelView &view, QPoint from, QPoint to, bool escape = false,
                   int moves = 4)
{
    std::vector<CDragScript::Step> steps;
    for (int step = 1; step <= moves; ++step) {
        const QPoint at = from + (to - from) * step / moves;
        steps.push_back({10, [&view, at] { sendMouse(view, QEvent::MouseMove, at); }});
    }
    if (escape)
        steps.push_back({10, [&view] {
                             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                             QApplication::sendEvent(view.viewport(), &press);
                         }});
    steps.push_back({10, [&view, to] {
                         sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton,
                                   Qt::NoButton);
                     }});
    CDragScript script(std::move(steps));
    sendMouse(view, QEvent::MouseButtonPress, from);
    // A tool that tracks nothing leaves the script to the events that follow.
    for (int turn = 0; turn < 200 && !script.Finished(); ++turn)
        QTest::qWait(5);
    return script.Finished();
}

/// A click of a tool that may track the press: the release comes while its loop runs.
inline bool clickTracked(CZentrelView &view, QPoint at)
{
    return dragOn(view, at, at, false, 0);
}

/// A click of a tool that tracks nothing.
inline void clickOn(CZentrelView &view, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *port = view.viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton, modifiers);
        QApplication::sendEvent(port, &event);
    }
}

/// The view's current controller as a creation tool; none.
inline CNewController *creationTool(CZentrelView &view)
{
    return dynamic_cast<CNewController *>(view.Viewport().GetController());
}

/// Picks the tool of `command` `times` times, as the user clicks its button.
inline bool pickTool(CZentrelView &view, unsigned command, int times = 1)
{
    for (int time = 0; time < times; ++time) {
        if (!runViewCommand(view, command))
            return false;
        QApplication::processEvents();
    }
    return true;
}

/// The drawing the model made last; none.
inline CDrawing *lastDrawing(CZTModel &model)
{
    auto *object = static_cast<XObj *>(model.GetLastFloatingObject());
    return object ? dynamic_cast<CDrawing *>(object) : nullptr;
}

/// The stored drawing style of `drawing`.
inline XPropAuto<CDrawingStyleProp> drawingStyleOf(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
    if (drawing)
        drawing->GetProp(&style, false);
    return style;
}

/// A point of empty page below the chart's boxes in the view, `dx` pixels right of the
/// view's left third.
inline QPoint emptyPlace(CZentrelView &view, int dx = 0)
{
    return {view.viewport()->width() / 3 + dx, view.viewport()->height() - 60};
}

/// The test fixture: a designed organisation of `boxes` boxes in a main view.
class CCreationFixture
{
public:
    explicit CCreationFixture(int boxes = 30)
        : org(app, boxes)
    {
        if (!org.built)
            return;
        subChart = org.FirstSubChart();
        if (subChart)
            view = openToolView(org.Model(), subChart.Get());
    }
    bool Ready() const { return org.built && view && view->GetTessarin(); }
    int Tool() const { return view->GetCurrentTool(); }
    /// The undo entries of the project.
    long Steps() const { return org.UndoCount(); }

    CModelTestApp app;
    CDesignedOrg org;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
};

} // namespace kvx::test::creation
