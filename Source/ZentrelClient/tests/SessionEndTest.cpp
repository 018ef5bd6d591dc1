// The end of the desktop session (log-off, shutdown) with a modified chart open: a session
// that lets the program ask asks as a close does; one that cannot wait gets a recovery copy
// written beside the chart, and the next start tells the user where it is.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/SessionRecovery.h"
#include "ZentrelClient/Document/DocumentCommands.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kvx::test {
namespace {

class CSessionEndTest : public CProgramFrameFixture
{
protected:
    void TearDown() override
    {
        // The questions asked here are the test's; the rest of the fixture's clean-up.
        if (app) {
            for (CZentrelDoc *open : app->GetDocTemplate()->GetDocuments())
                open->SetModifiedFlag(false);
            app->ExitInstance();
            app.reset();
        }
        zt::platform::deleteProfileSection(QString::fromLatin1(CSessionRecovery::kSection));
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }

    /// The user's edit: the rulers shown or hidden, one undo step on the chart.
    void EditChart()
    {
        ASSERT_TRUE(main->CommandRoute().Execute(nmCommand::kShowRuler));
        ASSERT_TRUE(document->IsModified());
    }

    QByteArray FileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CSessionEndTest, ASessionThatCanWaitAsksAsACloseDoes)
{
    struct Case
    {
        int answer;
        bool sessionEnds;
        bool stillModified;
        const char *what;
    };
    const Case cases[] = {
        {zt::platform::IDCANCEL, false, true, "Cancel holds the end of the session"},
        {zt::platform::IDNO, true, true, "No lets it end; the chart is left as it is"},
    };
    const QByteArray before = FileBytes();
    EditChart();
    for (const Case &c : cases) {
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({c.answer});
        EXPECT_EQ(app->SessionRecovery().CommitData(true), c.sessionEnds) << c.what;
        EXPECT_EQ(prompter.Prompts().size(), asked + 1) << c.what << ": one question";
        EXPECT_EQ(document->IsModified(), c.stillModified) << c.what;
        EXPECT_EQ(FileBytes(), before) << c.what << ": the file is not written unasked";
    }
}

TEST_F(CSessionEndTest, ASessionThatCannotWaitLeavesARecoveryCopyAndTheNextStartSaysSo)
{
    const QByteArray before = FileBytes();
    EditChart();
    const std::size_t asked = prompter.Prompts().size();
    const auto undoSteps = [this] {
        XPtr<XIterator> steps;
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        return project && project->GetUndoSteps(&steps) && steps ? steps->Count() : -1;
    };
    const long stepsBefore = undoSteps();
    EXPECT_TRUE(app->SessionRecovery().CommitData(false));
    EXPECT_EQ(undoSteps(), stepsBefore) << "writing the copy adds no undo step";
    EXPECT_EQ(prompter.Prompts().size(), asked) << "nobody is asked";
    EXPECT_TRUE(document->IsModified()) << "the chart keeps its changes";
    EXPECT_EQ(FileBytes(), before) << "the chart's own file is as it was";

    const QString copy = CSessionRecovery::RecoveryPath(path, {});
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath()) << "beside it";
    ASSERT_TRUE(QFileInfo::exists(copy));

    // The copy opens as a chart with the change: its rulers as the edit left them.
    const bool shownAfterEdit = document->Commands().IsRulerShown();
    app->ExitInstance(); // the process ends with the session; the profile keeps the list
    app.reset();
    app = std::make_unique<CZentrelApp>();
    ASSERT_TRUE(app->InitInstance());
    const std::vector<zt::test::RecordingPrompter::Prompt> told = prompter.Prompts();
    ASSERT_EQ(told.size(), asked + 1) << "the next start tells the user";
    EXPECT_TRUE(told.back().text.contains(copy)) << told.back().text.toStdString();
    EXPECT_TRUE(CSessionRecovery::RecoveredCopies().isEmpty()) << "told once";
    main = dynamic_cast<CMainFrameBase *>(app->GetMainWnd());
    auto *recovered = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(copy));
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(recovered->Commands().IsRulerShown(), shownAfterEdit);
    document = nullptr;
}

} // namespace
} // namespace kvx::test
