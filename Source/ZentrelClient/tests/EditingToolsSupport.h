#pragma once
// What the tests of the chart window's editing tools share: a generated organisation whose
// boxes show their fields, made the project of a document's model, and a main view shown on
// its first chart, through which the tests work as a user does (the view's commands, mouse and
// keys on its client area).

#include "Corvalin/Position/Position.h"
#include "ModelTestSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace kvx::test {

/// A designed organisation of `boxes` boxes, the project of a document's model.
class CDesignedOrg : public COrgModel
{
public:
    explicit CDesignedOrg(CModelTestApp &app, int boxes = 30)
        : COrgModel(app, boxes, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default)
    {}
};

/// A main view of `model` shown on `subChart`, 640 by 480, as the chart tabs make one.
inline std::unique_ptr<CZentrelView> openToolView(CZTModel &model, XChSubChart *subChart)
{
    auto view = std::make_unique<CZentrelView>(&model);
    view->resize(640, 480);
    view->SetInitXSubChart(subChart);
    view->OnInitialUpdate();
    view->show();
    QApplication::processEvents();
    // The keyboard's state is the application's: no modifier held from an earlier test (a
    // position tool chosen with Ctrl held adds a box at once).
    QTest::keyRelease(view.get(), Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(view.get(), Qt::Key_Alt, Qt::NoModifier);
    return view;
}

/// A command of the view's level, or of its handler keeper after it, as the route carries it
/// out; false when disabled.
inline bool runViewCommand(CZentrelView &view, unsigned id)
{
    nmZTUI::Commands::CCmdUIState state(id);
    if (view.OnUpdateCommand(state))
        return state.m_bEnabled && view.OnCommand(id);
    nmZTUI::Commands::CCmdUIState kept(id);
    if (!view.OnCommonUpdate(kept) || !kept.m_bEnabled)
        return false;
    return view.OnCommonAction(id);
}

/// The answer of the view, or of its handler keeper after it, about a command's state.
inline nmZTUI::Commands::CCmdUIState viewCommandState(CZentrelView &view, unsigned id)
{
    nmZTUI::Commands::CCmdUIState state(id);
    state.m_bHandled = view.OnUpdateCommand(state);
    if (state.m_bHandled)
        return state;
    nmZTUI::Commands::CCmdUIState kept(id);
    kept.m_bHandled = view.OnCommonUpdate(kept);
    return kept;
}

/// A mouse event on the view's client area, as the window system sends it.
inline void sendMouse(CZentrelView &view, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::LeftButton)
{
    QWidget *port = view.viewport();
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

inline void sendKey(CZentrelView &view, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
}

/// The centre of the box of `position` in the view's client pixels.
inline QPoint boxCentre(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *element = CControllerChart::FindBox(&view, position);
    if (!element)
        return {-1, -1};
    CDRect rect = element->GetDrawRect();
    view.ABStoDP(rect);
    return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
}

/// The first of `boxes` whose box the view shows inside its client area; none.
inline CPosition *visibleBox(CZentrelView &view, const std::vector<CPosition *> &boxes)
{
    for (CPosition *box : boxes)
        if (view.viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(view, box)))
            return box;
    return nullptr;
}

} // namespace kvx::test
