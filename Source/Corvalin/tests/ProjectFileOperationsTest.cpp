// The project's own load and save operations, through its interface: paths that name no file
// or a file that cannot be opened, real files written by the engine's viewer and chart-file
// writers and read back, the version a save records (only a save that succeeded), the
// saved-file information the host names, the download settings and the recording state.

#include "BytesSource.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/IProjectFileEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "ImageHelper/ZtImgMgr.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

namespace kvx::test::ProjectFileOperationsTest {

using object_stream::KeepingSink;

QString firstVersionText(CProject &project)
{
    QString text;
    project.GetVersion()->GetVersionText1(text);
    return text;
}

QByteArray contentOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class ProjectFileOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.app.backing = &backing;
        project = object_stream::NamedOrganisation(host, 30);
        ASSERT_TRUE(project);
    }
    void TearDown() override
    {
        for (CProject *each : {project.Get(), fresh.Get()}) {
            if (each)
                each->ClearHistory(true, true);
        }
    }
    std::wstring path(const char *name) const
    {
        return dir.filePath(QString::fromLatin1(name)).toStdWString();
    }
    /// A new empty project of the same host, kept in `fresh`.
    CProject &newProject()
    {
        fresh = object_stream::NewProject(host, false);
        EXPECT_TRUE(fresh);
        return *fresh;
    }

    BackingDouble backing;
    object_stream::Host host;
    QTemporaryDir dir;
    XPtr<CProject> project;
    XPtr<CProject> fresh;
};

