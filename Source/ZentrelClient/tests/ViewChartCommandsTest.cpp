// The chart window's commands on its chart and its project, through the view's own command
// table on a document of two designed charts in a child frame: a chart renamed (another
// chart's name refused, a change of letter case taken, the same name no step), a chart deleted
// after the question (the last chart never) and brought back by Undo, and the project
// protected with a password that the chart file then asks for.

#include "ChartFrameTestSupport.h"
#include "ChartOpsTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ViewChartTexts.h"
#include "ZentrelClient/View/ProjectPasswordDialog.h"
#include "ZentrelClient/View/RenameChartDialog.h"
#include "ZentrelClient/View/ViewChartCommands.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::ViewChartCommandsTest {

using zt::test::RecordingPrompter;

class ViewChartCommands : public CChartFrameFixture
{
protected:
    CZentrelView *View(int page) const
    {
        return dynamic_cast<CZentrelView *>(frame->TabWnd()->PageView(page));
    }
    QString PageName(int page) const { return frame->TabWnd()->PageText(page); }
    CProject &Project() const { return *dynamic_cast<CProject *>(document->GetProject()); }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        Project().GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }
    int ChartPages() const
    {
        int charts = 0;
        for (int page = 0; page < frame->TabWnd()->GetPageCount(); ++page)
            charts += frame->TabWnd()->IsInsertPage(page) ? 0 : 1;
        return charts;
    }
    /// Runs `command` of the first page's view with the rename dialog answered by `name`
    /// (null: Cancel).
    void Rename(RecordingPrompter &prompter, const char *name)
    {
        prompter.OnModal([name](QDialog &dialog) {
            auto *rename = dynamic_cast<CRenameChartDialog *>(&dialog);
            ASSERT_NE(rename, nullptr);
            if (!name) {
                dialog.reject();
                return;
            }
            rename->NameEdit()->setText(QString::fromUtf8(name));
            dialog.accept();
        });
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kRenameChart));
    }
    static bool Enabled(CZentrelView *view, unsigned id)
    {
        nmZTUI::Commands::CCmdUIState state;
        state.m_nID = id;
        view->ViewCommands().OnUpdateCommand(state);
        return state.m_bEnabled;
    }
};

