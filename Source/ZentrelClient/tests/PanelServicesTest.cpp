// The application's services to the panels and the start page, in the main program's process:
// the counted disabling of the main window (a chart being saved disables it and enables it
// again), the tree panel's face found through the service context and editing the chart of a
// document that is not the active one, and the sample data file of the start page opened
// through the desktop's launcher, never a program by its path.

#include "Common/TestSupport/QmFile.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/App/AppLinks.h"
#include "ZentrelClient/App/MainWindowEnabler.h"
#include "ZentrelClient/App/SampleDataFile.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "TessarinEdit/View/ZTView.h"
#include "Smorvale/Model/XChChart.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::PanelServicesTest {

/// A desktop that takes only the files whose suffix it has a program for, and notes each
/// address it was handed.
class CChoosyDesktop final : public ILinkLauncher
{
public:
    explicit CChoosyDesktop(QStringList takes)
        : m_takes(std::move(takes))
        , m_former(CAppLinks::SetLauncher(this))
    {}
    ~CChoosyDesktop() override { CAppLinks::SetLauncher(m_former); }
    bool openUrl(const QUrl &url) override
    {
        handed.push_back(url);
        return m_takes.contains(QFileInfo(url.toLocalFile()).suffix());
    }
    QList<QUrl> handed;

private:
    QStringList m_takes;
    ILinkLauncher *m_former;
};

