// The find window over the chart window, offscreen, driven with QTest as a user drives it: the
// window's Find key opens it with the Find page alone, the text typed is searched by the
// default button (its caption following "Select all" and "Go to first"), Escape closes it and
// the key opens a new one with the text kept; Replace opens both pages on the Replace page,
// More and Less open and close the options (the options label following them), Replace All
// changes every match in one step and Enter replaces one match and closes the window.

#include "EditingToolsSupport.h"
#include "UndoStepsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Panovex/Find/FindFindDlg.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindReplaceDlg.h"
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

namespace kvx::test::ChartWindowFindDialogTest {

class ChartWindowFindDialog : public ::testing::Test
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
    }
    nsFind::CFindBaseDlg *Window() const { return holder->Window(); }
    template <class T> T *Control(const char *name) const
    {
        return Window() ? Window()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    std::set<XChPosition *> Selected() const
    {
        std::set<XChPosition *> selected;
        for (CZTElement *element : view->GetSelection()->GetSelectionList())
            if (auto *box = dynamic_cast<CZTGroupBox *>(element))
                selected.insert(box->GetRecord());
        return selected;
    }
    std::set<XChPosition *> NamedBoxes() const
    {
        return {made->Box(6), made->Box(14), made->Box(27)};
    }
    /// Closes the window as the user does and lets it go.
    void Escape()
    {
        QTest::keyClick(Window(), Qt::Key_Escape);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    std::unique_ptr<CDesignedOrg> made;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    nsFind::FindHolder *holder = nullptr;
};

TEST_F(ChartWindowFindDialog, TheFindKeyOpensTheFindPageWhoseButtonSearches)
{
    const std::size_t watchers = holder->FindWhatProp().DelegateCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditFind));
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->isModal());
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(Window()->Tabs()->count(), 1) << "the Find page alone";
    EXPECT_EQ(Window()->Page(2), nullptr);
    auto *what = Control<QLineEdit>("findWhat");
    auto *button = Control<QPushButton>("findDefault");
    ASSERT_TRUE(what && button);
    EXPECT_TRUE(what->isVisible());
    QTest::keyClicks(what, QStringLiteral("qorvex"));
    EXPECT_EQ(holder->FindWhatProp().Value(), QStringLiteral("qorvex"));
    EXPECT_EQ(button->text(), QStringLiteral("&Find Next"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_TRUE(NamedBoxes().count(*Selected().begin()));
    EXPECT_TRUE(Window() && Window()->isVisible()) << "the window stays open";
    // Select all matching boxes: the button becomes Find All and selects the three.
    QTest::mouseClick(Control<QRadioButton>("selectAll"), Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("&Find All"));
    QTest::keyClick(what, Qt::Key_Return); // Enter runs the page's OK action
    EXPECT_EQ(Selected(), NamedBoxes());
    EXPECT_TRUE(prompter.Prompts().empty());
    // Escape closes it; the key again makes a new window with the text kept.
    Escape();
    EXPECT_EQ(Window(), nullptr);
    // The window gone, nothing of it watches the settings: setting them reaches no control.
    EXPECT_EQ(holder->FindWhatProp().DelegateCount(), watchers);
    holder->FindModeProp().Set(2);
    holder->GetReplaceSettings().ShowMore.Set(true);
    holder->GetCommonSettings().SearchType.Set(0);
    holder->FindModeProp().Set(1);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditFind));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Control<QLineEdit>("findWhat")->text(), QStringLiteral("qorvex"));
    EXPECT_EQ(Control<QPushButton>("findDefault")->text(), QStringLiteral("&Find All"));
    // Replace while it is open: the same window gets the Replace page and shows it.
    nsFind::CFindBaseDlg *open = Window();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kReplace));
    EXPECT_EQ(Window(), open);
    EXPECT_EQ(Window()->Tabs()->count(), 2);
    ASSERT_NE(Window()->Page(2), nullptr);
    EXPECT_TRUE(Window()->Page(2)->isVisible());
    EXPECT_FALSE(Window()->Page(1)->isVisible());
}

