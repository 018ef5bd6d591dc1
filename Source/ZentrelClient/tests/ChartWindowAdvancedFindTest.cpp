// The find window's Advanced Find page over the chart window, offscreen, driven with QTest as a
// user drives it: "Ad&vanced Find..." shows the page in place of the Find page with the text
// to find in the first row's contents; the rows chain (the second's And/Or usable, the third's
// not until the second has one), a comparison without contents disables them, "&Select all
// matching boxes" makes the button "&Find All" and leaves the entire chart out; the button
// selects exactly the boxes the rows' criteria hold for; "Stan&dard..." goes back with the
// text kept both ways. When other settings become current the rows rebind, and none of their
// binders stays on the former ones; a field chosen in one chart's rows is the same-named
// field of the other chart's project when the user works there. Across the pages: the text typed on one is the others',
// and leaving Replace closes its More part.

#include "EditingToolsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/FindAdvancedExpressionDlg.h"
#include "Panovex/Find/FindAdvancedFindDlg.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ChartWindowAdvancedFindTest {

class ChartWindowAdvancedFind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        made = std::make_unique<CDesignedOrg>(app, 40);
        ASSERT_TRUE(made->built);
        subChart = made->FirstSubChart();
        view = openToolView(made->Model(), subChart.Get());
        holder = dynamic_cast<nsFind::FindHolder *>(app.getFindHolder());
        ASSERT_NE(holder, nullptr);
        for (int index : {6, 14, 27})
            ASSERT_EQ(made->SetSurname(made->Box(index), QStringLiteral("Qorvex %1").arg(index)),
                      0);
    }
    void TearDown() override
    {
        if (holder)
            holder->ShowUIProp().Set(false);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T> T *Control(const QString &name) const
    {
        return holder->Window() ? holder->Window()->findChild<T *>(name) : nullptr;
    }
    std::set<XChPosition *> Selected() const
    {
        std::set<XChPosition *> selected;
        for (CZTElement *element : view->GetSelection()->GetSelectionList())
            if (auto *box = dynamic_cast<CZTGroupBox *>(element))
                selected.insert(box->GetRecord());
        return selected;
    }
    /// Chooses the item of `text` as a user does, by the arrow keys.
    static void Choose(QComboBox *box, const QString &text)
    {
        const int target = box->findText(text);
        QStringList items;
        for (int at = 0; at < box->count(); ++at)
            items << box->itemText(at);
        ASSERT_GE(target, 0) << text.toStdString() << " among " << items.join(u'|').toStdString();
        ASSERT_TRUE(box->isEnabled()) << text.toStdString();
        box->setFocus();
        for (int step = 0; step <= box->count() && box->currentIndex() != target; ++step)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), target);
    }
    nsFind::CFindAdvancedExpressionDlg *Row(int index) const
    {
        auto *page = Control<nsFind::CFindAdvancedFindDlg>(QStringLiteral("advancedFindPage"));
        return page ? page->Row(index) : nullptr;
    }
    /// Opens the window with the Find key, types `text` and goes to Advanced Find.
    void OpenAdvanced(const QString &text)
    {
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditFind));
        auto *what = Control<QLineEdit>(QStringLiteral("findWhat"));
        ASSERT_NE(what, nullptr);
        QTest::keyClicks(what, text);
        QTest::mouseClick(Control<QPushButton>(QStringLiteral("advancedFind")), Qt::LeftButton);
        ASSERT_NE(Row(3), nullptr);
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    std::unique_ptr<CDesignedOrg> made;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    nsFind::FindHolder *holder = nullptr;
};

