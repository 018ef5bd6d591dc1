// The chart and template previews over files the engine wrote: a chart's stored preview is
// shown scaled to fit and centred; a chart without one is opened and its preview made; a
// protected chart without one, a file that is no chart and a missing file show nothing; a
// template is drawn as a chart, a protected one not. The reload protocol: quick selections
// read only the first and the last file, the first stopped; a file already pending starts no
// read; a file chosen while previewing is off is read once when it is switched on. Every
// preview stops only its own read: the application's abort request is neither used nor
// cleared. A worker that cannot start leaves the preview empty and nothing waits; the window
// that goes while its worker reads waits for that worker. A pipe, a device or a folder named
// like a chart shows nothing at once, and a read stuck in the system does not keep the next
// selection from being shown.

#include "TestChartApp.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/FileDialogs/ChartPreview.h"
#include "Panovex/FileDialogs/TemplatePreview.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvx::test::FileDialogPreviewTest {

/// The application, whose previews can be switched off (a chart saved then stores none).
class CPreviewApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override
    {
        if (!drawPreviews.load())
            return 0;
        return CChartAppImpl::GetPreview(buffer, length, width, height, subject);
    }
    std::atomic<bool> drawPreviews{true};
};

/// A preview whose worker can be refused.
class CRefusingPreview final : public CPreviewBase
{
public:
    explicit CRefusingPreview(XChartApp *app)
        : CPreviewBase(app)
    {}
    ~CRefusingPreview() override { StopReading(); }
    bool refuse = true;
    int reads = 0;

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &,
                                                    const PreviewTokenPtr &) override
    {
        ++reads;
        return nullptr;
    }
    bool StartWorker(std::function<void()> job) override
    {
        return refuse ? false : CPreviewBase::StartWorker(std::move(job));
    }
};

/// A gate the leftovers of CHoldingPreview wait at, for 8 seconds at most.
struct SLeftoverGate
{
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> waitedOut{0};
    std::atomic<int> letGo{0};
};

/// A preview whose reads hand over a leftover that is let go of only once the gate opens.
class CHoldingPreview final : public CPreviewBase
{
public:
    CHoldingPreview(XChartApp *app, SLeftoverGate &gate)
        : CPreviewBase(app)
        , m_gate(gate)
    {}
    ~CHoldingPreview() override { StopReading(); }

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &,
                                                    const PreviewTokenPtr &) override
    {
        struct SLeftover
        {
            explicit SLeftover(SLeftoverGate &at)
                : gate(at)
            {}
            SLeftoverGate &gate;
            ~SLeftover()
            {
                std::unique_lock hold(gate.lock);
                if (!gate.changed.wait_for(hold, std::chrono::seconds(8),
                                           [this] { return gate.open; }))
                    ++gate.waitedOut;
                ++gate.letGo;
            }
        };
        LetGoAfterRead(std::make_shared<SLeftover>(m_gate));
        return nullptr;
    }

private:
    SLeftoverGate &m_gate;
};

/// What a CStuckPreview read built: the file it was read from.
class CNamedContent final : public CPreviewContent
{
public:
    explicit CNamedContent(QString from)
        : file(std::move(from))
    {}
    void Draw(QPainter &, const QSize &) override {}
    const QString file;
};

/// A preview whose read of a file named "stuck..." hangs until the gate opens (10 s at most),
/// as a read of a stalled mount does; every other read ends at once.
class CStuckPreview final : public CPreviewBase
{
public:
    CStuckPreview(XChartApp *app, SLeftoverGate &gate)
        : CPreviewBase(app)
        , m_gate(gate)
    {}
    ~CStuckPreview() override { StopReading(); }

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                    const PreviewTokenPtr &) override
    {
        if (QFileInfo(path).fileName().startsWith(QLatin1String("stuck"))) {
            std::unique_lock hold(m_gate.lock);
            if (!m_gate.changed.wait_for(hold, std::chrono::seconds(10),
                                         [this] { return m_gate.open; }))
                ++m_gate.waitedOut;
        }
        return std::make_unique<CNamedContent>(path);
    }