TEST_F(ProjectFileOperations, APathThatNamesNoReadableFileChangesNothing)
{
    project->GetVersion()->SetVersionText1(QStringLiteral("/kept/before.qyv"));
    const COrgCensus before = COrgCensus::Take(*project);
    const std::wstring missing = path("none.qyv");
    struct Case
    {
        const char *name;
        const wchar_t *path;
        int result;
        std::uint32_t lastError; ///< 0: not checked
    };
    const Case cases[] = {
        {"a null path", nullptr, prNoFileName, 0},
        {"an empty path", L"", prNoFileName, 0},
        {"a missing file", missing.c_str(), prFileUnreadable, btNotUsed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetLastSystemError(0);
        XProject &asProject = *project;
        EXPECT_EQ(asProject.OpenFile(c.path, 0), c.result);
        if (c.lastError) {
            EXPECT_EQ(GetLastSystemError(), c.lastError) << "the source's error word: it never opened";
        }
        EXPECT_EQ(COrgCensus::Take(*project), before);
        EXPECT_EQ(firstVersionText(*project), QStringLiteral("/kept/before.qyv"));
        XVariant text;
        text.SetText(QStringLiteral("an edit after the failed open"));
        EXPECT_TRUE(project->Parameters().SetParamValue(3200, 0, text)) << "no failure pending";
    }
    XProject &asProject = *project;
    EXPECT_EQ(asProject.SaveToFile(nullptr, 0), prNoFileName);
    EXPECT_EQ(asProject.SaveToFile(L"", 0), prNoFileName);
}

TEST_F(ProjectFileOperations, AViewerFileSavedAndOpenedByTheProjectKeepsTheOrganisation)
{
    const COrgCensus written = COrgCensus::Take(*project);
    const std::wstring target = path("chart.qyv");
    XProject &source = *project;
    ASSERT_EQ(source.SaveToFile(target.c_str(), 0), prOk);
    EXPECT_FALSE(contentOf(QString::fromStdWString(target)).isEmpty());
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "a file save empties the history";
    EXPECT_TRUE(firstVersionText(*project).isEmpty()) << "the caller records a new path";

    CProject &opened = newProject();
    const int result = static_cast<XProject &>(opened).OpenFile(target.c_str(), 0);
    EXPECT_TRUE(IsResultSuccess(result)) << result;
    EXPECT_EQ(COrgCensus::Take(opened), written);
    EXPECT_EQ(firstVersionText(opened), QString::fromStdWString(target));

    // Into a byte sink and back from a byte source, by extension and by probing.
    KeepingSink sink;
    ASSERT_EQ(source.SaveTo(&sink, 31, 0, nullptr), prOk);
    ASSERT_FALSE(sink.bytes.isEmpty());
    struct Case
    {
        int fileType;
        const wchar_t *extension;
    };
    for (const Case &c : {Case{0, L".qyv"}, Case{-1, nullptr}, Case{-1, L""}}) {
        SCOPED_TRACE(c.fileType);
        CProject &read = newProject();
        BytesSource bytes(sink.bytes);
        const int answer = static_cast<XProject &>(read).ReadFrom(&bytes, c.fileType, c.extension);
        EXPECT_TRUE(IsResultSuccess(answer)) << answer;
        EXPECT_EQ(COrgCensus::Take(read), written);
        EXPECT_TRUE(firstVersionText(read).isEmpty()) << "a byte source names no path";
    }
}

TEST_F(ProjectFileOperations, AFileNoReaderTakesIsRefusedAndNamesNoPath)
{
    const QString target = QString::fromStdWString(path("broken.qyv"));
    {
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a chart of any kind, only some words");
    }
    CProject &opened = newProject();
    opened.GetVersion()->SetVersionText1(QStringLiteral("/kept/before.qyv"));
    const int result = static_cast<XProject &>(opened).OpenFile(target.toStdWString().c_str(), 0);
    EXPECT_FALSE(IsResultSuccess(result)) << result;
    EXPECT_EQ(firstVersionText(opened), QStringLiteral("/kept/before.qyv"));
}

TEST_F(ProjectFileOperations, OnlyASaveThatSucceededRecordsTheWritersVersion)
{
    const std::wstring chart = path("chart.ztx");
    const std::wstring unwritable = path("no/such/folder/chart.ztx");
    struct Step
    {
        const char *name;
        const std::wstring *target;
        int fileType;
        const char *password; ///< null: none
        bool succeeds;
        std::int32_t recorded;
        const char16_t *product;
    };
    const Step steps[] = {
        {"the current chart file", &chart, 29, nullptr, true, 0xB00F2, u"Zentrel 11.0"},
        {"an older one", &chart, 25, nullptr, true, 0xA00F2, u"Zentrel 10.0"},
        {"an older one the file system refuses", &unwritable, 21, nullptr, false, 0xA00F2,
         u"Zentrel 10.0"},
        {"an older one whose save errors are refused", &chart, 17, "ann\rs3cret", false,
         0xA00F2, u"Zentrel 10.0"},
        {"an older one by the extension (25)", &chart, 0, nullptr, true, 0xA00F2,
         u"Zentrel 10.0"},
        {"the current one again", &chart, 29, nullptr, true, 0xB00F2, u"Zentrel 11.0"},
    };
    EXPECT_EQ(project->VersionInfo().WrittenVersion(), 0xB00F2) << "a new project";
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.password) {
            XVariant stored;
            nsAW::PreparePwd(QString::fromLatin1(step.password), stored);
            project->Parameters().SetParamValue(1180, 0, stored);
        } else {
            project->Parameters().RemoveParam(1180, 0);
        }
        const QByteArray before = contentOf(QString::fromStdWString(chart));

        const int result = static_cast<XProject &>(*project).SaveToFile(step.target->c_str(),
                                                                         step.fileType);
        EXPECT_EQ(result == prOk, step.succeeds) << result;
        if (!step.succeeds) {
            EXPECT_EQ(contentOf(QString::fromStdWString(chart)), before) << "the file stays";
        } else {
            EXPECT_FALSE(contentOf(QString::fromStdWString(chart)).isEmpty());
        }
        EXPECT_EQ(project->VersionInfo().WrittenVersion(), step.recorded);
        EXPECT_EQ(project->VersionInfo().ProductName(), QString::fromUtf16(step.product));
        CProjectFileInfo info;
        project->FileInfo().GetFileInfo(info, 0);
        EXPECT_EQ(info.productName, QString::fromUtf16(step.product));
    }
}

TEST_F(ProjectFileOperations, ClearingTheSavedFileInfoRemovesWhatTheHostNames)
{
    CProjectParameters &parameters = project->Parameters();
    XVariant text;
    text.SetText(QStringLiteral("kept about the file"));
    for (int id : {3100, 3101, 3102})
        ASSERT_TRUE(parameters.SetParamValue(id, 0, text));
    backing.paramLists = {{1, {3100, 0}}, {1, {3101, 0}}, {2, {3102, 0}}, {1, {3999, 0}}};
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
    ASSERT_FALSE(project->FileInfo().PreviewPicture().IsEmpty());
    const int previews = static_cast<int>(backing.previews.size());

    static_cast<XProject &>(*project).ClearSavedFileInfo();
    XVariant value;
    EXPECT_FALSE(parameters.GetParamValue(3100, 0, value));
    EXPECT_FALSE(parameters.GetParamValue(3101, 0, value));
    EXPECT_TRUE(parameters.GetParamValue(3102, 0, value)) << "a parameter of another list";
    EXPECT_TRUE(project->FileInfo().PreviewPicture().IsEmpty());
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
    EXPECT_EQ(static_cast<int>(backing.previews.size()), previews + 1) << "drawn anew";

    // A host that names nothing removes nothing.
    backing.paramLists.clear();
    static_cast<XProject &>(*project).ClearSavedFileInfo();
    EXPECT_TRUE(parameters.GetParamValue(3102, 0, value));
}

