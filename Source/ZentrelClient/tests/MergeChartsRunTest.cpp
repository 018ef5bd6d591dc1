// The merge command's run around a recording merge subsystem, in the program's main window:
// the warning that the tracked changes go (only for a non-empty change list; the backup box
// only for the result's chart), the deliveries (a new chart first; into the open chart: the
// document's own chart changed in one undoable step, or another chart taking its place under
// the open views with the search kept; a file saved and opened; no file named: nothing), the
// errors the merge throws, and the command's state.

#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Smorvale/Model/XChConstant.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "ProgramFrameTestSupport.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "ZentrelClient/App/MergeChartsRun.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Texts/AppCommandTexts.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kvx::test::MergeChartsRunTest {

using EResult = CMergeChartsRun::EResult;

/// The merge subsystem a test drives: the dialog gives the settings the test chose; the merge
/// notes the flags it was given and answers or throws as told.
class CRecordingMerge final : public IMergeCharts
{
public:
    enum class EMerge { Merged, Failed, MergeError, Unexpected };

    bool RunDialog(CZentrelDoc *document, QWidget *, SMergeSettings &settings) override
    {
        dialogDocument = document;
        settings = chosen;
        return dialogAccepted;
    }
    bool Merge(SMergeSettings &settings) override
    {
        mergedFlags = settings.flags;
        if (onMerge)
            onMerge(settings);
        switch (merge) {
        case EMerge::Merged:
            return true;
        case EMerge::Failed:
            return false;
        case EMerge::MergeError:
            throw CMergeChartsError(QStringLiteral("The charts have no field in common."));
        case EMerge::Unexpected:
            throw std::logic_error("a fault of the merge");
        }
        return false;
    }

    SMergeSettings chosen;
    bool dialogAccepted = true;
    EMerge merge = EMerge::Merged;
    CZentrelDoc *dialogDocument = nullptr;
    std::optional<unsigned> mergedFlags;
    /// What the merge does to the charts, before it answers.
    std::function<void(SMergeSettings &)> onMerge;
};

/// A chart of the test's: a designed organisation, its change tracking on or off, with a change
/// recorded or not.
struct CChart
{
    CChart(CZentrelApp &app, bool trackingOn, bool changed)
        : project(CProject::MakeProject(&app))
    {
        project->Attach();
        COrgGenerator generator(*project, 8);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        project->ClearHistory(true, true);
        if (trackingOn) {
            CTracking *tracking = CTracking::Of(project.Get());
            EXPECT_TRUE(tracking->SetTrackedChart(generator.Charts().front()->GetId()));
            if (changed) {
                CDoingScope step(project.Get());
                CHierarchyEdit edit(*generator.Hierarchy());
                edit.MoveBoxInCharts(generator.Boxes().at(3), generator.Boxes().at(1),
                                     CHierarchyEdit::mdUnder);
            }
            EXPECT_EQ(tracking->IsEmpty(), !changed);
        }
    }
    ~CChart() { project->Detach(); }
    XPtr<CProject> project;
};

class MergeChartsRun : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        m_former = setMergeCharts(&merge);
    }
    void TearDown() override
    {
        setMergeCharts(m_former);
        if (app) {
            prompter.Script(
                {zt::platform::IDNO, zt::platform::IDNO, zt::platform::IDNO, zt::platform::IDNO});
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }
    void Choose(CChart &result, CChart &second, unsigned flags, const QString &resultPath = {})
    {
        merge.chosen.flags = flags;
        merge.chosen.result = XPtr<XProject>(result.project.Get());
        merge.chosen.second = XPtr<XProject>(second.project.Get());
        merge.chosen.resultPath = resultPath;
    }
    /// The open document whose chart is `project`; null when none is.
    CZentrelDoc *DocumentOf(XProject *project) const
    {
        for (IShellDocument *shell : app->GetDocuments())
            if (auto *open = dynamic_cast<CZentrelDoc *>(shell);
                open && open->GetProject() == project)
                return open;
        return nullptr;
    }
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }

    CRecordingMerge merge;

private:
    IMergeCharts *m_former = nullptr;
};