TEST_F(ViewChartCommands, RenamingTakesANewNameAsOneStepAndRefusesAnotherChartsName)
{
    ASSERT_NE(View(0), nullptr);
    const QString first = PageName(0);
    const QString second = PageName(1);
    ASSERT_TRUE(Enabled(View(0), nmCommand::kRenameChart));
    struct Row
    {
        const char *what;
        QString name; ///< the null string: Cancel
        bool renamed;
        std::uint32_t message; ///< 0: none
    };
    const QString renamed = QStringLiteral("Sales and marketing");
    const Row rows[] = {
        {"cancelled", QString(), false, 0},
        {"a new name", renamed, true, 0},
        {"the same name", renamed, false, 0},
        {"a name of spaces", QStringLiteral("   "), false, nmViewChartText::kBadName},
        {"the other chart's name", second, false, nmViewChartText::kNameExists},
        {"the other chart's name in another case", second.toUpper(), true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        const QString before = PageName(0);
        const long steps = UndoCount();
        const QByteArray typed = row.name.toUtf8();
        Rename(prompter, row.name.isNull() ? nullptr : typed.constData());
        EXPECT_EQ(prompter.ModalRuns(), 1);
        if (row.message) {
            ASSERT_EQ(prompter.Prompts().size(), 1u);
            EXPECT_EQ(prompter.Prompts()[0].text, viewChartString(row.message));
        } else {
            EXPECT_TRUE(prompter.Prompts().empty());
        }
        EXPECT_EQ(UndoCount(), steps + (row.renamed ? 1 : 0));
        EXPECT_EQ(PageName(0), row.renamed ? row.name : before) << "the tab shows the name";
        if (row.renamed) {
            EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Rename chart"));
        }
    }
    // Undo gives the names back, one step at a time.
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(PageName(0), renamed);
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(PageName(0), first);
}

TEST_F(ViewChartCommands, TheRenameDialogOffersOkOnlyForAName)
{
    CRenameChartDialog dialog(QStringLiteral("Sales"));
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    dialog.NameEdit()->clear();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(CViewChartCommands::CheckChartName(View(0)->GetXChart(), QString(), true));
}

TEST_F(ViewChartCommands, DeletingAChartAsksAndIsOneStepButTheLastChartStays)
{
    const QString second = PageName(1);
    {
        RecordingPrompter prompter;
        prompter.Script({zt::platform::IDCANCEL});
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kDeleteChart));
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.Prompts().size(), 1u);
        EXPECT_EQ(ChartPages(), 2) << "Cancel deletes nothing";
    }
    const long steps = UndoCount();
    const QString first = PageName(0);
    {
        RecordingPrompter prompter;
        prompter.Script({zt::platform::IDOK});
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kDeleteChart));
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.Prompts().size(), 1u) << "no tracking question: nothing is tracked";
    }
    EXPECT_EQ(ChartPages(), 1);
    EXPECT_EQ(PageName(0), second) << "the other chart is left";
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Delete chart"));
    {
        RecordingPrompter prompter;
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kDeleteChart));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompter.Prompts().size(), 1u);
        EXPECT_EQ(prompter.Prompts()[0].text, viewChartString(nmViewChartText::kOnlyChart));
        EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONWARNING);
        EXPECT_EQ(ChartPages(), 1) << "the last chart stays";
        EXPECT_EQ(UndoCount(), steps + 1);
    }
    ASSERT_TRUE(document->GetModel().Undo());
    frame->SyncChartTabs(document.get());
    EXPECT_EQ(ChartPages(), 2) << "Undo gives the chart back (whole: ChartModelSubCharts)";
    EXPECT_EQ(PageName(0), first);
    EXPECT_EQ(PageName(1), second);
}

// A chart whose changes are tracked asks once more before its deletion ends the tracking; the
// deletion of another chart leaves the tracking as it is.
TEST_F(ViewChartCommands, DeletingTheTrackedChartAsksBeforeTheTrackingEnds)
{
    CTracking *tracking = CTracking::Of(&Project());
    ASSERT_NE(tracking, nullptr);
    const auto idOf = [](XChart *chart) {
        return static_cast<XObj *>(chart)->AsDataUnknown()->GetId();
    };
    struct Row
    {
        const char *what;
        int trackedPage; ///< the page whose chart tracking follows
        int answers[2];
        std::size_t questions;
        bool deleted;
        bool trackingOn;
    };
    const Row rows[] = {
        {"another chart tracked", 1, {zt::platform::IDOK, zt::platform::IDOK}, 1, true, true},
        {"this chart tracked, the tracking question cancelled", 0,
         {zt::platform::IDOK, zt::platform::IDCANCEL}, 2, false, true},
        {"this chart tracked, both answered OK", 0, {zt::platform::IDOK, zt::platform::IDOK}, 2,
         true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(ChartPages(), 2);
        frame->TabWnd()->ActivateTab(1);
        frame->TabWnd()->ActivateTab(0); // the chart shown, as a user sees it before the command
        ASSERT_NE(View(0)->GetTessarin(), nullptr);
        ASSERT_TRUE(tracking->SetTrackedChart(idOf(frame->TabWnd()->PageChart(row.trackedPage))));
        ASSERT_TRUE(tracking->IsOn());
        RecordingPrompter prompter;
        prompter.Script({row.answers[0], row.answers[1]});
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kDeleteChart));
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.Prompts().size(), row.questions);
        if (row.questions == 2) {
            EXPECT_EQ(prompter.Prompts()[1].text,
                      viewChartString(nmViewChartText::kClearsTracking));
        }
        EXPECT_EQ(ChartPages(), row.deleted ? 1 : 2);
        EXPECT_EQ(tracking->IsOn(), row.trackingOn);
        if (row.deleted) {
            ASSERT_TRUE(document->GetModel().Undo()) << "one Undo gives the chart back";
            frame->SyncChartTabs(document.get());
            EXPECT_EQ(tracking->IsOn(), true) << "and the tracking it had";
        }
        tracking->SetTrackedChart(-1);
    }
}