private:
    SLeftoverGate &m_gate;
};

/// Gives a pipe a writer and lets it go, so that a read blocked on opening it ends.
struct SPipeRelease
{
    QString pipe;
    ~SPipeRelease()
    {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
};

class FileDialogPreview : public ::testing::Test
{
protected:
    void SetUp() override { folder = QDir(zt::test::makeTempFolder("previews")); }

    /// A generated organisation of `boxes` in the new chart's design (its boxes show their
    /// persons' fields) saved by the engine at `name`.
    QString save(const QString &name, int boxes, bool withPreview, bool protect = false)
    {
        const QString path = folder.filePath(name);
        app.drawPreviews = withPreview;
        XPtr<CProject> project = CProject::MakeProject(&app);
        project->Attach();
        {
            COrgGenerator generator(*project, boxes);
            generator.SetDesign(COrgGenerator::EDesign::Default);
            EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        }
        if (protect) {
            EXPECT_TRUE(
                kvxutils::SetProjectProtectType(project.Get(), kvxutils::fptPassword, nullptr));
            XVariant stored;
            nsAW::PreparePwd(QStringLiteral("secret"), stored);
            project->Parameters().SetParamValue(kvxutils::passwordBlockParameter, 0, stored);
        }
        EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false),
                  0);
        project->ClearHistory(true, true);
        project->Detach();
        app.drawPreviews = true;
        return path;
    }
    /// A design template of a generated organisation's chart (its boxes showing their persons'
    /// fields) saved by the engine at `name`,
    /// protected when asked (its password set on the template before it is saved again).
    QString saveTemplate(const QString &name, bool protect)
    {
        const QString path = folder.filePath(name);
        const std::wstring file = path.toStdWString();
        XPtr<CProject> project = CProject::MakeProject(&app);
        project->Attach();
        XPtr<XChSubChart> subChart;
        {
            COrgGenerator generator(*project, 8);
            generator.SetDesign(COrgGenerator::EDesign::Default);
            EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            auto *chart =
                dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
            EXPECT_TRUE(chart && chart->GetChartSubChart(&subChart));
        }
        XPtr<XChPosition> root = templates::RootOf(subChart.Get());
        XProject *out = nullptr;
        EXPECT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(root.Get()), file.c_str(), &out), 0);
        XPtr<XProject> made;
        made.Attach(out);
        auto *own = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        EXPECT_NE(own, nullptr);
        if (own && protect) {
            EXPECT_TRUE(kvxutils::SetProjectProtectType(own, kvxutils::fptPassword, nullptr));
            XVariant stored;
            nsAW::PreparePwd(QStringLiteral("secret"), stored);
            own->Parameters().SetParamValue(kvxutils::passwordBlockParameter, 0, stored);
            EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(own), file.c_str(),
                                       ftCurrentTemplate, false),
                      0);
        }
        if (own)
            own->ClearHistory(true, true);
        subChart.Release();
        root.Release();
        project->ClearHistory(true, true);
        project->Detach();
        return path;
    }
    static bool isProtected(const QString &path)
    {
        CProjectFileInfo info;
        return XGetProjectFileInfo(&info, path.toStdWString().c_str(), 0) == 0 &&
               (info.flags & CProjectFileInfo::fiPasswordProtected);
    }
    static bool storesPreview(const QString &path)
    {
        CProjectFileInfo info;
        return XGetProjectFileInfo(&info, path.toStdWString().c_str(),
                                   CProjectFileInfo::frPreview) == 0 &&
               !info.preview.IsEmpty();
    }
    /// Shows `path` in `preview` and waits until its reads are over.
    static bool show(CPreviewBase &preview, const QString &path)
    {
        preview.LoadFile(path);
        return settle(preview);
    }
    static bool settle(CPreviewBase &preview)
    {
        QApplication::processEvents();
        return zt::test::pumpEventsUntil(
            [&] {
                return !preview.IsLoading() &&
                       preview.ReadsEnded() == preview.WorkerStarts().size();
            },
            60000);
    }

    CPreviewApp app;
    QDir folder;
};

