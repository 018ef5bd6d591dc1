#pragma once
// The staging area in the program's own window, as its tests drive it: the panel docked by its
// View-tab command over the first page's chart, drops sent as a drag carries them, and the
// rows and entries the panel shows.

#include "ProgramFrameTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/StagingAreaPanel.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::StagingAreaProgramTest {

inline XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

inline QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

/// A drag of `data` entering `widget` and dropped at `point`; whether the drop was taken.
inline bool dropInto(QWidget *widget, const QMimeData *data, const QPoint &point,
              Qt::KeyboardModifiers keys = {})
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, keys);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

class StagingAreaProgram : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelStagingArea));
        Settle();
        CZTPalette *palette = Main()->GetPanel(CStagingAreaPanel::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CStagingAreaPanel *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the staging area, not a placeholder";
        staging = panel->View();
        ASSERT_TRUE(QTest::qWaitFor([&] { return staging->GetXChart() == view->GetXChart(); }, 3000));
    }
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    void Undo()
    {
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        Settle();
    }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    /// A box below the top box with subordinates of its own.
    CPosition *Manager() const
    {
        CChart *chart = CChart::Of(view->GetXChart());
        std::vector<CPosition *> boxes;
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                if (personOf(&box))
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, true);
        for (CPosition *box : boxes) {
            XPtr<XChPosition> parent;
            if (box->GetParentPastGroup(&parent) && parent && parent->IsKindFrom2To4() &&
                !XChPosition::ChildrenOf(box).empty())
                return box;
        }
        return nullptr;
    }
    CPosition *TopBox() const
    {
        CChart *chart = CChart::Of(view->GetXChart());
        CPosition *top = nullptr;
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                auto **found = static_cast<CPosition **>(data);
                if (!*found && personOf(&box))
                    *found = &box;
            },
            &top, false, true);
        return top;
    }
    /// The box selected in the chart and released on the staging area as a drag from the
    /// chart carries it.
    bool ReleaseBox(CPosition *box)
    {
        CZTGroupBox *element = CControllerChart::FindBox(view, box);
        if (!element)
            return false;
        view->SetActiveElement(element, true, true, true, false);
        Settle();
        QMimeData data;
        data.setData(CZentrelDocBase::m_cfSel, QByteArray("outline"));
        QWidget *into = staging->isVisible() ? staging->viewport() : static_cast<QWidget *>(panel);
        const QPoint at = staging->isVisible() ? QPoint(5, staging->viewport()->height() - 2)
                                               : panel->rect().center();
        const bool taken = dropInto(into, &data, at);
        Settle();
        return taken;
    }
    std::vector<HTREEITEM> Rows(HTREEITEM under = CZTTreeGridWnd::TVI_ROOT)
    {
        std::vector<HTREEITEM> rows;
        for (HTREEITEM row = staging->GetChildItem(under); row;
             row = staging->GetNextSiblingItem(row)) {
            rows.push_back(row);
            for (HTREEITEM below : Rows(row))
                rows.push_back(below);
        }
        return rows;
    }
    SAWrap::ItemBase *EntryOf(XChPerson *person)
    {
        return staging->GetHierarchyHolderPtr()
                   ? staging->GetHierarchyHolderPtr()->FindItemByPerson(person)
                   : nullptr;
    }

    CZentrelView *view = nullptr;
    CStagingAreaPanel *panel = nullptr;
    CStagingAreaView *staging = nullptr;
};

} // namespace kvx::test::StagingAreaProgramTest