TEST_F(ChartWindowAdvancedFind, TheRowsSearchTheBoxesTheirCriteriaHoldFor)
{
    OpenAdvanced(QStringLiteral("qorvex"));
    auto *page = Control<QWidget>(QStringLiteral("advancedFindPage"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("findPage"))->isVisible());
    EXPECT_FALSE(holder->Window()->Tabs()->isVisible());
    EXPECT_EQ(Row(0)->ContentsEdit()->text(), QStringLiteral("qorvex"));
    // The first row has no And/Or; the second's is usable, the third's not yet.
    EXPECT_FALSE(Row(0)->AndOrCombo()->isVisible());
    EXPECT_TRUE(Row(1)->AndOrCombo()->isEnabled());
    EXPECT_FALSE(Row(1)->FieldCombo()->isEnabled()) << "no And/Or: nothing to fill in";
    EXPECT_FALSE(Row(2)->AndOrCombo()->isEnabled());
    EXPECT_EQ(Row(0)->FieldCombo()->itemText(0), QStringLiteral("Any Field"));
    Choose(Row(1)->AndOrCombo(), QStringLiteral("or"));
    EXPECT_TRUE(Row(2)->AndOrCombo()->isEnabled());
    EXPECT_TRUE(Row(1)->FieldCombo()->isEnabled());
    Choose(Row(1)->AndOrCombo(), QString());
    EXPECT_FALSE(Row(2)->AndOrCombo()->isEnabled());
    EXPECT_FALSE(Row(1)->ContentsEdit()->isEnabled());

    // The comparisons of the field's kind; one without contents disables them.
    Choose(Row(0)->FieldCombo(), QStringLiteral("Name"));
    EXPECT_EQ(Row(0)->ConditionCombo()->count(), 6) << "a text field's comparisons";
    EXPECT_EQ(Row(0)->ConditionCombo()->currentText(), QStringLiteral("contains"));
    Choose(Row(0)->ConditionCombo(), QStringLiteral("is empty"));
    EXPECT_FALSE(Row(0)->ContentsEdit()->isEnabled());
    Choose(Row(0)->ConditionCombo(), QStringLiteral("contains"));
    EXPECT_TRUE(Row(0)->ContentsEdit()->isEnabled());
    // The surnames searched for are in the box's own fields: any field.
    Choose(Row(0)->FieldCombo(), QStringLiteral("Any Field"));
    EXPECT_EQ(Row(0)->ConditionCombo()->count(), 12);

    // Select all matching boxes: Find All, and the entire chart is no choice.
    QTest::mouseClick(Control<QRadioButton>(QStringLiteral("advancedSelectAll")), Qt::LeftButton);
    auto *button = Control<QPushButton>(QStringLiteral("advancedDefault"));
    EXPECT_EQ(button->text(), QStringLiteral("&Find All"));
    EXPECT_FALSE(Control<QRadioButton>(QStringLiteral("advancedEntireChart"))->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(QStringLiteral("advancedSubChart"))->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Selected(), (std::set<XChPosition *>{made->Box(6), made->Box(14), made->Box(27)}));
    EXPECT_TRUE(holder->Window() && holder->Window()->isVisible()) << "the window stays open";

    // A narrower criterion: any field contains "Qorvex 1" (14 alone), or "Qorvex 27".
    Row(0)->ContentsEdit()->selectAll();
    QTest::keyClicks(Row(0)->ContentsEdit(), QStringLiteral("Qorvex 1"));
    EXPECT_EQ(holder->FindWhatProp().Value(), QStringLiteral("Qorvex 1")) << "both ways";
    Choose(Row(1)->AndOrCombo(), QStringLiteral("or"));
    QTest::keyClicks(Row(1)->ContentsEdit(), QStringLiteral("Qorvex 27"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Selected(), (std::set<XChPosition *>{made->Box(14), made->Box(27)}));
    EXPECT_TRUE(prompter.Prompts().empty());

    // Back to the Find page: the text is there, and what is typed there comes back.
    QTest::mouseClick(Control<QPushButton>(QStringLiteral("advancedStandard")), Qt::LeftButton);
    auto *what = Control<QLineEdit>(QStringLiteral("findWhat"));
    EXPECT_TRUE(what->isVisible());
    EXPECT_EQ(what->text(), QStringLiteral("Qorvex 1"));
    what->selectAll();
    QTest::keyClicks(what, QStringLiteral("abc"));
    QTest::mouseClick(Control<QPushButton>(QStringLiteral("advancedFind")), Qt::LeftButton);
    EXPECT_EQ(Row(0)->ContentsEdit()->text(), QStringLiteral("abc"));
}

TEST_F(ChartWindowAdvancedFind, OtherCurrentSettingsRebindTheRowsAndReleaseTheFormerOnes)
{
    OpenAdvanced(QStringLiteral("Qorvex"));
    nsFind::CommonSettings &common = holder->GetCommonSettings();
    const std::shared_ptr<nsFind::FindInfoSettings> former = common.FindInfoSettings.Value();
    ASSERT_NE(former, nullptr) << "the page shows the rows of the chart searched";
    nsFind::CAdvFindExpression &formerRow = *former->Expressions[1];
    Choose(Row(1)->AndOrCombo(), QStringLiteral("and"));
    EXPECT_EQ(formerRow.Operation.Value(), nsFind::eAdvAnd);
    const std::size_t bound = formerRow.Operation.DelegateCount();

    // Other settings (another chart's) become current: the rows show them.
    auto other = std::make_shared<nsFind::FindInfoSettings>(holder->GetCommonSettingsShared());
    other->FieldDefs.Set(former->FieldDefs.Value());
    other->Expressions[0]->Value.Set(QStringLiteral("other"));
    common.FindInfoSettings.Set(other);
    EXPECT_EQ(Row(0)->ContentsEdit()->text(), QStringLiteral("other")) << "its own contents";
    EXPECT_EQ(Row(1)->AndOrCombo()->currentText(), QString()) << "the new row's own And/Or";
    EXPECT_FALSE(Row(2)->AndOrCombo()->isEnabled());
    EXPECT_LT(formerRow.Operation.DelegateCount(), bound) << "the rows' binders left it";
    Choose(Row(1)->AndOrCombo(), QStringLiteral("or"));
    EXPECT_EQ(other->Expressions[1]->Operation.Value(), nsFind::eAdvOr);
    // The former settings follow the current ones now, by their own followers.
    EXPECT_EQ(formerRow.Operation.Value(), nsFind::eAdvOr);

    // No current settings: the rows are bound to nothing and change nothing; the other
    // settings go while the window is open.
    common.FindInfoSettings.Set(nullptr);
    other.reset();
    QTest::keyClicks(Row(3)->ContentsEdit(), QStringLiteral("x"));
    Choose(Row(1)->AndOrCombo(), QStringLiteral("and"));
    EXPECT_EQ(formerRow.Operation.Value(), nsFind::eAdvOr);
    common.FindInfoSettings.Set(former);
    EXPECT_EQ(Row(1)->AndOrCombo()->currentText(), QStringLiteral("or"));
}

TEST_F(ChartWindowAdvancedFind, TheTextFollowsFromPageToPageAndLeavingReplaceClosesMore)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kReplace));
    ASSERT_NE(holder->Window(), nullptr);
    QTabBar *tabs = holder->Window()->Tabs();
    auto *replaceWhat = Control<QLineEdit>(QStringLiteral("replaceFindWhat"));
    auto *more = Control<QPushButton>(QStringLiteral("replaceMore"));
    auto *options = Control<QWidget>(QStringLiteral("replaceMorePart"));
    ASSERT_TRUE(replaceWhat && more && options);
    QTest::keyClicks(replaceWhat, QStringLiteral("Qorvex"));
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_TRUE(options->isVisible());
    QTest::mouseClick(Control<QCheckBox>(QStringLiteral("matchCase")), Qt::LeftButton);
    // The Find tab: the same text; the More part closes as Replace is left.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    auto *findWhat = Control<QLineEdit>(QStringLiteral("findWhat"));
    EXPECT_TRUE(findWhat->isVisible());
    EXPECT_EQ(findWhat->text(), QStringLiteral("Qorvex"));
    EXPECT_FALSE(holder->GetReplaceSettings().ShowMore.Value());
    EXPECT_EQ(Control<QLabel>(QStringLiteral("findOptions"))->text(),
              QStringLiteral("Option(s) Selected:   Match Case"));
    findWhat->selectAll();
    QTest::keyClicks(findWhat, QStringLiteral("Qorvex 14"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(replaceWhat->text(), QStringLiteral("Qorvex 14"));
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(more->text(), QStringLiteral("M&ore >>"));
    // And into the Advanced Find page's first row.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(Control<QPushButton>(QStringLiteral("advancedFind")), Qt::LeftButton);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_TRUE(Row(0)->isVisible());
    EXPECT_EQ(Row(0)->ContentsEdit()->text(), QStringLiteral("Qorvex 14"));
    EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("advancedMatchCase"))->isChecked());
    EXPECT_FALSE(tabs->isVisible());
}