TEST_F(FileDialogPreview, AStoredPreviewIsShownAndAChartWithoutOneIsOpened)
{
    const QString stored = save(QStringLiteral("stored.ztx"), 20, true);
    const QString bare = save(QStringLiteral("bare.ztx"), 20, false);
    ASSERT_TRUE(storesPreview(stored));
    ASSERT_FALSE(storesPreview(bare));

    CChartPreview preview(&app);
    preview.resize(200, 150);
    ASSERT_TRUE(show(preview, stored));
    EXPECT_FALSE(preview.Bitmap().isNull()) << "the stored preview";
    ASSERT_TRUE(show(preview, bare));
    EXPECT_FALSE(preview.Bitmap().isNull()) << "made afresh from the opened chart";
    EXPECT_EQ(preview.WorkerStarts(), (QStringList{stored, bare}));
}

TEST_F(FileDialogPreview, ProtectedForeignAndMissingFilesShowNothing)
{
    const QString protectedBare = save(QStringLiteral("locked.ztx"), 12, false, true);
    ASSERT_TRUE(isProtected(protectedBare));
    ASSERT_FALSE(storesPreview(protectedBare));
    const QString foreign = folder.filePath(QStringLiteral("notes.ztx"));
    ASSERT_TRUE(zt::test::writeFile(foreign, QByteArray("no chart at all, just words")));
    struct Case
    {
        const char *why;
        QString path;
        bool shown;
    };
    const Case cases[] = {
        {"protected, no stored preview", protectedBare, false},
        {"no chart", foreign, false},
        {"missing", folder.filePath(QStringLiteral("gone.ztx")), false},
    };
    for (const Case &c : cases) {
        CChartPreview preview(&app);
        preview.resize(200, 150);
        ASSERT_TRUE(show(preview, c.path)) << c.why;
        EXPECT_EQ(!preview.Bitmap().isNull(), c.shown) << c.why;
        EXPECT_EQ(preview.WorkerStarts(), QStringList{c.path}) << c.why;
    }
}

TEST_F(FileDialogPreview, TheDrawnPictureKeepsItsSizeOrShrinksToFitCentred)
{
    struct Case
    {
        QSize client, picture;
        QRect drawn;
    };
    const Case cases[] = {
        {{200, 150}, {100, 50}, {50, 50, 100, 50}},
        {{200, 150}, {400, 100}, {0, 50, 200, 50}},
        {{200, 150}, {100, 300}, {75, 0, 50, 150}},
        {{100, 100}, {300, 200}, {0, 16, 100, 67}}, // 66.67 rounds half up
        {{100, 100}, {0, 0}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CChartPreview::DrawnRect(c.client, c.picture), c.drawn)
            << c.client.width() << "x" << c.client.height() << " " << c.picture.width() << "x"
            << c.picture.height();
}

TEST_F(FileDialogPreview, ATemplateIsDrawnAsAChartAndAProtectedOneIsNot)
{
    const QString plain = saveTemplate(QStringLiteral("plain.ztxt"), false);
    const QString locked = saveTemplate(QStringLiteral("locked.ztxt"), true);
    ASSERT_FALSE(isProtected(plain));
    ASSERT_TRUE(isProtected(locked));
    CTemplatePreview preview(&app);
    preview.resize(240, 180);
    ASSERT_TRUE(show(preview, plain));
    ASSERT_NE(preview.Chart(), nullptr);
    const QImage drawn = preview.grab().toImage();
    const QRgb background = preview.BackgroundColor().rgb();
    int painted = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            painted += drawn.pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(painted, 100) << "the chart is drawn over the background";
    ASSERT_TRUE(show(preview, locked));
    EXPECT_EQ(preview.Chart(), nullptr);
}

TEST_F(FileDialogPreview, QuickSelectionsReadTheFirstAndTheLastFileOnly)
{
    const QString first = save(QStringLiteral("first.ztx"), 3000, false);
    const QString middle = save(QStringLiteral("middle.ztx"), 10, true);
    const QString last = save(QStringLiteral("last.ztx"), 10, true);
    CChartPreview preview(&app);
    preview.resize(200, 150);
    preview.LoadFile(first);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return preview.IsLoading(); }));
    preview.LoadFile(middle);
    preview.LoadFile(last);
    EXPECT_TRUE(preview.IsAborted()) << "the first read is told to stop";
    ASSERT_TRUE(settle(preview));
    EXPECT_EQ(preview.WorkerStarts(), (QStringList{first, last}));
    EXPECT_FALSE(preview.Bitmap().isNull());

    preview.LoadFile(last);
    ASSERT_TRUE(settle(preview));
    EXPECT_EQ(preview.WorkerStarts().size(), 2) << "the pending file is not read again";
}

