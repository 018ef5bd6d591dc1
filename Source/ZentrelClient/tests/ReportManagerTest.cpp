// The report manager of the main program on a chart open in the program's own window: the
// report wizard and the manage dialog are recording ones (their windows come with the report
// subsystem), the questions go to the test's prompter, and every change is read back from the
// project's reports and its undo list.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "ZentrelClient/Frame/ReportDialogs.h"
#include "ZentrelClient/Frame/ReportManager.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtWidgets/QWidget>

#include <deque>
#include <optional>

namespace kvx::test::ReportManagerTest {

using zt::platform::IDNO;
using zt::platform::IDYES;

/// The wizard types the scripted names one run after the other (a null entry: Cancel); the
/// manage dialog renames the selected copy and selects it, or only records its run.
class CRecordingReportDialogs final : public IReportDialogs
{
public:
    bool RunReportWizard(CReportWrap &wrap, XChart *chart, IConstantEdit *, QWidget *parent) override
    {
        ++wizardRuns;
        chartsSeen.push_back(chart);
        parents.push_back(parent);
        namesShown.push_back(wrap.m_name);
        if (names.empty())
            return false;
        const std::optional<QString> typed = names.front();
        names.pop_front();
        if (!typed)
            return false;
        wrap.m_name = *typed;
        return true;
    }
    void RunManageDialog(XReportsHolder &holder, XProject *, IApplyer *, IConstantEdit *,
                         QWidget *) override
    {
        ++manageRuns;
        countShown = holder.GetSize();
        listed.clear();
        for (int i = 0; i < holder.GetSize(); ++i)
            listed << holder.NameAt(i) + (holder.GetButtonStateByItem(i) ? "/fixed" : "");
        if (CReportWrap *first = holder.CopyAt(0); first && !manageRename.isEmpty()) {
            first->m_name = manageRename;
            holder.SetCurrent(0);
        }
    }

    std::deque<std::optional<QString>> names;
    QString manageRename;
    QStringList listed;
    int wizardRuns = 0;
    int manageRuns = 0;
    int countShown = -1;
    std::vector<XChart *> chartsSeen;
    std::vector<QWidget *> parents;
    QStringList namesShown;
};

/// The reports panel as the manager sees it.
class CPanelFace final : public IReportPanel
{
public:
    XChart *GetChart() override { return chart; }
    QWidget *PanelWindow() override { return &window; }
    XChart *chart = nullptr;
    QWidget window;
};

class ReportManager : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        CZTView *view = ShowPage(0);
        ASSERT_NE(view, nullptr);
        panel.chart = view->GetXChart();
        ASSERT_NE(panel.chart, nullptr);
        project = document->GetModel().GetProject();
        ASSERT_NE(project, nullptr);
        manager = new CReportManager(*app, dialogs);
        manager->SetPanel(&panel);
    }
    void TearDown() override
    {
        manager.Release();
        // The questions asked are the tests' own; the rest as the fixture ends.
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }

    QStringList ReportNames() const
    {
        XReportsHolder holder;
        holder.LoadReports(project, -1);
        QStringList names;
        for (int i = 0; i < holder.GetSize(); ++i)
            names << holder.CopyAt(i)->m_name;
        return names;
    }
    QStringList UndoNames() const
    {
        QStringList names;
        XPtr<XIterator> steps;
        auto *own = dynamic_cast<CProject *>(project);
        if (!own || !own->GetUndoSteps(&steps) || !steps)
            return names;
        XPtr<XObj> step;
        while (steps->Next(step))
            if (auto *doing = dynamic_cast<XChDoing *>(step.Get()))
                names << (doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString());
        return names;
    }
    XChReport *Create(const QString &name)
    {
        dialogs.names.push_back(name);
        return manager->DoAction(IReportManager::eCreateReport, nullptr, project);
    }

    CRecordingReportDialogs dialogs;
    CPanelFace panel;
    XProject *project = nullptr;
    XPtr<CReportManager> manager;
};