TEST_F(ChartWindowFindDialog, TheReplacePageReplacesAllInOneStep)
{
    holder->FindWhatProp().Set(QStringLiteral("Qorvex"));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kReplace));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Find and Replace"));
    ASSERT_EQ(Window()->Tabs()->count(), 2);
    EXPECT_EQ(Window()->Tabs()->tabText(Window()->Tabs()->currentIndex()),
              QStringLiteral("Replace"));
    EXPECT_FALSE(Window()->Page(1)->isVisible());
    EXPECT_TRUE(Window()->Page(2)->isVisible());
    EXPECT_EQ(Control<QLineEdit>("replaceFindWhat")->text(), QStringLiteral("Qorvex"))
        << "one text on both pages";
    // More opens the options; the label empties while they are open.
    auto *more = Control<QPushButton>("replaceMore");
    auto *label = Control<QLabel>("replaceOptions");
    ASSERT_TRUE(more && label);
    auto *options = Control<QWidget>("replaceMorePart");
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_EQ(more->text(), QStringLiteral("L&ess <<"));
    EXPECT_TRUE(options->isVisible());
    // Replace in: any field first, then the fields a replacement can write (no picture, no
    // money or number field).
    auto *field = Control<QComboBox>("replaceIn");
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->count(), 1);
    EXPECT_EQ(field->itemData(0).toInt(), -1);
    EXPECT_EQ(field->itemText(0), QStringLiteral("Any Field"));
    const auto &defs = made->generator->Fields().Fields();
    const auto idOf = [&defs](int index) { return int(defs[std::size_t(index)]->GetId()); };
    EXPECT_GE(field->findData(idOf(COrgFields::designedDepartmentField)), 1);
    EXPECT_EQ(field->findData(idOf(COrgFields::designedPictureField)), -1);
    int unwritable = 0;
    for (CFieldDef *def : defs)
        if (def->FieldType() != 1 && def->FieldType() != 2) {
            ++unwritable;
            EXPECT_EQ(field->findData(int(def->GetId())), -1) << def->FieldType();
        }
    EXPECT_GT(unwritable, 1) << "the chart has fields of other kinds";
    EXPECT_FALSE(Control<QCheckBox>("replaceBlank")->isEnabled()) << "any field: no blank fields";
    auto *matchCase = Control<QCheckBox>("matchCase");
    ASSERT_NE(matchCase, nullptr);
    EXPECT_TRUE(matchCase->isVisible());
    QTest::mouseClick(matchCase, Qt::LeftButton);
    EXPECT_EQ(holder->GetCommonSettings().MatchCase.Value(), 1);
    EXPECT_TRUE(label->text().isEmpty());
    QTest::mouseClick(Control<QRadioButton>("areaEntireChart"), Qt::LeftButton);
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_EQ(more->text(), QStringLiteral("M&ore >>"));
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Option(s) Selected:   Match Case"));
    // Replace All: every match, one step; one Undo takes it back.
    QTest::keyClicks(Control<QLineEdit>("replaceWith"), QStringLiteral("Marketing"));
    const std::size_t steps = undoNames(made->project).size();
    QTest::mouseClick(Control<QPushButton>("replaceAll"), Qt::LeftButton);
    for (int index : {6, 14, 27})
        EXPECT_EQ(made->Surname(made->Box(index)), QStringLiteral("Marketing %1").arg(index));
    ASSERT_EQ(undoNames(made->project).size(), steps + 1);
    EXPECT_EQ(undoNames(made->project).front(), QStringLiteral("Replace all"));
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().text, QStringLiteral("Replace completed"));
    EXPECT_EQ(holder->GetReplaceSettings().ReplaceType.Value(), 0) << "set back after the search";
    ASSERT_TRUE(made->Model().Undo());
    for (int index : {6, 14, 27})
        EXPECT_EQ(made->Surname(made->Box(index)), QStringLiteral("Qorvex %1").arg(index));
}