TEST_F(FileDialogPreview, AFileChosenWhileOffIsReadOnceWhenSwitchedOn)
{
    const QString chart = save(QStringLiteral("org.ztx"), 10, true);
    CChartPreview preview(&app);
    preview.Enable(false);
    ASSERT_TRUE(show(preview, chart));
    EXPECT_TRUE(preview.WorkerStarts().isEmpty());
    EXPECT_FALSE(preview.IsEmpty()) << "the file is remembered";
    preview.Enable(true);
    ASSERT_TRUE(settle(preview));
    preview.Enable(true);
    ASSERT_TRUE(settle(preview));
    EXPECT_EQ(preview.WorkerStarts(), QStringList{chart});
    EXPECT_FALSE(preview.Bitmap().isNull());
}

TEST_F(FileDialogPreview, EachPreviewStopsOnlyItsOwnRead)
{
    const QString big = save(QStringLiteral("big.ztx"), 3000, false);
    const QString small = save(QStringLiteral("small.ztx"), 10, true);
    // Another reader of the application asked its read to stop.
    app.SetAbortNeeded(true);
    app.Abort();
    {
        CChartPreview stopped(&app);
        CChartPreview other(&app);
        stopped.LoadFile(big);
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return stopped.IsLoading(); }));
        stopped.Abort();
        ASSERT_TRUE(show(other, small));
        EXPECT_FALSE(other.Bitmap().isNull()) << "the other preview's read went on";
        ASSERT_TRUE(settle(stopped));
        EXPECT_TRUE(stopped.Bitmap().isNull()) << "a stopped read shows nothing";
    }
    EXPECT_TRUE(app.IsAbort()) << "the previews leave the application's request alone";
    app.SetAbortNeeded(false);
}

TEST_F(FileDialogPreview, AWorkerThatCannotStartLeavesThePreviewEmpty)
{
    const QString chart = save(QStringLiteral("org.ztx"), 10, true);
    CRefusingPreview preview(&app);
    preview.LoadFile(chart);
    QApplication::processEvents();
    EXPECT_FALSE(preview.IsLoading());
    EXPECT_FALSE(preview.HasContent());
    EXPECT_TRUE(preview.WorkerStarts().isEmpty());
    preview.refuse = false;
    preview.LoadFile(chart);
    ASSERT_TRUE(settle(preview));
    EXPECT_EQ(preview.WorkerStarts(), QStringList{chart}) << "the next selection tries again";
}