TEST_F(ReportManager, ACreatedReportIsOneStepAndAnEmptyOrTakenNameIsAskedAgain)
{
    const QStringList before = ReportNames();
    const int steps = UndoNames().size();
    XChReport *staff = Create(QStringLiteral("Staff"));
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(ReportNames(), before + QStringList{QStringLiteral("Staff")});
    ASSERT_EQ(UndoNames().size(), steps + 1);
    EXPECT_EQ(UndoNames().front(), QStringLiteral("Create report"));
    EXPECT_EQ(dialogs.chartsSeen.back(), panel.chart);
    EXPECT_EQ(dialogs.parents.back(), &panel.window);

    // Empty, then taken (exactly), then one differing only in case: the third is kept.
    dialogs.names = {QString(), QStringLiteral("Staff"), QStringLiteral("staff")};
    const int runs = dialogs.wizardRuns;
    XChReport *second = manager->DoAction(IReportManager::eCreateReport, nullptr, project);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dialogs.wizardRuns, runs + 3);
    const std::vector<zt::test::RecordingPrompter::Prompt> told = prompter.Prompts();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].text, QStringLiteral("Please enter a report name"));
    EXPECT_EQ(told[0].icon, zt::platform::MB_ICONERROR);
    EXPECT_EQ(told[1].text, QStringLiteral("A report name \"Staff\" already exists, please "
                                           "enter a unique report name."));
    EXPECT_EQ(dialogs.namesShown.back(), QStringLiteral("Staff"))
        << "the wizard shows again with the user's entries";
    const QStringList both = {QStringLiteral("Staff"), QStringLiteral("staff")};
    EXPECT_EQ(ReportNames(), before + both);
    EXPECT_EQ(UndoNames().size(), steps + 2);

    // Cancel changes nothing.
    dialogs.names = {std::nullopt};
    EXPECT_EQ(manager->DoAction(IReportManager::eCreateReport, nullptr, project), nullptr);
    EXPECT_EQ(UndoNames().size(), steps + 2);
}

TEST_F(ReportManager, AnEditedReportKeepsItsOwnNameButNotAnothers)
{
    XChReport *staff = Create(QStringLiteral("Staff"));
    ASSERT_NE(Create(QStringLiteral("Budget")), nullptr);
    ASSERT_NE(staff, nullptr);
    const int steps = UndoNames().size();
    dialogs.names = {QStringLiteral("Staff")};
    EXPECT_EQ(manager->DoAction(IReportManager::eEditReport, staff, project), staff)
        << "its own name is accepted";
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_TRUE(ReportNames().contains(QStringLiteral("Staff")));
    // Unchanged, the save records no step; a changed name is one step "Create report".
    EXPECT_EQ(UndoNames().size(), steps);

    dialogs.names = {QStringLiteral("Budget"), QStringLiteral("People")};
    EXPECT_EQ(manager->DoAction(IReportManager::eEditReport, staff, project), staff);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("\"Budget\" already exists")));
    EXPECT_TRUE(ReportNames().contains(QStringLiteral("People")));
    EXPECT_TRUE(ReportNames().contains(QStringLiteral("Budget")));
    EXPECT_FALSE(ReportNames().contains(QStringLiteral("Staff")));
    ASSERT_EQ(UndoNames().size(), steps + 1);
    EXPECT_EQ(UndoNames().front(), QStringLiteral("Create report"));
}