TEST_F(MergeChartsRun, TheWarningComesOnlyForANonEmptyChangeListAndKeepsTheBackupChoice)
{
    const struct
    {
        const char *what;
        bool resultOn, resultChanged, secondOn, secondChanged;
        bool warned, backupOffered, tick, accept;
        std::optional<unsigned> mergedFlags;
    } rows[] = {
        {"no tracking", false, false, false, false, false, false, false, true,
         SMergeSettings::kBackupChanges | SMergeSettings::kNewChart},
        {"tracking on, nothing changed", true, false, true, false, false, false, false, true,
         SMergeSettings::kBackupChanges | SMergeSettings::kNewChart},
        {"only the second chart changed: no backup box, the backup flag cleared", false, false,
         true, true, true, false, false, true, SMergeSettings::kNewChart},
        {"the result's chart changed, the backup ticked", true, true, false, false, true, true,
         true, true, SMergeSettings::kBackupChanges | SMergeSettings::kNewChart},
        {"the warning cancelled: no merge", true, true, true, true, true, true, false, false,
         std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CChart result(*app, row.resultOn, row.resultChanged);
        CChart second(*app, row.secondOn, row.secondChanged);
        Choose(result, second, SMergeSettings::kBackupChanges | SMergeSettings::kNewChart);
        merge.mergedFlags.reset();
        int warnings = 0;
        bool offered = false;
        prompter.OnModal([&](QDialog &shown) {
            auto &warning = dynamic_cast<CTrackChangesWarningDlg &>(shown);
            ++warnings;
            QCheckBox *backup = warning.findChild<QCheckBox *>();
            offered = backup && backup->isVisible();
            if (row.tick && backup)
                backup->click();
            if (row.accept)
                warning.accept();
            else
                warning.reject();
        });
        const EResult answer = CMergeChartsRun(*app, merge).Run(document);
        EXPECT_EQ(warnings, row.warned ? 1 : 0);
        EXPECT_EQ(offered, row.backupOffered);
        EXPECT_EQ(merge.mergedFlags, row.mergedFlags);
        EXPECT_EQ(answer, row.accept ? EResult::NewChart : EResult::Cancelled);
        if (CZentrelDoc *made = DocumentOf(result.project.Get())) {
            EXPECT_TRUE(made->IsModified());
            app->GetDocTemplate()->CloseDocument(made);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MergeChartsRun, TheResultGoesToANewChartTheOpenOneOrItsFile)
{
    const QString saved = folder.filePath(QStringLiteral("merged.ztx"));
    const QString unwritable = folder.filePath(QStringLiteral("no folder/merged.ztx"));
    const QString notSaved = appCommandString(nmAppCommandText::kMergeSaveFailed);
    const struct
    {
        const char *what;
        unsigned flags;
        bool withDocument;
        QString path;
        EResult expected;
        bool resultOpen;
        std::vector<QString> messages;
    } rows[] = {
        {"a new chart is tested first",
         SMergeSettings::kNewChart | SMergeSettings::kIntoCurrent,
         true,
         saved,
         EResult::NewChart,
         true,
         {}},
        {"into the open chart without one: its file",
         SMergeSettings::kIntoCurrent,
         false,
         saved,
         EResult::Saved,
         false,
         {}},
        {"no path: nothing saved, nothing opened", 0, true, {}, EResult::NoPath, false, {}},
        {"a file that cannot be written",
         0,
         true,
         unwritable,
         EResult::NotSaved,
         false,
         {notSaved}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(saved);
        const std::size_t documents = app->GetDocuments().size();
        const std::size_t asked = prompter.Prompts().size();
        const XPtr<XProject> openChart(document->GetProject());
        CChart result(*app, false, false);
        CChart second(*app, false, false);
        Choose(result, second, row.flags, row.path);
        const EResult answer =
            CMergeChartsRun(*app, merge).Run(row.withDocument ? document : nullptr);
        EXPECT_EQ(answer, row.expected);
        EXPECT_EQ(merge.dialogDocument, row.withDocument ? document : nullptr);
        const std::vector<QString> all = Messages();
        EXPECT_EQ(std::vector<QString>(all.begin() + std::ptrdiff_t(asked), all.end()),
                  row.messages);
        CZentrelDoc *made = DocumentOf(result.project.Get());
        EXPECT_EQ(made != nullptr, row.resultOpen);
        EXPECT_EQ(document->GetProject(), openChart.Get()) << "the open chart stays";
        const bool fileWritten = row.expected == EResult::Saved;
        EXPECT_EQ(QFile::exists(saved), fileWritten);
        if (fileWritten) {
            auto *reopened = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(saved));
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(app->GetDocuments().size(), documents + 1) << "the saved file was opened";
            app->GetDocTemplate()->CloseDocument(reopened);
        }
        if (made)
            app->GetDocTemplate()->CloseDocument(made);
        EXPECT_EQ(app->GetDocuments().size(), documents);
    }
}

TEST_F(MergeChartsRun, IntoTheOpenChartTheDocumentShowsTheMergedChart)
{
    const auto undoSteps = [](XProject *project) {
        XPtr<XIterator> steps;
        if (auto *own = dynamic_cast<XChProject *>(project))
            own->GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    };
    // The document's own chart as the result: the merge's two changes are one step.
    {
        CChart second(*app, false, false);
        XPtr<XProject> own(document->GetProject());
        merge.chosen.flags = SMergeSettings::kIntoCurrent;
        merge.chosen.result = own;
        merge.chosen.second = XPtr<XProject>(second.project.Get());
        merge.onMerge = [](SMergeSettings &settings) {
            for (const char *name : {"Merged", "Also merged"}) {
                XPtr<XChConstant> made;
                NewProjectConstant(settings.result.Get(), &made, QString::fromLatin1(name));
            }
        };
        const std::size_t documents = app->GetDocuments().size();
        const int before = undoSteps(own.Get());
        EXPECT_EQ(CMergeChartsRun(*app, merge).Run(document), EResult::IntoOpen);
        EXPECT_EQ(document->GetProject(), own.Get());
        EXPECT_EQ(undoSteps(own.Get()), before + 1) << "the merge is one step";
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(app->GetDocuments().size(), documents);
        auto *project = dynamic_cast<CProject *>(own.Get());
        ASSERT_NE(project, nullptr);
        project->UndoRedo(-1);
        XVariant value;
        XChConstant *found = nullptr;
        EXPECT_FALSE(own->FindConstant(QStringLiteral("Merged"), value, &found) || found)
            << "one undo takes the whole merge back";
        EXPECT_EQ(undoSteps(own.Get()), before);
        merge.onMerge = nullptr;
    }
    // Another chart as the result: it takes the document's place, the search kept.
    {
        CChart result(*app, false, false);
        CChart second(*app, false, false);
        Choose(result, second, SMergeSettings::kIntoCurrent);
        CDataSearchHolder search;
        search.m_strExpression = QStringLiteral("[Title] = \"Manager\"");
        document->storeSearchExpression(&search, true, false);
        document->SetModifiedFlag(false);
        const std::size_t documents = app->GetDocuments().size();
        EXPECT_EQ(CMergeChartsRun(*app, merge).Run(document), EResult::IntoOpen);
        EXPECT_EQ(document->GetProject(), result.project.Get());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(app->GetDocuments().size(), documents) << "no new chart";
        CDataSearchHolder kept;
        ASSERT_TRUE(document->getSearchExpression(&kept));
        EXPECT_EQ(kept.m_strExpression, search.m_strExpression);
        EXPECT_TRUE(Messages().empty());
        // The document lets the merged chart go as it closes.
        app->GetDocTemplate()->CloseDocument(document);
        document = nullptr;
    }
}

TEST_F(MergeChartsRun, AFailedMergeChangesNothingAndItsErrorIsShown)
{
    const struct
    {
        const char *what;
        bool dialogAccepted;
        CRecordingMerge::EMerge merge;
        EResult expected;
        std::vector<QString> messages;
    } rows[] = {
        {"the dialog cancelled", false, CRecordingMerge::EMerge::Merged, EResult::Cancelled, {}},
        {"the merge failed and said so",
         true,
         CRecordingMerge::EMerge::Failed,
         EResult::MergeFailed,
         {}},
        {"a merge error",
         true,
         CRecordingMerge::EMerge::MergeError,
         EResult::Error,
         {QStringLiteral("The charts have no field in common.")}},
        {"an unexpected fault",
         true,
         CRecordingMerge::EMerge::Unexpected,
         EResult::Error,
         {appCommandString(nmAppCommandText::kMergeUnexpected)}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::size_t documents = app->GetDocuments().size();
        const std::size_t asked = prompter.Prompts().size();
        CChart result(*app, false, false);
        CChart second(*app, false, false);
        Choose(result, second, SMergeSettings::kNewChart);
        merge.dialogAccepted = row.dialogAccepted;
        merge.merge = row.merge;
        EXPECT_EQ(CMergeChartsRun(*app, merge).Run(document), row.expected);
        const std::vector<QString> all = Messages();
        EXPECT_EQ(std::vector<QString>(all.begin() + std::ptrdiff_t(asked), all.end()),
                  row.messages);
        EXPECT_EQ(app->GetDocuments().size(), documents);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(MergeChartsRun, MergeChartsIsEnabledOnlyWithTheMergeAndNotWhereTheApplicationDataSaysNo)
{
    const QString base = zt::test::makeTempFolder(QStringLiteral("appdata")) + u'/';
    const QString key = QString::fromUtf16(zt::AppDataRegistryKey);
    const QString value = QString::fromUtf16(zt::AppDataRegistryValue);
    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE, key, value, base));
    const auto state = [&] {
        return main->CommandRoute().State(nmCommand::kMergeCharts).m_bEnabled;
    };
    CChart result(*app, false, false);
    CChart second(*app, false, false);
    Choose(result, second, SMergeSettings::kNewChart);
    const struct
    {
        const char *what;
        bool installed;
        QByteArray setting;
        bool enabled;
    } rows[] = {
        {"installed, no setting", true, "", true},
        {"installed, \"No\"", true, "MergeChartsAdvCompare=No\r\n", false},
        {"installed, \"yes\"", true, "MergeChartsAdvCompare=yes\r\n", true},
        {"no merge installed", false, "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(zt::test::writeFile(base + QStringLiteral("AppData.ini"),
                                        "[Application Data]\r\n" + row.setting));
        setMergeCharts(row.installed ? &merge : nullptr);
        const std::size_t documents = app->GetDocuments().size();
        EXPECT_EQ(state(), row.enabled);
        main->MdiArea()->setActiveSubWindow(frame);
        main->SendCommand(nmCommand::kMergeCharts);
        EXPECT_EQ(app->GetDocuments().size(), documents + (row.enabled ? 1 : 0))
            << "sent, it runs only where it is enabled";
        if (CZentrelDoc *made = DocumentOf(result.project.Get()))
            app->GetDocTemplate()->CloseDocument(made);
    }
    zt::CRegKeyPath(zt::platform::HKEY_LOCAL_MACHINE, key).Delete();
}

} // namespace kvx::test::MergeChartsRunTest
