// Project Properties of the chart window on a document of two designed charts: the sheet's
// Summary takes a title and a company typed by the user in one step "Project properties" that
// one Undo takes back, shows them when it opens again and makes no step when nothing changed;
// the General page shows the chart file and its lock on the field definitions, which OK writes
// together with the summary and the author in that one step; Contents lists the charts by
// their tabs' names with their counts; the sheet opens on the page last confirmed with OK (one
// page for the whole program), and Cancel keeps that page.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ProjectProps.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"
#include "ZentrelClient/View/GlobalPropPage.h"
#include "ZentrelClient/View/HierPropPage.h"
#include "ZentrelClient/View/VersionPropPage.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeWidget>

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
    static CGlobalPropPage &General(CProjectProps &sheet)
    {
        return *dynamic_cast<CGlobalPropPage *>(sheet.GetPage(0));
    }
    static CHierPropPage &Summary(CProjectProps &sheet)
    {
        return *dynamic_cast<CHierPropPage *>(sheet.GetPage(1));
    }
    static CVersionPropPage &Contents(CProjectProps &sheet)
    {
        return *dynamic_cast<CVersionPropPage *>(sheet.GetPage(2));
    }
    static void Type(CHierPropPage &page, CHierPropPage::EText which,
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
        ASSERT_TRUE(sheet.SetActivePage(1));
        Type(Summary(sheet), CHierPropPage::Title, QStringLiteral("Board chart 2027"));
        Type(Summary(sheet), CHierPropPage::Company, QStringLiteral("Veltrane Ltd"));
        sheet.accept();
    });
    ASSERT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Project properties"));
    using S = CHierPropPage;
    EXPECT_EQ(S::ProjectText(&Project(), S::Title), QStringLiteral("Board chart 2027"));
    EXPECT_EQ(S::ProjectText(&Project(), S::Company), QStringLiteral("Veltrane Ltd"));
    EXPECT_EQ(S::ProjectText(&Project(), S::Manager), QString());

    // Opened again it shows them; OK without a change makes no step.
    QString shownTitle;
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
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
    QStringList sections;
    QString records;
    bool choiceShown = true;
    const long steps = UndoCount();
    // Contents, OK: the next sheet opens there.
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        listed = Contents(sheet).RowsUnder(QStringLiteral("Charts"));
        sections = Contents(sheet).TopRows();
        records = Contents(sheet).Records();
        choiceShown = !Contents(sheet).ScenarioChoice()->isHidden();
        sheet.accept();
    });
    QStringList expected;
    for (const XPtr<XChart> &chart : LiveChartsOf(&Project()))
        expected << CVersionPropPage::ChartRowOf(chart.Get());
    EXPECT_EQ(listed, expected);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith(frame->TabWnd()->PageText(0) + QStringLiteral(" (Boxes:")))
        << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(frame->TabWnd()->PageText(1) + QStringLiteral(" (Boxes:")));
    EXPECT_EQ(sections.value(0), QStringLiteral("Charts"));
    EXPECT_FALSE(sections.contains(QStringLiteral("Reports"))) << "no report but predefined ones";
    EXPECT_FALSE(choiceShown) << "one scenario: no choice";
    EXPECT_GT(records.toInt(), 0);
    EXPECT_EQ(CProjectProps::LastPage(), 2);
    // Summary, Cancel: the remembered page stays.
    EXPECT_EQ(Run([](CProjectProps &sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(1));
                  sheet.reject();
              }),
              2);
    EXPECT_EQ(CProjectProps::LastPage(), 2);
    // General with OK moves it back.
    EXPECT_EQ(Run([](CProjectProps &sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(0));
                  sheet.accept();
              }),
              2);
    EXPECT_EQ(CProjectProps::LastPage(), 0);
    EXPECT_EQ(UndoCount(), steps) << "nothing changed";
}

