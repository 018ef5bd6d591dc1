// The main program's answers as a host, in the program's own application object started as
// the program starts: its identity, a key a panel hands on to the chart window, what a
// running command line gives a chart, and the last system error shown to the user.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/Panels/IDefaultEventHandler.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/AppHostOperations.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace kvx::test::AppHostFacesTest {

/// Every key press the process delivers, with the object it went to.
class CKeyWatch final : public QObject
{
public:
    struct SKey
    {
        QObject *target;
        int key;
        int count;
        Qt::KeyboardModifiers modifiers;
    };
    CKeyWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~CKeyWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.push_back({target, key->key(), key->count(), key->modifiers()});
        }
        return false;
    }
    std::vector<SKey> keys;
};

class AppHostFaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        formerRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.GetMainWnd(), nullptr);
    }
    void TearDown() override
    {
        app.ExitInstance();
        qputenv("XDG_RUNTIME_DIR", formerRuntime);
    }
    XProject *ChartProject()
    {
        auto *document = app.GetDocuments().empty()
                             ? nullptr
                             : dynamic_cast<CZentrelDoc *>(app.GetDocuments().front());
        return document ? document->GetProject() : nullptr;
    }
    /// The chart's "open the result when done" value (a switch is kept as the integer 0 or
    /// 1); empty when the chart has none.
    static std::optional<bool> LaunchResult(XProject *project)
    {
        XVariant value;
        if (!ProjectOf(static_cast<XObj *>(project))
                 ->Parameters()
                 .GetParamValue(CAppHostOperations::kLaunchResultParam, -1, value))
            return std::nullopt;
        return value.GetInt() != 0;
    }

    static long UndoCount(XProject *project)
    {
        XPtr<XIterator> steps;
        auto *chart = dynamic_cast<XChProject *>(project);
        return chart && chart->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }

    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime;
    QByteArray formerRuntime;
    CZentrelApp app;
};

TEST_F(AppHostFaces, TheHostIdentityIsTheProgramsKindAndVersion)
{
    XBacking &backing = app;
    const std::uint64_t id = backing.GetHostId();
    EXPECT_EQ(int(id >> 48), 0) << "the main program's host kind";
    EXPECT_EQ(int((id >> 32) & 0xFFFF), 17);
    EXPECT_EQ(int((id >> 16) & 0xFFFF), 0);
    EXPECT_EQ(int(id & 0xFFFF), 2204);
    EXPECT_EQ(CAppHostOperations::HostId(2) >> 48, 2u) << "the kind comes first";
}

TEST_F(AppHostFaces, AKeyHandedOnByAPanelIsPressedInTheActiveChartWindowOnly)
{
    auto *keys = app.Services().Find<IDefaultEventHandler>();
    ASSERT_NE(keys, nullptr) << "the panels find the face in the services";
    CZTView *view = app.GetActiveZTView();
    ASSERT_NE(view, nullptr) << "the program starts on a new chart";
    {
        CKeyWatch watch;
        EXPECT_FALSE(keys->ForwardKeyDown(Qt::Key_Right, 3, Qt::ShiftModifier))
            << "the key stays unhandled for the caller";
        EXPECT_TRUE(watch.keys.empty()) << "posted, not sent";
        QCoreApplication::processEvents();
        std::vector<CKeyWatch::SKey> atView;
        for (const CKeyWatch::SKey &each : watch.keys)
            if (each.target == view)
                atView.push_back(each);
        ASSERT_EQ(atView.size(), 1u);
        EXPECT_EQ(atView.front().key, int(Qt::Key_Right));
        EXPECT_EQ(atView.front().count, 3);
        EXPECT_EQ(atView.front().modifiers, Qt::ShiftModifier);
    }
    // No chart open: nothing is pressed anywhere.
    app.CloseAllDocuments();
    QCoreApplication::processEvents();
    ASSERT_EQ(app.GetActiveZTView(), nullptr);
    CKeyWatch watch;
    EXPECT_FALSE(keys->ForwardKeyDown(Qt::Key_Delete, 1, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.keys.empty());
}

TEST_F(AppHostFaces, TheNoLaunchSwitchOfTheRunningCommandLineTurnsTheChartsLaunchOff)
{
    XProject *project = ChartProject();
    ASSERT_NE(project, nullptr);
    // Not started from a command line that runs: nothing is applied.
    EXPECT_FALSE(app.ApplyCommandLineToProject(project));
    EXPECT_EQ(LaunchResult(project), std::nullopt);

    struct Row
    {
        const char *why;
        QStringList arguments;
        std::optional<bool> before; ///< the chart's value before; empty: none
        std::optional<bool> after;
    };
    const Row rows[] = {
        {"a chart named alone", {QStringLiteral("chart.ztx")}, std::nullopt, std::nullopt},
        {"a chart named alone keeps the chart's value", {QStringLiteral("chart.ztx")}, true, true},
        {"-c", {QStringLiteral("-c"), QStringLiteral("chart.ztx")}, std::nullopt, false},
        {"-NoLaunch", {QStringLiteral("-NoLaunch"), QStringLiteral("chart.ztx")}, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        IProjectParameters &parameters = ProjectOf(static_cast<XObj *>(project))->Parameters();
        parameters.RemoveParam(CAppHostOperations::kLaunchResultParam, -1);
        if (row.before) {
            XVariant value;
            value.SetBool(*row.before);
            ASSERT_TRUE(parameters.SetParamValue(CAppHostOperations::kLaunchResultParam, -1, value));
        }
        CParamParser line;
        ASSERT_EQ(line.ParseArguments(row.arguments, false), CParamParser::eOk);
        auto *document = dynamic_cast<CZentrelDoc *>(app.GetDocuments().front());
        ASSERT_NE(document, nullptr);
        document->SetModifiedFlag(false);
        const long steps = UndoCount(project);
        EXPECT_TRUE(CAppHostOperations::ApplyCommandLineToProject(&line, project));
        EXPECT_EQ(LaunchResult(project), row.after);
        EXPECT_EQ(UndoCount(project), steps) << "no step the user could undo";
        EXPECT_FALSE(document->IsModified()) << "the chart is not changed by the user";
    }
    CParamParser line;
    EXPECT_FALSE(CAppHostOperations::ApplyCommandLineToProject(&line, nullptr));
}

TEST_F(AppHostFaces, TheLastSystemErrorIsShownAsTheSystemWordsItWithAnInformationIcon)
{
    errno = ENOENT;
    CAppHostOperations::ShowLastSystemError();
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    const auto shown = prompter.Prompts().front();
    EXPECT_EQ(shown.text, QStringLiteral("No such file or directory"));
    EXPECT_TRUE(shown.caption.isEmpty());
    EXPECT_EQ(shown.buttons, zt::platform::MB_OK);
    EXPECT_EQ(shown.icon, zt::platform::MB_ICONINFORMATION);
    errno = 0;
    CAppHostOperations::ShowLastSystemError();
    EXPECT_EQ(prompter.Prompts().size(), 1u) << "no error, no message";
}

} // namespace kvx::test::AppHostFacesTest