TEST_F(ProjectFileOperations, DownloadSettingsReachTheImageManager)
{
    zt::IZtImgMgr *manager = project->GetImageMgr();
    ASSERT_TRUE(manager);
    const int ticksBefore = manager->getWaitTicks();
    XProject &asProject = *project;
    asProject.ApplyDownloadSettings();
    EXPECT_EQ(manager->getWaitTicks(), ticksBefore) << "no setting kept";

    XVariant ticks;
    ticks.SetInt(ticksBefore + 250);
    ASSERT_TRUE(project->Parameters().SetParamValue(1266, -1, ticks));
    asProject.ApplyDownloadSettings();
    EXPECT_EQ(manager->getWaitTicks(), ticksBefore + 250);
}

TEST_F(ProjectFileOperations, DownloadSettingsComeBackThroughEveryFileKind)
{
    XVariant ticks;
    ticks.SetInt(1234);
    XVariant cookies;
    cookies.SetText(QStringLiteral("session=42"));
    ASSERT_TRUE(project->Parameters().SetParamValue(1266, -1, ticks));
    ASSERT_TRUE(project->Parameters().SetParamValue(1267, -1, cookies));
    for (const char *name : {"settings.qyv", "settings.ztx"}) {
        SCOPED_TRACE(name);
        const std::wstring target = path(name);
        ASSERT_EQ(static_cast<XProject &>(*project).SaveToFile(target.c_str(), 0), prOk);
        CProject &opened = newProject();
        ASSERT_TRUE(IsResultSuccess(static_cast<XProject &>(opened).OpenFile(target.c_str(), 0)));
        XVariant value;
        ASSERT_TRUE(opened.Parameters().GetParamValue(1266, -1, value));
        EXPECT_EQ(value.GetKind(), xvInt);
        EXPECT_EQ(value.GetInt(), 1234);
        ASSERT_TRUE(opened.Parameters().GetParamValue(1267, -1, value));
        EXPECT_EQ(value.GetText(), QStringLiteral("session=42"));
        zt::IZtImgMgr *manager = opened.GetImageMgr();
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->getWaitTicks(), 1234) << "applied when the file was read";
    }
    // A copy of the project is the same file: its settings are applied as after a read.
    XProject *made = nullptr;
    ASSERT_EQ(XCopyProject(&made, static_cast<XChProject *>(project.Get())), prOk);
    fresh.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(fresh);
    zt::IZtImgMgr *copied = fresh->GetImageMgr();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->getWaitTicks(), 1234);
}

TEST_F(ProjectFileOperations, AFileTellsItsLastAuthorWithoutBeingOpened)
{
    project->OpenStep(0, 0, true);
    project->GetVersion()->AddAuthor(QStringLiteral("Ann Example"),
                                     QStringLiteral("ann@example.org"));
    project->CloseStep(0, false);
    XPtr<XIterator> authors;
    project->GetVersion()->GetAuthors(&authors);
    const std::vector<XPtr<XObj>> list = IteratedObjects(authors.Get());
    ASSERT_FALSE(list.empty());
    auto *last = dynamic_cast<XAuthor *>(list.back().Get());
    ASSERT_TRUE(last);
    // The keys name the hierarchy the project works in: none is chosen here.
    const std::int64_t key = XObject::noKey;

    CProjectFileInfo own;
    project->FileInfo().GetFileInfo(own, CProjectFileInfo::frSavedValue);
    EXPECT_EQ(own.savedValue, key);
    EXPECT_EQ(own.author.name, QStringLiteral("Ann Example"));
    EXPECT_EQ(own.author.email, QStringLiteral("ann@example.org"));
    EXPECT_EQ(own.author.date1, last->GetDate());

    struct Case
    {
        const char *name;
        bool keepsTexts; ///< a viewer file keeps only the record's first 24 bytes
    };
    for (const Case &c : {Case{"author.ztx", true}, Case{"author.qyv", false}}) {
        SCOPED_TRACE(c.name);
        const std::wstring target = path(c.name);
        ASSERT_EQ(static_cast<XProject &>(*project).SaveToFile(target.c_str(), 0), prOk);
        CProjectFileInfo info;
        ASSERT_EQ(XGetProjectFileInfo(&info, target.c_str(), CProjectFileInfo::frSavedValue), 0);
        EXPECT_EQ(info.savedValue, key);
        EXPECT_EQ(info.author.value1, -1);
        EXPECT_EQ(info.author.value2, -1);
        EXPECT_EQ(info.author.date1, last->GetDate());
        EXPECT_EQ(info.author.name, c.keepsTexts ? own.author.name : QString());
        EXPECT_EQ(info.author.email, c.keepsTexts ? own.author.email : QString());

        // Not asked for: the record stays as the caller had it.
        CProjectFileInfo without;
        ASSERT_EQ(XGetProjectFileInfo(&without, target.c_str(), 0), 0);
        EXPECT_EQ(without.author, CAuthorRecord());
        EXPECT_EQ(without.savedValue, -1);
    }
}

