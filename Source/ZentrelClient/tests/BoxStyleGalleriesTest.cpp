// The ribbon's Shape, Shadow and Border lists in the program's own window, as a user reaches
// them: two boxes selected with clicks, the command pressed, a row of its list chosen with the
// keys; the selected boxes (not the others) take the outline, shadow or border style in one
// undoable step, which Undo takes back. Weight's "Custom..." asks for a width in points: OK
// gives the selected lines that width in one step, Cancel changes nothing.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "SelectedBoxesFixture.h"
#include "Widgora/Pickers/LnWdDlg.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/PropInfo/XPALineRows.h"
#include "Widgora/PropInfo/XPAStyleRows.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/App/WindowReport.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::BoxStyleGalleriesTest {

using nmZTUI::Popup::CValueListPopup;

class BoxStyleGalleries : public CSelectedBoxesFixture
{
protected:
    static std::int32_t ShadowOf(XChPosition *position)
    {
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(position));
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        if (!proped || !proped->GetProp(true, &shadow))
            ADD_FAILURE() << "no box shadow";
        return CShadowStyle(shadow).m_style;
    }
    /// The command pressed: the list it opened (null when none).
    CValueListPopup *Press(unsigned command)
    {
        Send(command);
        for (auto *each : main->findChildren<CValueListPopup *>(QStringLiteral("styleList%1").arg(command)))
            if (each->isVisible())
                return each;
        return nullptr;
    }
    /// Row `row` of `list` made hot with the arrow keys and chosen with Enter.
    static void ChooseWithKeys(CValueListPopup *list, int row)
    {
        for (int step = 0; step <= list->RowCount() && list->HotRow() != row; ++step)
            QTest::keyClick(list, list->HotRow() < row ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list->HotRow(), row);
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(BoxStyleGalleries, ShapeShadowAndBorderAreOneStepEachOnTheSelectedBoxesThatUndoTakesBack)
{
    struct Row
    {
        unsigned command;
        int rows;                                   ///< the list's values
        std::function<std::int32_t(XChPosition *)> value; ///< what a box holds
        std::function<std::int32_t(int)> valueOfRow;      ///< the value of the list's row
    };
    const Row rows[] = {
        {nmCommand::kBoxShape, 9, [](XChPosition *p) { return Look(p).m_shape; },
         [](int row) { return std::int32_t(row + 1); }},
        {nmCommand::kBoxShadow, 10, [](XChPosition *p) { return ShadowOf(p); },
         [](int row) { return std::int32_t(row); }},
        {nmCommand::kBoxBorder, 13, [](XChPosition *p) { return Look(p).m_borderStyle; },
         [](int row) { return std::int32_t(row); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        Click(shown[0].Get());
        Click(shown[1].Get(), Qt::ControlModifier);
        ASSERT_TRUE(Enabled(row.command)) << "two boxes are selected";
        const std::int32_t before = row.value(shown[0].Get());
        const std::int32_t second = row.value(shown[1].Get());
        const std::int32_t other = row.value(shown[2].Get());
        CValueListPopup *list = Press(row.command);
        ASSERT_NE(list, nullptr) << "the list under the button";
        ASSERT_EQ(list->RowCount(), row.rows);
        EXPECT_TRUE(CWindowReport::Describe(*app).contains(QStringLiteral("\nstylerow %1 ").arg(row.rows - 1)))
            << "the window report lists the rows";
        if (before == second) {
            EXPECT_EQ(row.valueOfRow(list->HotRow()), before) << "the boxes' value is framed";
        } else {
            EXPECT_EQ(list->HotRow(), -1) << "boxes that differ frame no row";
        }
        // The fourth row, or the fifth when the boxes have that one already.
        const int pick = row.valueOfRow(3) == before ? 4 : 3;
        const long steps = Steps();
        ChooseWithKeys(list, pick);
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_EQ(row.value(shown[0].Get()), row.valueOfRow(pick));
        EXPECT_EQ(row.value(shown[1].Get()), row.valueOfRow(pick));
        EXPECT_EQ(row.value(shown[2].Get()), other) << "an unselected box keeps its own";
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(row.value(shown[0].Get()), before) << "one undo takes it back";
        EXPECT_EQ(row.value(shown[1].Get()), second);
    }
    // Escape closes a list without a step; nothing selected greys the three.
    Click(shown[0].Get());
    CValueListPopup *list = Press(nmCommand::kBoxShape);
    ASSERT_NE(list, nullptr);
    const long steps = Steps();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps);
    view->ClearSelection(true, true, false);
    QCoreApplication::processEvents();
    for (unsigned command : {nmCommand::kBoxShape, nmCommand::kBoxShadow, nmCommand::kBoxBorder}) {
        EXPECT_FALSE(Enabled(command)) << command;
        EXPECT_EQ(Press(command), nullptr) << command;
    }
}

TEST_F(BoxStyleGalleries, WeightsCustomAsksForAWidthInPointsAndCancelChangesNothing)
{
    main->MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectAllConnectingLines));
    QCoreApplication::processEvents();
    const auto width = [] {
        CXPropInfo *info = CXPropInfo::getGlobalPropInfo();
        auto *row = info ? dynamic_cast<CXPALnWidth *>(info->getLnWidth()) : nullptr;
        return row ? row->GetWidth() : -1.0;
    };
    const double before = width();
    ASSERT_GE(before, 0.0) << "the lines' width row";
    struct Answer
    {
        const char *typed; ///< null: cancelled
        double inches;     ///< the lines' width after it
        long steps;        ///< steps it took
    };
    const Answer answers[] = {
        {nullptr, before, 0},
        {"7.5", 7.5 / 72.0, 1},
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.typed ? answer.typed : "cancel");
        int asked = 0;
        prompter.OnModal([&](QDialog &dialog) {
            auto *custom = dynamic_cast<CLnWdDlg *>(&dialog);
            ASSERT_NE(custom, nullptr) << "the custom line width";
            ++asked;
            if (!answer.typed) {
                dialog.reject();
                return;
            }
            custom->WidthEdit()->setText(QString::fromLatin1(answer.typed));
            custom->OkButton()->click();
        });
        CValueListPopup *list = Press(nmCommand::kLineWeight);
        ASSERT_NE(list, nullptr);
        const long steps = Steps();
        ChooseWithKeys(list, list->RowCount() - 1); // "Custom..."
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Steps(), steps + answer.steps);
        EXPECT_NEAR(width(), answer.inches, 1e-9);
    }
    // The width the user typed shows as "Custom..." when the list opens again.
    prompter.OnModal(nullptr);
    CValueListPopup *list = Press(nmCommand::kLineWeight);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->HotRow(), list->RowCount() - 1);
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_NEAR(width(), before, 1e-9);
}

TEST_F(BoxStyleGalleries, LineShadowListsTheFiveLineShadowsAndTheOneChosenIsOneStepOnTheLines)
{
    main->MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectAllConnectingLines));
    QCoreApplication::processEvents();
    const auto shadow = [] {
        CXPropInfo *info = CXPropInfo::getGlobalPropInfo();
        auto *row = info ? dynamic_cast<IXShadowStyleSink *>(info->getLnShadow()) : nullptr;
        return row ? row->GetShadowStyle() : -1;
    };
    ASSERT_TRUE(Enabled(nmCommand::kLineShadow));
    const std::int32_t before = shadow();
    CValueListPopup *list = Press(nmCommand::kLineShadow);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 5) << "no shadow, drop, continuous drop, raised, sunken";
    // Sunken (the last), or raised when the lines are sunken already.
    const int pick = before == ssSunken ? 3 : 4;
    const long steps = Steps();
    ChooseWithKeys(list, pick);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(shadow(), pick == 4 ? ssSunken : ssRaised);
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(shadow(), before);
}

} // namespace kvx::test::BoxStyleGalleriesTest
