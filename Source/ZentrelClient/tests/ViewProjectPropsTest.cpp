// Project Properties of the chart window on a document of two designed charts: the sheet's
// Summary takes a title and a company typed by the user in one step "Project properties" that
// one Undo takes back, shows them when it opens again and makes no step when nothing changed;
// Contents lists the charts by their tabs' names; the sheet opens on the page last confirmed
// with OK (one page for the whole program), and Cancel keeps that page.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ProjectProps.h"
#include "ZentrelClient/View/ProjectSummaryPage.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ViewProjectPropsTest {

using zt::test::RecordingPrompter;

class ViewProjectProps : public CChartFrameFixture
{
protected:
    CZentrelView *View(int page) const
    {
        return dynamic_cast<CZentrelView *>(frame->TabWnd()->PageView(page));
    }
    CProject &Project() const { return *dynamic_cast<CProject *>(document->GetProject()); }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        Project().GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }
    /// Runs Project Properties with the sheet answered by `answer`; the page it opened on.
    int Run(const std::function<void(CProjectProps &)> &answer)
    {
        int opened = -1;
        RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CProjectProps *>(&dialog);
            if (!sheet) {
                ADD_FAILURE() << "not the sheet";
                dialog.reject();
                return;
            }
            opened = sheet->GetActiveIndex();
            answer(*sheet);
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kProjectProperties));
        EXPECT_TRUE(prompter.Prompts().empty());
        return opened;
    }
    static CProjectSummaryPage &Summary(CProjectProps &sheet)
    {
        return *dynamic_cast<CProjectSummaryPage *>(sheet.GetPage(0));
    }
    static void Type(CProjectSummaryPage &page, CProjectSummaryPage::EText which,
                     const QString &text)
    {
        auto *line = dynamic_cast<QLineEdit *>(page.Field(which));
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
};

TEST_F(ViewProjectProps, TheSummaryTakesWhatIsTypedInOneStepAndShowsItAgain)
{
    ASSERT_NE(View(0), nullptr);
    nmZTUI::Commands::CCmdUIState state;
    state.m_nID = nmCommand::kProjectProperties;
    View(0)->ViewCommands().OnUpdateCommand(state);
    EXPECT_TRUE(state.m_bEnabled);
    const long steps = UndoCount();
    Run([](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        Type(Summary(sheet), CProjectSummaryPage::Title, QStringLiteral("Board chart 2027"));
        Type(Summary(sheet), CProjectSummaryPage::Company, QStringLiteral("Veltrane Ltd"));
        sheet.accept();
    });
    ASSERT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Project properties"));
    using S = CProjectSummaryPage;
    EXPECT_EQ(S::ProjectText(&Project(), S::Title), QStringLiteral("Board chart 2027"));
    EXPECT_EQ(S::ProjectText(&Project(), S::Company), QStringLiteral("Veltrane Ltd"));
    EXPECT_EQ(S::ProjectText(&Project(), S::Manager), QString());

    // Opened again it shows them; OK without a change makes no step.
    QString shownTitle;
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        shownTitle = dynamic_cast<QLineEdit *>(Summary(sheet).Field(S::Title))->text();
        sheet.accept();
    });
    EXPECT_EQ(shownTitle, QStringLiteral("Board chart 2027"));
    EXPECT_EQ(UndoCount(), steps + 1);

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(S::ProjectText(&Project(), S::Title), QString()) << "one Undo takes it back";
    EXPECT_EQ(S::ProjectText(&Project(), S::Company), QString());
}

TEST_F(ViewProjectProps, ContentsListsTheChartsAndTheSheetOpensOnThePageLastConfirmed)
{
    ASSERT_NE(View(0), nullptr);
    QStringList listed;
    const long steps = UndoCount();
    // Contents, OK: the next sheet opens there.
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        auto *list = sheet.findChild<QListWidget *>(QStringLiteral("charts"));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        sheet.accept();
    });
    EXPECT_EQ(listed, (QStringList{frame->TabWnd()->PageText(0), frame->TabWnd()->PageText(1)}));
    EXPECT_EQ(CProjectProps::LastPage(), 1);
    // Summary, Cancel: the remembered page stays.
    EXPECT_EQ(Run([](CProjectProps &sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(0));
                  sheet.reject();
              }),
              1);
    EXPECT_EQ(CProjectProps::LastPage(), 1);
    // Summary with OK moves it back.
    EXPECT_EQ(Run([](CProjectProps &sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(0));
                  sheet.accept();
              }),
              1);
    EXPECT_EQ(CProjectProps::LastPage(), 0);
    EXPECT_EQ(UndoCount(), steps) << "nothing changed";
}

} // namespace kvx::test::ViewProjectPropsTest
