// The spacing dialog in the program's own window on a designed chart, as a user meets it: the
// ribbon's Spacing (1594) with two boxes selected opens "Spacing (in inches)" on "Selection"
// with the group spacing greyed; a distance typed reaches both boxes on OK as one named step
// that one undo takes back, and the third box keeps its spacing; "Entire chart" gives every box
// the distance in one step; Cancel changes nothing; the command is greyed in master-page mode.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Dialogs/SpacePg.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <vector>

namespace kvx::test::SpacingSheetTest {

class SpacingSheet : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox() && node->GetRecord())
                    static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(
                        node->GetRecord());
            },
            7, &positions);
        ASSERT_GE(positions.size(), 3u);
    }
    void TearDown() override
    {
        positions.clear();
        CProgramFrameFixture::TearDown();
    }
    /// The first two boxes selected, as a click and a Ctrl+click leave them.
    void SelectTwo()
    {
        CZTElementList list;
        for (std::size_t i : {std::size_t(0), std::size_t(1)})
            list.AddTail(CControllerChart::FindBox(view, positions[i].Get()));
        view->SelectElements(list, true);
        QCoreApplication::processEvents();
    }
    /// The spacing the box of position `index` is laid out with.
    CSpacingStyle Spacing(std::size_t index)
    {
        XPropAuto<CSpacingStyleProp> look(CSpacingStyle::AllMembers);
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(positions[index].Get()));
        EXPECT_TRUE(proped && proped->GetProp(true, &look));
        return CSpacingStyle(look);
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    /// Runs Spacing; the dialog it opens is worked by `drive`, which ends it. Whether the
    /// spacing dialog opened.
    bool RunSpacing(const std::function<void(CSpacePg &)> &drive)
    {
        const int before = prompter.ModalRuns();
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *page = dynamic_cast<CSpacePg *>(&dialog);
            if (!page) {
                dialog.reject();
                return;
            }
            seen = true;
            drive(*page);
            if (page->isVisible())
                page->reject();
        });
        runViewCommand(*view, nmCommand::kChartSpacing);
        QCoreApplication::processEvents();
        return seen && prompter.ModalRuns() == before + 1;
    }
    static void Type(CDblEd *edit, const QString &text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void Ok(CSpacePg &page)
    {
        for (QPushButton *button : page.findChildren<QPushButton *>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no OK button";
    }
    static QRadioButton *Radio(CSpacePg &page, unsigned id)
    {
        return page.findChild<QRadioButton *>(QString::number(id));
    }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> positions;
};

TEST_F(SpacingSheet, ADistanceTypedReachesBothSelectedBoxesInOneStepThatUndoTakesBack)
{
    SelectTwo();
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kChartSpacing).m_bEnabled);
    const double thirdTop = Spacing(2).m_top;
    const double firstTop = Spacing(0).m_top;
    ASSERT_GT(std::abs(firstTop - 0.5), 0.01);
    const long before = Steps();

    // Cancel after typing changes nothing.
    ASSERT_TRUE(RunSpacing([&](CSpacePg &page) { Type(page.Edit(0), QStringLiteral("0.5")); }));
    EXPECT_EQ(Steps(), before);
    EXPECT_NEAR(Spacing(0).m_top, firstTop, 1e-9);

    QString caption;
    ASSERT_TRUE(RunSpacing([&](CSpacePg &page) {
        caption = page.windowTitle();
        ASSERT_NE(Radio(page, CSpacePg::kSelectionId), nullptr);
        EXPECT_TRUE(Radio(page, CSpacePg::kSelectionId)->isChecked());
        EXPECT_FALSE(page.Edit(4)->isEnabled()) << "the group spacing is the chart's";
        Type(page.Edit(0), QStringLiteral("0.5"));
        Ok(page);
    }));
    EXPECT_EQ(caption, QStringLiteral("Spacing (in inches)"));
    EXPECT_EQ(Steps(), before + 1) << "one step";
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Change properties"));
    EXPECT_NEAR(Spacing(0).m_top, 0.5, 1e-9);
    EXPECT_NEAR(Spacing(1).m_top, 0.5, 1e-9);
    EXPECT_NEAR(Spacing(2).m_top, thirdTop, 1e-9) << "the third box keeps its spacing";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_NEAR(Spacing(0).m_top, firstTop, 1e-9) << "one undo takes it back";
    EXPECT_EQ(Steps(), before);
}

TEST_F(SpacingSheet, EntireChartGivesEveryBoxTheDistanceInOneStep)
{
    SelectTwo();
    const long before = Steps();
    ASSERT_TRUE(RunSpacing([&](CSpacePg &page) {
        ASSERT_NE(Radio(page, CSpacePg::kEntireChartId), nullptr);
        QTest::mouseClick(Radio(page, CSpacePg::kEntireChartId), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, 8));
        EXPECT_TRUE(page.Edit(4)->isEnabled()) << "the group spacing, for the whole chart";
        Type(page.Edit(2), QStringLiteral("0.4"));
        Ok(page);
    }));
    EXPECT_EQ(Steps(), before + 1) << "one step";
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_NEAR(Spacing(i).m_horizontal, 0.4, 1e-9) << i;
}

TEST_F(SpacingSheet, TheBoxesAreLaidOutAnewWithTheDistances)
{
    const auto places = [this] {
        std::vector<CDRect> out;
        for (const XPtr<XChPosition> &position : positions)
            if (CZTGroupBox *node = CControllerChart::FindBox(view, position.Get()))
                out.push_back(node->GetDrawRect());
        return out;
    };
    SelectTwo();
    const std::vector<CDRect> before = places();
    ASSERT_EQ(before.size(), positions.size());
    ASSERT_TRUE(RunSpacing([&](CSpacePg &page) {
        QTest::mouseClick(Radio(page, CSpacePg::kEntireChartId), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, 8));
        for (int value = 0; value < 4; ++value)
            Type(page.Edit(value), QStringLiteral("1"));
        Ok(page);
    }));
    QCoreApplication::processEvents();
    const std::vector<CDRect> after = places();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[0].top, before[0].top, 1e-6) << "the top box stays where it stood";
    EXPECT_GT(after[1].top, before[1].top + 1.0) << "its subordinates an inch and more lower";
    EXPECT_GT(after[1].left, before[1].left) << "and wider apart";
}

TEST_F(SpacingSheet, InMasterPageModeSpacingIsGreyedAndAPostedOneOpensNothing)
{
    SelectTwo();
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kChartSpacing).m_bEnabled);
    auto *project = dynamic_cast<CProject *>(document->GetModel().GetProject());
    ASSERT_NE(project, nullptr);
    project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kChartSpacing).m_bEnabled);
    EXPECT_FALSE(RunSpacing([](CSpacePg &) {}));
}

} // namespace kvx::test::SpacingSheetTest
