// The welcome page's sample list in the main program's process: the sample charts page built
// from the installed template names every chart the build shipped in share/zentrel/samples,
// and a click on one has the application open that chart file as a document of its own (a
// second click brings the open one back, it opens no other). Other test programs may have a
// shipped sample open at the same time (an open chart is locked to its program): the user's
// answer to "open it read-only?" is then Yes, and the click still opens the chart.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Paths/AppPaths.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "ZentrelClient/App/WindowReport.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kvx::test::WelcomeSamplesTest {

/// The links the page shows, in order, each once.
QStringList shownLinks(const CWelcomeHtmlView &view)
{
    QStringList links;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !links.contains(href))
                links.push_back(href);
        }
    return links;
}

/// The documents of the application by their paths.
std::map<QString, int> openPaths(CZentrelApp &app)
{
    std::map<QString, int> paths;
    for (IShellDocument *each : app.GetDocuments())
        if (auto *document = dynamic_cast<CZentrelDoc *>(each))
            ++paths[QFileInfo(document->GetPathName()).canonicalFilePath()];
    return paths;
}

/// The main program's application object, started as the program starts it (no chart named:
/// it starts on a new chart), with a run-time folder of its own so that it never hands its
/// start to another running instance.
class WelcomeSamples : public ::testing::Test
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

    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime;
    QByteArray formerRuntime;
    CZentrelApp app;
};

TEST_F(WelcomeSamples, TheSampleListNamesTheShippedChartsAndAClickOpensEach)
{
    const QDir shipped(zt::platform::dataFolder() + QStringLiteral("samples"));
    const QStringList files = shipped.entryList({QStringLiteral("*.ztx")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3) << shipped.path().toStdString();

    CWelcomeHtmlView view;
    view.SetTemplateName(QStringLiteral("WelcomeExamples.html"));
    view.SetCommandSink(&app.WelcomeCommands());
    ASSERT_TRUE(view.Rebuild()) << "the installed template";
    std::map<QString, QString> linkOfFile;
    for (const QString &link : shownLinks(view))
        if (link.startsWith(QLatin1String("app:open:")))
            linkOfFile[QFileInfo(link.mid(9)).canonicalFilePath()] = link;
    ASSERT_EQ(linkOfFile.size(), std::size_t(files.size()));
    const QString shownText = view.toPlainText();
    for (const QString &name : files) {
        const QString path = QFileInfo(shipped.filePath(name)).canonicalFilePath();
        EXPECT_EQ(linkOfFile.count(path), 1u) << name.toStdString();
        EXPECT_TRUE(shownText.contains(QFileInfo(name).completeBaseName()))
            << "named by its title: " << name.toStdString();
    }

    ASSERT_EQ(app.GetDocuments().size(), 1u) << "the start's new chart";
    prompter.Script({zt::platform::IDYES, zt::platform::IDYES, zt::platform::IDYES});
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QFileInfo(shipped.filePath(name)).canonicalFilePath();
        const std::size_t before = app.GetDocuments().size();
        emit view.anchorClicked(QUrl(linkOfFile[path]));
        EXPECT_EQ(app.GetDocuments().size(), before + 1);
        EXPECT_EQ(openPaths(app)[path], 1) << "opened as a document of its own";
        emit view.anchorClicked(QUrl(linkOfFile[path]));
        EXPECT_EQ(app.GetDocuments().size(), before + 1) << "a second click opens no other";
    }
    // The only question a click may meet is the one about a chart another program has open.
    for (const auto &prompt : prompter.Prompts())
        EXPECT_TRUE(prompt.text.contains(QStringLiteral("is in use"))) << prompt.text.toStdString();
    // What the window shows of the last one opened, read as the program's window report says.
    const QString report = CWindowReport::Describe(app);
    EXPECT_TRUE(report.contains(QStringLiteral("documents 4"))) << report.toStdString();
}

} // namespace kvx::test::WelcomeSamplesTest