TEST_F(ChartWindowFindDialog, TheRibbonsFindOffersBothPagesOnTheFindPage)
{
    holder->FindModeProp().Set(2);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kFind));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Find and Replace"));
    EXPECT_EQ(Window()->Tabs()->count(), 2);
    EXPECT_EQ(holder->FindModeProp().Value(), 1);
    EXPECT_TRUE(Window()->Page(1)->isVisible());
    EXPECT_FALSE(Window()->Page(2)->isVisible());
    // Choosing the Replace tab writes the mode: the Replace page shows.
    QTest::mouseClick(Window()->Tabs(), Qt::LeftButton, {},
                      Window()->Tabs()->tabRect(1).center());
    EXPECT_EQ(holder->FindModeProp().Value(), 2);
    EXPECT_TRUE(Window()->Page(2)->isVisible());
    // Find Next there goes to the next match and replaces nothing.
    holder->FindWhatProp().Set(QStringLiteral("Qorvex"));
    holder->GetReplaceSettings().ReplaceWith.Set(QStringLiteral("Nothing"));
    QTest::mouseClick(Control<QPushButton>("replaceFindNext"), Qt::LeftButton);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_TRUE(NamedBoxes().count(*Selected().begin()));
    for (int index : {6, 14, 27})
        EXPECT_EQ(made->Surname(made->Box(index)), QStringLiteral("Qorvex %1").arg(index));
    EXPECT_EQ(holder->GetCommonSettings().SearchType.Value(), 1);
}

TEST_F(ChartWindowFindDialog, EnterOnTheReplacePageReplacesOnceAndCloses)
{
    holder->FindWhatProp().Set(QStringLiteral("Qorvex 14"));
    holder->GetReplaceSettings().ReplaceWith.Set(QStringLiteral("Finance"));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kReplace));
    ASSERT_NE(Window(), nullptr);
    // The first Replace goes to the match, Enter replaces it and closes the window.
    QTest::mouseClick(Control<QPushButton>("replaceOne"), Qt::LeftButton);
    EXPECT_EQ(made->Surname(made->Box(14)), QStringLiteral("Qorvex 14"));
    QTest::keyClick(Control<QLineEdit>("replaceWith"), Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made->Surname(made->Box(14)), QStringLiteral("Finance"));
    EXPECT_EQ(Window(), nullptr);
    // Choosing the Find tab writes the mode: the Find page shows, the Replace page hides.
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kReplace));
    Window()->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(holder->FindModeProp().Value(), 1);
    EXPECT_TRUE(Window()->Page(1)->isVisible());
    EXPECT_FALSE(Window()->Page(2)->isVisible());
}

TEST_F(ChartWindowFindDialog, TheKeysStepThroughTheMatchesAndAViewGoneFindsNothing)
{
    holder->FindWhatProp().Set(QStringLiteral("Qorvex"));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditFind));
    ASSERT_NE(Window(), nullptr);
    // Ctrl+G in the chart window: the next match each time, three different boxes.
    std::set<XChPosition *> visited;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(view.get(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(Selected().size(), 1u);
        visited.insert(*Selected().begin());
    }
    EXPECT_EQ(visited, NamedBoxes());
    // Shift+Ctrl+G goes back to the one before.
    XChPosition *last = *Selected().begin();
    QTest::keyClick(view.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_NE(*Selected().begin(), last);
    EXPECT_TRUE(prompter.Prompts().empty());
    // The chart window closes while the find window stays: its button finds nothing, asks
    // nothing and touches nothing of the view gone.
    view.reset();
    EXPECT_EQ(holder->ActiveFindInfo(), nullptr);
    QTest::mouseClick(Control<QPushButton>("findDefault"), Qt::LeftButton);
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_FALSE(holder->DoFind(nsFind::IFindHolder::eHasNext));
}

} // namespace kvx::test::ChartWindowFindDialogTest