TEST(PanelServices, NestedDisablesEnableTheWindowOnlyAtTheOutermostEnable)
{
    struct Row
    {
        const char *why;
        std::vector<bool> calls; ///< false disables, true enables
        bool enabled;
        int count;
        int periods; ///< how many times the window went disabled
    };
    const Row rows[] = {
        {"one disable", {false}, false, 1, 1},
        {"a pair", {false, true}, true, 0, 1},
        {"two disables and one enable", {false, false, true}, false, 1, 1},
        {"two pairs nested", {false, false, true, true}, true, 0, 1},
        {"two pairs one after the other", {false, true, false, true}, true, 0, 2},
        {"an enable without a disable is ignored", {true, false}, false, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        QWidget window;
        CMainWindowEnabler enabler;
        for (bool enable : row.calls)
            enabler.Enable(enable, &window);
        EXPECT_EQ(window.isEnabled(), row.enabled);
        EXPECT_EQ(enabler.Count(), row.count);
        EXPECT_EQ(enabler.Periods(), row.periods);
    }
    // Without a window only the count changes, and a window given later follows it.
    CMainWindowEnabler enabler;
    enabler.Enable(false, nullptr);
    QWidget window;
    enabler.Enable(false, &window);
    EXPECT_TRUE(window.isEnabled()) << "only the first disable disables";
    enabler.Enable(true, &window);
    enabler.Enable(true, &window);
    EXPECT_EQ(enabler.Count(), 0);
}

TEST(PanelServices, TheSampleDataOpensThroughTheDesktopSheetThenCsvThenText)
{
    struct Row
    {
        const char *why;
        bool sheet, csv;       ///< which files the folder has
        QStringList takes;     ///< what the desktop has programs for
        CSampleDataFile::EOpened opened;
        QStringList handed;    ///< the suffixes of the files handed to the desktop, in order
        int messages;
    };
    const Row rows[] = {
        {"a spreadsheet program", true, true, {"xls", "csv"}, CSampleDataFile::eSheet, {"xls"}, 0},
        {"no spreadsheet program", true, true, {"csv"}, CSampleDataFile::eCsv, {"xls", "csv"}, 0},
        {"only a text editor", true, true, {"txt"}, CSampleDataFile::eText,
         {"xls", "csv", "txt"}, 0},
        {"only the CSV file", false, true, {"xls", "csv"}, CSampleDataFile::eCsv, {"csv"}, 0},
        {"no program at all: the user is told", true, true, {}, CSampleDataFile::eNotOpened,
         {"xls", "csv", "txt"}, 1},
        {"no sample file: the user is told", false, false, {"xls", "csv"},
         CSampleDataFile::eMissing, {}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (row.sheet)
            zt::test::writeFile(CSampleDataFile::SheetPath(folder.path()), "sheet");
        if (row.csv)
            zt::test::writeFile(CSampleDataFile::CsvPath(folder.path()), "Name,Title\nAda,CEO\n");
        zt::test::RecordingPrompter prompter;
        CChoosyDesktop desktop(row.takes);
        EXPECT_EQ(CSampleDataFile::Open(folder.path(), nullptr), row.opened);
        QStringList handed;
        for (const QUrl &url : desktop.handed) {
            EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
            handed.push_back(QFileInfo(url.toLocalFile()).suffix());
        }
        EXPECT_EQ(handed, row.handed);
        EXPECT_EQ(int(prompter.Prompts().size()), row.messages);
        if (row.opened == CSampleDataFile::eText) {
            QFile text(desktop.handed.back().toLocalFile());
            ASSERT_TRUE(text.open(QIODevice::ReadOnly));
            EXPECT_EQ(text.readAll(), QByteArray("Name,Title\nAda,CEO\n"));
        }
    }
}

/// The main program's application object, started as the program starts it (on a new chart),
/// with a run-time folder of its own.
class PanelServicesApp : public ::testing::Test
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
    static long UndoCount(CZentrelDoc &document)
    {
        XPtr<XIterator> steps;
        auto *project = dynamic_cast<XChProject *>(document.GetProject());
        return project && project->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }

    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime;
    QByteArray formerRuntime;
    CZentrelApp app;
};

TEST_F(PanelServicesApp, TheMainWindowFollowsTheCountAndASaveLeavesItEnabled)
{
    QMainWindow *window = app.GetMainWnd();
    app.EnableMainWindow(false);
    app.EnableMainWindow(false);
    app.EnableMainWindow(true);
    EXPECT_FALSE(window->isEnabled()) << "two disables and one enable";
    app.EnableMainWindow(true);
    EXPECT_TRUE(window->isEnabled());

    // Writing a chart disables the window while it writes and enables it again.
    auto *document = dynamic_cast<CZentrelDoc *>(app.GetDocuments().front());
    ASSERT_NE(document, nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.ztx"));
    const int periods = app.MainWindowDisablePeriods();
    ASSERT_TRUE(document->DoSave(reinterpret_cast<const wchar_t *>(path.toStdWString().c_str())));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(app.MainWindowDisableCount(), 0);
    EXPECT_EQ(app.MainWindowDisablePeriods(), periods + 1) << "disabled while it wrote";
}

TEST_F(PanelServicesApp, TheTreeFaceIsFoundInTheServicesAndEditsTheDocumentOfItsPositions)
{
    auto *tree = app.Services().Find<ITreePanelEdit>();
    ASSERT_NE(tree, nullptr);
    // A copy of a shipped sample chart, with boxes, opened as the user opens a chart (the
    // shipped file itself may be open in another test program, which locks it).
    const QDir shipped(zt::platform::dataFolder() + QStringLiteral("samples"));
    const QStringList files = shipped.entryList({QStringLiteral("*.ztx")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir copies;
    ASSERT_TRUE(copies.isValid());
    const QString copy = copies.filePath(files.front());
    ASSERT_TRUE(QFile::copy(shipped.filePath(files.front()), copy));
    auto *first = dynamic_cast<CZentrelDoc *>(app.OpenDocumentFile(copy));
    ASSERT_NE(first, nullptr);
    CZTView *view = app.GetActiveZTView();
    ASSERT_TRUE(view && view->GetXSubChart());
    XPtr<XChPosition> top;
    ASSERT_TRUE(view->GetXSubChart()->GetTopPosition(&top) && top);
    // The new chart's first box: the first of kind 2 to 4 below its top.
    XChPosition *box = nullptr;
    std::vector<XPtr<XChPosition>> walk = {top};
    while (!box && !walk.empty()) {
        XPtr<XChPosition> each = walk.front();
        walk.erase(walk.begin());
        if (each->IsKindFrom2To4())
            box = each.Get();
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(each.Get()))
            walk.push_back(child);
    }
    ASSERT_NE(box, nullptr) << "top kind " << top->GetKind();
    std::vector<XPtr<XChPosition>> made(2);
    for (XPtr<XChPosition> &each : made)
        ASSERT_TRUE(first->GetModel().InsertPosition(CZTModel::ikSubordinate, box, &each, 0,
                                                     false) &&
                    each);

    // Another chart becomes the active one; the edit goes to the first chart's history.
    CZentrelDoc *second = app.OnFileNew();
    ASSERT_TRUE(second && second != first);
    ASSERT_NE(app.GetActiveZTView(), view);
    const long firstSteps = UndoCount(*first);
    const long secondSteps = UndoCount(*second);
    ASSERT_TRUE(tree->DeletePositions({made[0].Get(), made[1].Get()}));
    EXPECT_TRUE(dynamic_cast<XObject *>(made[0].Get())->IsDeleted());
    EXPECT_EQ(UndoCount(*first), firstSteps + 1);
    EXPECT_EQ(UndoCount(*second), secondSteps);
    ASSERT_TRUE(first->GetModel().Undo());
    EXPECT_FALSE(dynamic_cast<XObject *>(made[1].Get())->IsDeleted());
}

TEST_F(PanelServicesApp, OnlyTheChartsOwnFormatIsTakenAsBoxesOfAChart)
{
    auto *tree = app.Services().Find<ITreePanelEdit>();
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(CZentrelDocBase::m_cfChart.isEmpty()) << "the program registers the format";
    struct Row
    {
        const char *why;
        QString format; ///< empty: no data at all
        bool taken;
    };
    const Row rows[] = {
        {"no data", QString(), false},
        {"text of another program", QStringLiteral("text/plain"), false},
        {"the staging area's entries", CStagingAreaFormat::MimeType(), false},
        {"the chart's format", CZentrelDocBase::m_cfChart, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        QMimeData data;
        if (!row.format.isEmpty())
            data.setData(row.format, QByteArray("bytes"));
        EXPECT_EQ(tree->CanAcceptChartSelection(row.format.isEmpty() ? nullptr : &data),
                  row.taken);
    }
}

TEST_F(PanelServicesApp, TheViewTemplatesFolderIsNamedInTheUserInterfacesLanguage)
{
    const QString library = QString::fromLatin1(kClientStringTable);
    QTemporaryDir translations;
    ASSERT_TRUE(translations.isValid());
    ASSERT_TRUE(zt::test::writeFile(
        translations.filePath(library + QStringLiteral("_de.qm")),
        zt::test::makeQm({{QByteArray(kClientStringTable), "View", QStringLiteral("Ansicht")}})));
    struct Row
    {
        const char *why;
        const char *language;
        int kind;
        QString folder;
    };
    const Row rows[] = {
        {"English: the view templates", "en", 3, QStringLiteral("/View/")},
        {"German: the view templates", "de", 3, QStringLiteral("/Ansicht/")},
        {"German: the box templates keep their name", "de", 1, QStringLiteral("/Box/")},
        {"German: the branch templates keep theirs", "de", 2, QStringLiteral("/Branch/")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(zt::platform::loadTranslations(library, QString::fromLatin1(row.language),
                                                   translations.path()));
        QString folder;
        app.GetUserTemplatesPath(row.kind, folder, false);
        EXPECT_TRUE(folder.endsWith(row.folder)) << folder.toStdString();
    }
    zt::platform::unloadTranslations(library);
}

} // namespace kvx::test::PanelServicesTest