TEST_F(ViewChartCommands, APasswordProtectsTheFileAndOnlyThatPasswordTakesItAway)
{
    CZTModel &model = document->GetModel();
    ASSERT_FALSE(model.IsPasswordProtected());
    const long steps = UndoCount();
    {
        // Two different entries are refused in the dialog, which stays open; the same twice
        // protect the project.
        RecordingPrompter prompter;
        QString refusal;
        prompter.OnModal([&refusal](QDialog &dialog) {
            auto *entry = dynamic_cast<CProjectPasswordDialog *>(&dialog);
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(entry->ConfirmEdit(), nullptr);
            entry->PasswordEdit()->setText(QStringLiteral("Tulip-7"));
            entry->ConfirmEdit()->setText(QStringLiteral("Tulip-8"));
            entry->accept();
            refusal = entry->Refusal();
            ASSERT_FALSE(entry->result() == QDialog::Accepted);
            entry->ConfirmEdit()->setText(QStringLiteral("Tulip-7"));
            entry->accept();
        });
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kProtectProject));
        EXPECT_EQ(refusal, viewChartString(nmViewChartText::kPasswordsDiffer));
    }
    EXPECT_TRUE(model.IsPasswordProtected());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(UndoCount(), steps) << "protection is kept out of the undo history";

    struct Row
    {
        const char *what;
        const char *typed;
        bool unprotected;
    };
    const Row rows[] = {{"a wrong password", "tulip-7", false}, {"the password", "Tulip-7", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        prompter.OnModal([&row](QDialog &dialog) {
            auto *entry = dynamic_cast<CProjectPasswordDialog *>(&dialog);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->ConfirmEdit(), nullptr) << "typed once to take it away";
            entry->PasswordEdit()->setText(QString::fromUtf8(row.typed));
            entry->accept();
        });
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kProtectProject));
        EXPECT_EQ(model.IsPasswordProtected(), !row.unprotected);
        if (!row.unprotected) {
            ASSERT_EQ(prompter.Prompts().size(), 1u);
            EXPECT_EQ(prompter.Prompts()[0].text,
                      viewChartString(nmViewChartText::kWrongPassword));
        }
    }
}

TEST_F(ViewChartCommands, TheProtectedFileAsksForItsPasswordWhenItOpens)
{
    {
        RecordingPrompter prompter;
        prompter.OnModal([](QDialog &dialog) {
            auto *entry = dynamic_cast<CProjectPasswordDialog *>(&dialog);
            ASSERT_NE(entry, nullptr);
            entry->PasswordEdit()->setText(QStringLiteral("Tulip-7"));
            entry->ConfirmEdit()->setText(QStringLiteral("Tulip-7"));
            entry->accept();
        });
        ASSERT_TRUE(View(0)->ViewCommands().OnCommand(nmCommand::kProtectProject));
    }
    const QString path = folder.filePath(QStringLiteral("protected.ztx"));
    ASSERT_TRUE(document->DoSave(path.toStdWString().c_str(), true));

    struct Row
    {
        const char *what;
        const char *typed; ///< null: Cancel
        bool opens;
    };
    const Row rows[] = {
        {"cancelled", nullptr, false},
        {"a wrong password", "Tulip-8", false},
        {"the password", "Tulip-7", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPrompter prompter;
        prompter.Script({zt::platform::IDYES}); // the saving document holds the file: read-only
        int asked = 0;
        prompter.OnModal([&row, &asked](QDialog &dialog) {
            ++asked;
            if (row.typed) {
                for (QLineEdit *each : dialog.findChildren<QLineEdit *>())
                    if (each->echoMode() == QLineEdit::Password)
                        each->setText(QString::fromUtf8(row.typed));
                dialog.accept(); // a wrong password keeps the prompt open
            }
            if (dialog.isVisible())
                dialog.reject();
        });
        CZentrelDoc reopened(&host);
        const bool opened = reopened.OnOpenDocument(path.toStdWString().c_str());
        EXPECT_EQ(opened, row.opens);
        EXPECT_GE(asked, 1) << "the file asks for its password";
        if (opened) {
            EXPECT_TRUE(reopened.GetModel().IsPasswordProtected()) << "and stays protected";
            reopened.OnCloseDocument();
        }
    }
}

} // namespace kvx::test::ViewChartCommandsTest