TEST_F(ReportManager, DeletingAsksOnceAndYesRemovesTheReportInOneUndoableStep)
{
    XChReport *staff = Create(QStringLiteral("Staff"));
    ASSERT_NE(staff, nullptr);
    const QStringList names = ReportNames();
    const int steps = UndoNames().size();
    struct Case
    {
        int answer;
        bool removed;
    };
    for (const Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(c.answer);
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({c.answer});
        EXPECT_EQ(manager->DoAction(IReportManager::eDeleteReport, staff, project), nullptr);
        ASSERT_EQ(prompter.Prompts().size(), asked + 1) << "asked once";
        EXPECT_EQ(prompter.Prompts().back().text,
                  QStringLiteral("Are you sure you want to delete the report \"Staff\"?"));
        EXPECT_EQ(prompter.Prompts().back().buttons, zt::platform::MB_YESNO);
        EXPECT_EQ(ReportNames().contains(QStringLiteral("Staff")), !c.removed);
        EXPECT_EQ(UndoNames().size(), steps + (c.removed ? 1 : 0));
    }
    EXPECT_EQ(UndoNames().front(), QStringLiteral("Delete report"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ReportNames(), names) << "one Undo brings it back";
}

TEST_F(ReportManager, TheManageDialogIsWrittenBackInOneStepWhateverClosedIt)
{
    ASSERT_NE(Create(QStringLiteral("Staff")), nullptr);
    const int steps = UndoNames().size();
    const int count = ReportNames().size();
    dialogs.manageRename = QStringLiteral("Everyone");
    XChReport *selected = manager->DoAction(IReportManager::eManageReports, nullptr, project);
    EXPECT_EQ(dialogs.countShown, count);
    ASSERT_NE(selected, nullptr) << "the selected report is answered";
    EXPECT_EQ(ReportNames().front(), QStringLiteral("Everyone"));
    ASSERT_EQ(UndoNames().size(), steps + 1);
    EXPECT_EQ(UndoNames().front(), QStringLiteral("Set report"));
    // A dialog left without a change still writes back (nothing changes, no answer).
    dialogs.manageRename.clear();
    EXPECT_EQ(manager->DoAction(IReportManager::eManageReports, nullptr, project), nullptr);
    EXPECT_EQ(ReportNames().front(), QStringLiteral("Everyone"));
}

TEST_F(ReportManager, NothingHappensWithoutThePanelAnOpenDocumentOrAKnownAction)
{
    const int steps = UndoNames().size();
    CProgramFrameWriterApp writer;
    XPtr<CProject> other = CProject::MakeProject(&writer);
    other->Attach();
    dialogs.names = {QStringLiteral("Elsewhere")};
    EXPECT_EQ(manager->DoAction(IReportManager::eCreateReport, nullptr, other.Get()), nullptr)
        << "a project no document holds";
    other->Detach();
    EXPECT_EQ(manager->DoAction(7, nullptr, project), nullptr);
    XPtr<CReportManager> lonely(new CReportManager(*app, dialogs));
    EXPECT_EQ(lonely->DoAction(IReportManager::eCreateReport, nullptr, project), nullptr)
        << "no panel";
    EXPECT_EQ(dialogs.wizardRuns, 0);
    EXPECT_EQ(UndoNames().size(), steps);
}

TEST_F(ReportManager, TheManageDialogListsPredefinedReportsWithThePrefixAndNoHiddenOne)
{
    auto *staff = ExactCast<CReport>(Create(QStringLiteral("Staff")));
    auto *pay = ExactCast<CReport>(Create(QStringLiteral("Pay")));
    auto *old = ExactCast<CReport>(Create(QStringLiteral("Old")));
    ASSERT_TRUE(staff && pay && old);
    const QStringList before = ReportNames();
    {
        // As a chart file that holds a predefined report and one the user removed reads them.
        CDoingScope step(dynamic_cast<CProject *>(project));
        const QString key = QStringLiteral("headcount");
        pay->SetFieldValue(CReport::tagPredefinedKey, key.utf16(), static_cast<int>(key.size()));
        XPropAuto<CReportStyleProp> hidden(CReportStyle::mExtraFlag);
        hidden.m_extraFlag = 1;
        old->SetProp(&hidden);
    }
    manager->DoAction(IReportManager::eManageReports, nullptr, project);
    QStringList expected;
    for (const QString &name : before) {
        if (name == QStringLiteral("Pay"))
            expected << QStringLiteral("[Zentrel] Pay/fixed");
        else if (name != QStringLiteral("Old"))
            expected << name;
    }
    EXPECT_EQ(dialogs.listed, expected);
}

} // namespace kvx::test::ReportManagerTest