TEST_F(ProjectFileOperations, AChartFileShowsItsPreviewWithoutBeingOpened)
{
    backing.previewType = 7; // the host's metafile picture
    backing.drawing = QByteArrayLiteral("a preview picture drawn by the host");
    backing.answeredWidth = 120;
    backing.answeredHeight = 90;
    const std::wstring chart = path("preview.ztx");
    const std::wstring viewer = path("preview.qyv");
    ASSERT_EQ(static_cast<XProject &>(*project).SaveToFile(chart.c_str(), 0), prOk);
    ASSERT_EQ(static_cast<XProject &>(*project).SaveToFile(viewer.c_str(), 0), prOk);

    CProjectFileInfo info;
    ASSERT_EQ(XGetProjectFileInfo(&info, chart.c_str(), CProjectFileInfo::frPreview), 0);
    auto *image = dynamic_cast<CPreviewImage *>(info.preview.picture.Get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Type(), 7);
    EXPECT_EQ(image->Data(), backing.drawing);
    EXPECT_EQ(info.preview.width, 120);
    EXPECT_EQ(info.preview.height, 90);

    // Not asked for, or a viewer file (which keeps none): no preview.
    CProjectFileInfo without;
    ASSERT_EQ(XGetProjectFileInfo(&without, chart.c_str(), CProjectFileInfo::frCount), 0);
    EXPECT_TRUE(without.preview.IsEmpty());
    CProjectFileInfo ofViewer;
    ASSERT_EQ(XGetProjectFileInfo(&ofViewer, viewer.c_str(), CProjectFileInfo::frPreview), 0);
    EXPECT_TRUE(ofViewer.preview.IsEmpty());
    EXPECT_EQ(ofViewer.version, 31);
}

TEST_F(ProjectFileOperations, WithoutASourceOrTheEntriesNothingIsRead)
{
    const COrgCensus before = COrgCensus::Take(*project);
    XProject &asProject = *project;
    EXPECT_EQ(asProject.ReadFrom(nullptr, 0, L".qyv"), prWrongArgument);
    EXPECT_EQ(COrgCensus::Take(*project), before);

    // A library whose boundary did not install the entries answers a failure for each.
    IProjectFileEntries *installed = InstallProjectFileEntries(nullptr);
    ASSERT_TRUE(installed);
    const std::wstring target = path("chart.qyv");
    BytesSource bytes(QByteArrayLiteral("any bytes"));
    KeepingSink sink;
    EXPECT_EQ(asProject.OpenFile(target.c_str(), 0), prFailed);
    EXPECT_EQ(asProject.ReadFrom(&bytes, 0, L".qyv"), prFailed);
    EXPECT_EQ(asProject.SaveTo(&sink, 31, 0, nullptr), prFailed);
    EXPECT_EQ(asProject.SaveToFile(target.c_str(), 0), prFailed);
    EXPECT_EQ(InstallProjectFileEntries(installed), nullptr);
    EXPECT_EQ(COrgCensus::Take(*project), before);
    EXPECT_TRUE(sink.bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(target)));
}

TEST_F(ProjectFileOperations, RecordingIsOnOutsideAStepAndFollowsTheOpenStep)
{
    XProject &asProject = *project;
    EXPECT_TRUE(asProject.IsRecording());
    project->OpenStep(0, 0, true);
    EXPECT_TRUE(asProject.IsRecording());
    project->Steps().StopRecording();
    EXPECT_FALSE(asProject.IsRecording());
    project->CloseStep(0, false);
    EXPECT_TRUE(asProject.IsRecording());
}

} // namespace kvx::test::ProjectFileOperationsTest