namespace kvx::test::ViewChartCommandsTest {

// Saving changes nothing the user can undo: after a rename and a save, Undo takes the rename
// back (not an empty step of the save), and a save between an Undo and its Redo keeps the Redo.
TEST_F(ViewChartCommands, ASaveLeavesTheUndoAndRedoListsAsTheyWere)
{
    const QString first = PageName(0);
    {
        RecordingPrompter prompter;
        Rename(prompter, "Head office");
    }
    ASSERT_EQ(PageName(0), QStringLiteral("Head office"));
    const long steps = UndoCount();
    const QString saved = folder.filePath(QStringLiteral("saved.ztx"));
    ASSERT_TRUE(document->DoSave(saved.toStdWString().c_str(), true));
    EXPECT_EQ(UndoCount(), steps) << "the save is no step of the user's";
    EXPECT_EQ(NewestUndoText(Project()), QStringLiteral("Rename chart"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(PageName(0), first) << "Undo after the save takes the rename back";

    ASSERT_TRUE(document->DoSave(saved.toStdWString().c_str(), true));
    ASSERT_TRUE(document->GetModel().Redo()) << "a save keeps what can be redone";
    EXPECT_EQ(PageName(0), QStringLiteral("Head office"));
}

// Delete Chart lets the find engine go of the view before its chart goes: while the chart is
// deleted (the application told of the change), no find state of its view is left to run a
// find request on, nor are its settings the current ones.
TEST_F(ViewChartCommands, DeletingAChartTakesItsViewFromTheFindEngineFirst)
{
    frame->TabWnd()->ActivateTab(0);
    CZentrelView *shown = View(0);
    XChartApp *chartApp = shown->getXChartApp();
    auto *holder = dynamic_cast<nsFind::FindHolder *>(chartApp ? chartApp->getFindHolder() : nullptr);
    ASSERT_NE(holder, nullptr);
    nsFind::IFindCallback *callback = shown->GetFindCallback().get();
    ASSERT_NE(callback, nullptr);
    ASSERT_NE(holder->ActiveFindInfo(), nullptr);
    ASSERT_EQ(holder->ActiveFindInfo()->GetCallback(), callback) << "the view the user works in";
    holder->MakeActiveCurrent();
    ASSERT_NE(holder->GetCommonSettings().FindInfoSettings.Value(), nullptr);
    /// What the find engine holds when the application hears of the deletion.
    struct CWatch : INotifyElement
    {
        nsFind::FindHolder *holder = nullptr;
        nsFind::IFindCallback *gone = nullptr;
        int changes = 0;
        bool goneStateFound = false;
        bool goneSettingsCurrent = false;
        void OnItemsChanged(XUpdator *) override
        {
            ++changes;
            nsFind::FindInfo *active = holder->ActiveFindInfo();
            goneStateFound |= active && active->GetCallback() == gone;
            goneSettingsCurrent |= holder->GetCommonSettings().FindInfoSettings.Value() != nullptr;
        }
    } watch;
    watch.holder = holder;
    watch.gone = callback;
    watch.Attach(chartApp, true);
    RecordingPrompter prompter;
    prompter.Script({zt::platform::IDOK});
    ASSERT_TRUE(shown->ViewCommands().OnCommand(nmCommand::kDeleteChart));
    QCoreApplication::processEvents();
    watch.Detach();
    EXPECT_EQ(ChartPages(), 1);
    EXPECT_GT(watch.changes, 0) << "the application heard of the deletion";
    EXPECT_FALSE(watch.goneStateFound);
    EXPECT_FALSE(watch.goneSettingsCurrent);
}

} // namespace kvx::test::ViewChartCommandsTest
