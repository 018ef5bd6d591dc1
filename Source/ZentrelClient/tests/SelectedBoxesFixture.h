#pragma once
// The ribbon's box commands in the program's own window: the first chart's view shown and
// active, the boxes whose centres lie inside the window (at least three) noted in their
// order, boxes selected with clicks on their centres, their box style read back, a command's
// state and the undo steps counted.

#include "Corvalin/Styles/BoxStyle.h"
#include "ProgramFrameTestSupport.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "UndoStepsSupport.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

class CSelectedBoxesFixture : public CProgramFrameFixture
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view->setFocus();
        QCoreApplication::processEvents();
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        for (CZTGroupBox *box : boxes)
            if (Inside(box))
                shown.emplace_back(box->GetRecord());
        ASSERT_GE(shown.size(), 3u) << "three boxes in the window";
    }
    void TearDown() override
    {
        shown.clear();
        CProgramFrameFixture::TearDown();
    }
    QPoint Centre(CZTGroupBox *box)
    {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    bool Inside(CZTGroupBox *box)
    {
        return view->viewport()->rect().adjusted(10, 10, -10, -10).contains(Centre(box));
    }
    void Click(XChPosition *position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        CZTGroupBox *box = CControllerChart::FindBox(view, position);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, Centre(box));
        QCoreApplication::processEvents();
    }
    /// The first two shown boxes selected with a click and a Ctrl+click.
    void SelectTwo()
    {
        Click(shown[0].Get());
        Click(shown[1].Get(), Qt::ControlModifier);
    }
    static CBoxStyle Look(XChPosition *position)
    {
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(position));
        XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
        if (!proped || !proped->GetProp(true, &box))
            ADD_FAILURE() << "no box style";
        return CBoxStyle(box);
    }
    bool Enabled(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->Commands().UpdateAction(command).m_bEnabled;
    }
    /// `command` sent to the chart's frame, as its ribbon button sends it.
    void Send(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        main->SendCommand(command);
        QCoreApplication::processEvents();
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> shown;
};

} // namespace kvx::test