TEST_F(ViewProjectProps, TheLockTheSummaryAndTheAuthorConfirmedTogetherAreOneStep)
{
    ASSERT_NE(View(0), nullptr);
    CZTModel *model = View(0)->GetModel();
    ASSERT_FALSE(CGlobalPropPage::FieldDefsLocked(model));
    const long steps = UndoCount();
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        QCheckBox *lock = General(sheet).LockBox();
        ASSERT_NE(lock, nullptr);
        ASSERT_TRUE(lock->isEnabled()) << "a chart with no data-source link";
        EXPECT_FALSE(lock->isChecked());
        QTest::keyClick(lock, Qt::Key_Space);
        EXPECT_TRUE(lock->isChecked());
        ASSERT_TRUE(sheet.SetActivePage(1));
        Type(Summary(sheet), CHierPropPage::Title, QStringLiteral("Regional board"));
        Type(Summary(sheet), CHierPropPage::Author, QStringLiteral("  Mira Okafor  "));
        Type(Summary(sheet), CHierPropPage::AuthorEmail, QStringLiteral("mira@example.org"));
        sheet.accept();
    });
    using S = CHierPropPage;
    ASSERT_EQ(UndoCount(), steps + 1) << "one step for the whole sheet";
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Project properties"));
    EXPECT_TRUE(CGlobalPropPage::FieldDefsLocked(model));
    EXPECT_EQ(S::ProjectText(&Project(), S::Title), QStringLiteral("Regional board"));
    EXPECT_EQ(S::ProjectText(&Project(), S::Author), QStringLiteral("Mira Okafor"))
        << "the spaces around the author's name are not kept";
    EXPECT_EQ(S::ProjectText(&Project(), S::AuthorEmail), QStringLiteral("mira@example.org"));

    // Opened again, the pages show what was written.
    bool shownLocked = false;
    QString shownAuthor;
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        shownLocked = General(sheet).LockBox()->isChecked();
        ASSERT_TRUE(sheet.SetActivePage(1));
        shownAuthor = dynamic_cast<QLineEdit *>(Summary(sheet).Field(S::Author))->text();
        sheet.reject();
    });
    EXPECT_TRUE(shownLocked);
    EXPECT_EQ(shownAuthor, QStringLiteral("Mira Okafor"));

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_FALSE(CGlobalPropPage::FieldDefsLocked(model)) << "one Undo takes all back";
    EXPECT_EQ(S::ProjectText(&Project(), S::Title), QString());
    EXPECT_NE(S::ProjectText(&Project(), S::Author), QStringLiteral("Mira Okafor"));
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ViewProjectProps, CancelWritesNeitherTheLockNorTheSummary)
{
    ASSERT_NE(View(0), nullptr);
    const long steps = UndoCount();
    Run([&](CProjectProps &sheet) {
        ASSERT_TRUE(sheet.SetActivePage(0));
        QTest::keyClick(General(sheet).LockBox(), Qt::Key_Space);
        ASSERT_TRUE(sheet.SetActivePage(1));
        Type(Summary(sheet), CHierPropPage::Company, QStringLiteral("Nobody Ltd"));
        sheet.reject();
    });
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_FALSE(CGlobalPropPage::FieldDefsLocked(View(0)->GetModel()));
    EXPECT_EQ(CHierPropPage::ProjectText(&Project(), CHierPropPage::Company), QString());
}

TEST_F(ViewProjectProps, TheGeneralPageShowsTheChartFile)
{
    ASSERT_NE(View(0), nullptr);
    // The path the program's open gives the document.
    document->SetPathName(folder.filePath(QStringLiteral("two-charts.ztx")));
    const QFileInfo file(document->GetPathName());
    ASSERT_TRUE(file.exists()) << document->GetPathName().toStdString();
    CGlobalPropPage page(View(0)->GetModel());
    using G = CGlobalPropPage;
    EXPECT_EQ(page.Value(G::Name), file.fileName());
    EXPECT_EQ(page.Value(G::Location), file.absolutePath());
    EXPECT_EQ(page.Value(G::Size), G::SizeText(file.size()));
    // The type the project's version names, through the table of file types.
    XVersion *version = static_cast<XChProject &>(Project()).GetVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(page.Value(G::Type), G::FileTypeName(version->GetFileType()));
    EXPECT_NE(page.Value(G::Type), QStringLiteral("Unknown"));
    EXPECT_NE(page.Value(G::Modified), QStringLiteral("(unknown)"));
    EXPECT_FALSE(page.Attribute(G::ReadOnly));
    EXPECT_FALSE(page.Attribute(G::Hidden));
}

TEST(ProjectPropsTexts, FileTypesSizesPathsAndChartRows)
{
    using G = CGlobalPropPage;
    const struct
    {
        int code;
        const char *name;
    } types[] = {{17, "Zentrel 8 Chart"},  {1, "Zentrel 4 Chart"},
                 {29, "Veltrane Zentrel V11 Chart"}, {32, "Veltrane Zentrel V11 XML Chart"},
                 {0, "Unknown"},          {33, "Unknown"}, {-1, "Unknown"}};
    for (const auto &row : types)
        EXPECT_EQ(G::FileTypeName(row.code), QString::fromLatin1(row.name)) << row.code;
    EXPECT_EQ(G::SizeText(3584), QStringLiteral("3.5KB (3584 bytes)"));
    EXPECT_EQ(G::SizeText(0), QStringLiteral("0.0KB (0 bytes)"));
    QString name, folder;
    G::SplitPath(QStringLiteral("/home/ann/Charts/Org.ztx"), name, folder);
    EXPECT_EQ(name, QStringLiteral("Org.ztx"));
    EXPECT_EQ(folder, QStringLiteral("/home/ann/Charts"));
    G::SplitPath(QStringLiteral("Org.ztx"), name, folder);
    EXPECT_TRUE(name.isEmpty() && folder.isEmpty());
    using V = CVersionPropPage;
    EXPECT_EQ(V::ChartRowText(QStringLiteral("Sales"), 12, 1), QStringLiteral("Sales (Boxes:12)"));
    EXPECT_EQ(V::ChartRowText(QStringLiteral("Sales"), 12, 3),
              QStringLiteral("Sales (Boxes:12, Sub-charts:3)"));
    EXPECT_EQ(V::ChartRowText(QStringLiteral("Sales"), 12, 0),
              QStringLiteral("Sales (Boxes:12, Sub-charts:0)"));
}

} // namespace kvx::test::ViewProjectPropsTest