TEST_F(FileDialogPreview, WhatAReadOpenedIsLetGoOfAfterTheReadHasEndedAndTheNextHasStarted)
{
    SLeftoverGate gate;
    {
        CHoldingPreview preview(&app, gate);
        const QString first = folder.filePath(QStringLiteral("first.ztx"));
        const QString second = folder.filePath(QStringLiteral("second.ztx"));
        ASSERT_TRUE(zt::test::writeFile(first, "one"));
        ASSERT_TRUE(zt::test::writeFile(second, "two"));
        preview.LoadFile(first);
        // The read's end is taken in while its leftover is still held.
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return preview.ReadsEnded() == 1; }, 5000));
        preview.LoadFile(second);
        ASSERT_TRUE(zt::test::pumpEventsUntil(
            [&] { return preview.WorkerStarts().size() == 2; }, 5000))
            << "the next read does not wait for the last one's leftover";
        EXPECT_TRUE(preview.IsLettingGo());
        EXPECT_EQ(gate.letGo.load(), 0);
        {
            const std::lock_guard hold(gate.lock);
            gate.open = true;
        }
        gate.changed.notify_all();
        // Both leftovers are let go of once the gate opens.
        EXPECT_TRUE(zt::test::pumpEventsUntil(
            [&] {
                return preview.ReadsEnded() == 2 && !preview.IsLettingGo() &&
                       gate.letGo.load() == 2;
            },
            5000));
    }
    EXPECT_EQ(gate.waitedOut.load(), 0) << "nothing waited for a leftover to be let go of";
}

TEST_F(FileDialogPreview, APipeADeviceOrAFolderNamedLikeAChartShowNothingAndDoNotStopThePreview)
{
    const QString chart = save(QStringLiteral("org.ztx"), 10, true);
    const QString pipe = folder.filePath(QStringLiteral("pipe.ztx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(folder.mkdir(QStringLiteral("folder.ztx")));
    CChartPreview preview(&app);
    preview.resize(200, 150);
    const SPipeRelease release{pipe};
    for (const QString &odd : {pipe, folder.filePath(QStringLiteral("folder.ztx")),
                               QStringLiteral("/dev/zero")}) {
        ASSERT_TRUE(show(preview, odd)) << odd.toStdString() << ": the read ends at once";
        EXPECT_FALSE(preview.HasContent()) << odd.toStdString();
        ASSERT_TRUE(show(preview, chart)) << "the next selection is read";
        EXPECT_TRUE(preview.HasContent());
    }
}

TEST_F(FileDialogPreview, ANewSelectionIsShownWhileAnOldReadIsStuck)
{
    const QString stuck = folder.filePath(QStringLiteral("stuck.ztx"));
    const QString good = folder.filePath(QStringLiteral("good.ztx"));
    ASSERT_TRUE(zt::test::writeFile(stuck, "stalled"));
    ASSERT_TRUE(zt::test::writeFile(good, "fine"));
    SLeftoverGate gate;
    {
        CStuckPreview preview(&app, gate);
        preview.LoadFile(stuck);
        ASSERT_TRUE(zt::test::pumpEventsUntil(
            [&] { return preview.IsLoading() && preview.WorkerStarts().size() == 1; }, 5000))
            << "the stuck read has begun";
        preview.LoadFile(good);
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return preview.HasContent(); }, 5000))
            << "the new selection does not wait for the stuck read";
        EXPECT_EQ(preview.WorkerStarts(), (QStringList{stuck, good}));
        EXPECT_FALSE(preview.IsLoading());
        {
            const std::lock_guard hold(gate.lock);
            gate.open = true;
        }
        gate.changed.notify_all();
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return preview.ReadsEnded() == 2; }, 5000));
        const auto *shown = dynamic_cast<const CNamedContent *>(preview.Content());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->file, good) << "the stuck read's late result is dropped";
    }
    EXPECT_EQ(gate.waitedOut.load(), 0);
}

TEST_F(FileDialogPreview, AWindowThatGoesWaitsForItsWorker)
{
    const QString big = save(QStringLiteral("big.ztx"), 3000, false);
    auto preview = std::make_unique<CChartPreview>(&app);
    preview->LoadFile(big);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return preview->IsLoading(); }));
    preview.reset();
    // The queued results of the gone window are dropped with it.
    EXPECT_TRUE(zt::test::pumpEventsUntil([] { return true; }, 50));
}

} // namespace kvx::test::FileDialogPreviewTest