TEST_F(ChartWindowAdvancedFind, AFieldChosenInOneChartIsTheOtherChartsFieldOfThatName)
{
    CDesignedOrg other(app, 20);
    ASSERT_TRUE(other.built);
    XPtr<XChSubChart> otherSubChart = other.FirstSubChart();
    std::unique_ptr<CZentrelView> second = openToolView(other.Model(), otherSubChart.Get());
    // The hub tells the holder which view the user works in by its selection changes.
    const auto workIn = [this](CZentrelView &in) { holder->OnSelectionChanged(&in, &in); };
    workIn(*second);
    workIn(*view);
    OpenAdvanced(QStringLiteral("Sales"));
    Choose(Row(0)->FieldCombo(), QStringLiteral("Department"));
    Choose(Row(1)->AndOrCombo(), QStringLiteral("and"));
    Choose(Row(1)->ConditionCombo(), QStringLiteral("is not empty"));
    const std::shared_ptr<nsFind::FindInfoSettings> first =
        holder->GetCommonSettings().FindInfoSettings.Value();
    ASSERT_NE(first, nullptr);
    XChFieldDef *firstDepartment = first->Expressions[0]->Field.Value();
    ASSERT_NE(firstDepartment, nullptr);

    // The user works in the other chart: the rows show its settings, which followed.
    workIn(*second);
    const std::shared_ptr<nsFind::FindInfoSettings> current =
        holder->GetCommonSettings().FindInfoSettings.Value();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current, first);
    XChFieldDef *carried = current->Expressions[0]->Field.Value();
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried, firstDepartment) << "the other project's own definition";
    EXPECT_TRUE(current->FieldDefs.Value()->Offers(carried));
    EXPECT_EQ(Row(0)->FieldCombo()->currentText(), QStringLiteral("Department"));
    EXPECT_EQ(Row(1)->AndOrCombo()->currentText(), QStringLiteral("and"));
    EXPECT_EQ(Row(1)->ConditionCombo()->currentText(), QStringLiteral("is not empty"));
    EXPECT_FALSE(Row(1)->ContentsEdit()->isEnabled()) << "a test without contents";
    EXPECT_TRUE(Row(2)->AndOrCombo()->isEnabled());
    // Its view goes: the rows are bound to nothing, the first chart's settings stay whole.
    second.reset();
    EXPECT_EQ(first->Expressions[0]->Field.Value(), firstDepartment);
    workIn(*view);
    EXPECT_EQ(Row(0)->FieldCombo()->currentText(), QStringLiteral("Department"));
}

} // namespace kvx::test::ChartWindowAdvancedFindTest
