// The document base's open and save: the kept chart file stays locked against other openers
// (another process, or another open of the file in this one), which are offered it read-only
// through the prompter; saves go the way their file type asks, keep the file locked, and never
// write a picture or page name; the search kept per document.

#include "DocTestSupport.h"
#include "TestShellApp.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Smorvale/Model/XVersion.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvx::test::DocumentBaseTest {

using zt::platform::KeptFile;

/// Whether another open of `path` in this process is refused the lock (and gets it
/// read-only).
bool HeldAgainstAnotherOpen(const QString &path)
{
    bool readOnly = false;
    std::unique_ptr<KeptFile> other = KeptFile::open(path, true, readOnly);
    return other && readOnly;
}

ino_t InodeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

/// The format the file at `path` is in: the first of the current chart file, template and
/// viewer file whose reader takes it (-1 when none does).
int StoredType(CDocTestApp &app, const QString &path)
{
    const std::wstring name = path.toStdWString();
    for (const int type : {30, 29, 31}) {
        XProject *read = nullptr;
        const int result = XOpenProjectFile(&read, &app, name.c_str(), type, -1);
        XPtr<CProject> opened;
        opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        if (opened)
            opened->ClearHistory(true, true);
        if (result >= 0 && result <= 9 && opened)
            return type;
    }
    return -1;
}

/// A document with a generated organisation and a chart view showing its first chart.
struct CShownChart
{
    CShownChart(CDocTestApp &app, int boxes)
        : document(app)
    {
        if (!document.Generate(boxes))
            return;
        subChart = document.FirstSubChart();
        view = std::make_unique<CZTView>();
        view->resize(400, 300);
        view->OnInitialUpdate();
        if (subChart)
            view->Init(subChart.Get());
    }
    ~CShownChart()
    {
        view.reset();
        subChart.Release();
    }
    bool Ready() const { return view && view->GetTessarin(); }

    CTestChartDocument document;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
};

class DocumentBase : public ::testing::Test
{
protected:
    std::wstring Path(const char *name) const
    {
        return QDir(folder).filePath(QString::fromLatin1(name)).toStdWString();
    }
    QString Name(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }
    /// A saved chart of `boxes` boxes at `name`, by a document that is gone again.
    void SaveChart(const char *name, int boxes)
    {
        CTestChartDocument writer(app);
        ASSERT_TRUE(writer.Generate(boxes));
        ASSERT_TRUE(writer.OnSaveDocument(Path(name).c_str()));
    }

    CDocTestApp app;
    zt::test::RecordingPrompter prompter;
    QString folder = zt::test::makeTempFolder(QStringLiteral("docbase"));
};

TEST_F(DocumentBase, ASavedChartStaysKeptAndLockedAndReadsBackWhole)
{
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(40));
    const COrgCensus census = COrgCensus::Take(*document.Project());
    ASSERT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
    EXPECT_FALSE(document.IsModified());
    ASSERT_NE(document.KeptFile(), nullptr);
    EXPECT_EQ(document.KeptFile()->path(), Name("org.ztx"));
    EXPECT_TRUE(HeldAgainstAnotherOpen(Name("org.ztx")));
    QString recorded;
    document.Project()->GetVersion()->GetVersionText1(recorded);
    EXPECT_EQ(recorded, Name("org.ztx"));

    // Saved again in place: a new file took the old one's place and is locked in its turn.
    const ino_t before = InodeOf(Name("org.ztx"));
    document.SetModifiedFlag(true);
    ASSERT_TRUE(document.OnSaveDocument(Path("org.ztx").c_str()));
    EXPECT_NE(InodeOf(Name("org.ztx")), before);
    EXPECT_TRUE(HeldAgainstAnotherOpen(Name("org.ztx")));
    EXPECT_EQ(FolderNames(folder), QStringList{QStringLiteral("org.ztx")}) << "no file left";
    EXPECT_EQ(StoredType(app, Name("org.ztx")), 29);

    // GetFile answers the kept file whatever it is asked for.
    EXPECT_EQ(document.GetFile(L"/elsewhere/other.ztx", CZTDocument::faWrite),
              document.KeptFile());

    document.OnCloseDocument();
    EXPECT_EQ(document.KeptFile(), nullptr);
    EXPECT_FALSE(HeldAgainstAnotherOpen(Name("org.ztx")));

    CTestChartDocument reader(app);
    ASSERT_TRUE(reader.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_FALSE(reader.IsReadOnly());
    EXPECT_EQ(COrgCensus::Take(*reader.Project()), census);
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(DocumentBase, AChartHeldByAnotherOpenIsOfferedReadOnly)
{
    SaveChart("org.ztx", 12);
    CTestChartDocument holder(app);
    ASSERT_TRUE(holder.OnOpenDocument(Path("org.ztx").c_str()));

    // Declined: no document, the cancel mark set.
    CTestChartDocument declined(app);
    prompter.Script({zt::platform::IDNO});
    EXPECT_FALSE(declined.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_TRUE(declined.IsCancelFileOpen());
    EXPECT_EQ(declined.KeptFile(), nullptr);
    EXPECT_EQ(declined.Project(), nullptr);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text,
              QStringLiteral("File '%1' is in use.\nDo you want to open it read-only?")
                  .arg(Name("org.ztx")));
    EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_YESNO);

    // Accepted: read-only. Saved under its own name: refused; under another: it becomes the
    // kept file, locked.
    CTestChartDocument reader(app);
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(reader.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_TRUE(reader.IsReadOnly());
    EXPECT_FALSE(reader.IsCancelFileOpen());
    const QByteArray held = FileBytes(Name("org.ztx"));
    EXPECT_FALSE(reader.OnSaveDocument(Path("org.ztx").c_str()));
    EXPECT_EQ(Texts().back(), QStringLiteral("File '%1' was opened read-only.\nSave with a "
                                             "different name.")
                                  .arg(Name("org.ztx")));
    EXPECT_EQ(FileBytes(Name("org.ztx")), held);
    ASSERT_TRUE(reader.OnSaveDocument(Path("copy.ztx").c_str()));
    EXPECT_FALSE(reader.IsReadOnly());
    EXPECT_EQ(reader.KeptFile()->path(), Name("copy.ztx"));
    EXPECT_TRUE(HeldAgainstAnotherOpen(Name("copy.ztx")));

    // Saving onto the chart another document holds is refused before anything is written.
    EXPECT_FALSE(reader.OnSaveDocument(Path("org.ztx").c_str()));
    EXPECT_EQ(Texts().back(),
              QStringLiteral("File '%1' is in use.\nSave with a different name.")
                  .arg(Name("org.ztx")));
    EXPECT_EQ(FileBytes(Name("org.ztx")), held);
    EXPECT_EQ(reader.KeptFile()->path(), Name("copy.ztx")) << "the kept file stays kept";
}

TEST_F(DocumentBase, AChartHeldByAnotherProcessIsOfferedReadOnly)
{
    SaveChart("org.ztx", 12);
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other opener: keeps the chart as a document base keeps it until told to stop.
        ::close(ready[0]);
        ::close(release[1]);
        bool readOnly = true;
        std::unique_ptr<KeptFile> kept = KeptFile::open(Name("org.ztx"), false, readOnly);
        const char state = kept && !readOnly ? 'k' : 'x';
        (void)!::write(ready[1], &state, 1);
        char stop;
        (void)!::read(release[0], &stop, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'k');

    CTestChartDocument declined(app);
    prompter.Script({zt::platform::IDNO});
    EXPECT_FALSE(declined.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_TRUE(declined.IsCancelFileOpen());
    CTestChartDocument reader(app);
    prompter.Script({zt::platform::IDYES});
    EXPECT_TRUE(reader.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_TRUE(reader.IsReadOnly());
    EXPECT_EQ(prompter.Prompts().size(), 2u);

    ::close(release[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // Once the other process is gone, the chart opens for writing without a question.
    CTestChartDocument writer(app);
    EXPECT_TRUE(writer.OnOpenDocument(Path("org.ztx").c_str()));
    EXPECT_FALSE(writer.IsReadOnly());
    EXPECT_EQ(prompter.Prompts().size(), 2u);
}

TEST_F(DocumentBase, AChartThatMayOnlyBeReadOpensReadOnlyWithoutAQuestion)
{
    // A chart in a read-only place (the shipped samples of an installed program): nobody holds
    // it, so it is not "in use"; it opens read-only and a save under its name says why not.
    SaveChart("sample.ztx", 12);
    const QByteArray name = QFile::encodeName(Name("sample.ztx"));
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    if (::access(name.constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes every file (the superuser)";
    const QByteArray bytes = FileBytes(Name("sample.ztx"));
    CTestChartDocument reader(app);
    ASSERT_TRUE(reader.OnOpenDocument(Path("sample.ztx").c_str()));
    EXPECT_TRUE(reader.IsReadOnly());
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_FALSE(reader.OnSaveDocument(Path("sample.ztx").c_str()));
    EXPECT_EQ(Texts().back(), QStringLiteral("File '%1' was opened read-only.\nSave with a "
                                             "different name.")
                                  .arg(Name("sample.ztx")));
    EXPECT_EQ(FileBytes(Name("sample.ztx")), bytes);
}

TEST_F(DocumentBase, SameNamesCompareAsCanonicalPathsExactly)
{
    SaveChart("org.ztx", 6);
    CTestShellDocument shown(Name("org.ztx"));
    app.documents.push_back(&shown);
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(6));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(Name("org.ztx"), Name("link.ztx")));
    const struct
    {
        const char *name;
        bool possible;
    } cases[] = {
        {"org.ztx", false}, {"sub/../org.ztx", false}, {"./org.ztx", false},
        {"link.ztx", false}, {"ORG.ztx", true},        {"org.ZTX", true},
        {"sub/org.ztx", true},
    };
    for (const auto &row : cases) {
        const std::size_t before = prompter.Prompts().size();
        EXPECT_EQ(document.IsSaveAsPossible(Path(row.name).c_str()), row.possible) << row.name;
        EXPECT_EQ(prompter.Prompts().size(), before + (row.possible ? 0 : 1)) << row.name;
    }
    EXPECT_FALSE(document.IsSaveAsPossible(nullptr));
    EXPECT_EQ(prompter.Prompts().front().text,
              QStringLiteral("Zentrel can not give a project the same name as an opened "
                             "project.\nType a different name for the project you want to save."));
    EXPECT_EQ(prompter.Prompts().front().icon, zt::platform::MB_ICONERROR);
    const QByteArray before = FileBytes(Name("org.ztx"));
    EXPECT_FALSE(document.OnSaveDocument(Path("sub/../org.ztx").c_str()));
    EXPECT_EQ(FileBytes(Name("org.ztx")), before);

    // The kept file's own name, written another way, is the kept file: saved in place.
    ASSERT_TRUE(document.OnSaveDocument(Path("sub/mine.ztx").c_str()));
    const ino_t kept = InodeOf(Name("sub/mine.ztx"));
    ASSERT_TRUE(document.OnSaveDocument(Path("sub/../sub/mine.ztx").c_str()));
    EXPECT_EQ(document.KeptFile()->path(), Name("sub/mine.ztx"));
    EXPECT_NE(InodeOf(Name("sub/mine.ztx")), kept);
    app.documents.clear();
}

TEST_F(DocumentBase, TheTypeOfASaveWithoutAKnownExtension)
{
    // "backup.tmp" with a chart project: a current chart file.
    CTestChartDocument chart(app);
    ASSERT_TRUE(chart.Generate(8));
    ASSERT_TRUE(chart.OnSaveDocument(Path("backup.tmp").c_str()));
    EXPECT_EQ(StoredType(app, Name("backup.tmp")), 29);

    // A chart opened from a viewer file, saved to a name with no known extension: a viewer
    // file again.
    ASSERT_TRUE(chart.OnSaveDocument(Path("org.qyv").c_str()));
    chart.OnCloseDocument();
    CTestChartDocument viewer(app);
    ASSERT_TRUE(viewer.OnOpenDocument(Path("org.qyv").c_str()));
    ASSERT_EQ(viewer.Project()->GetVersion()->GetFileType(), 31);
    ASSERT_TRUE(viewer.OnSaveDocument(Path("noextension").c_str()));
    EXPECT_EQ(StoredType(app, Name("noextension")), 31);

    // The temporary copy of a chart leaves the document keeping the chart it shows.
    CTestChartDocument shown(app);
    ASSERT_TRUE(shown.Generate(8));
    ASSERT_TRUE(shown.OnSaveDocument(Path("shown.ztx").c_str()));
    shown.SetTemporaryFile(true);
    ASSERT_TRUE(shown.OnSaveDocument(Path("mail.tmp").c_str()));
    shown.SetTemporaryFile(false);
    EXPECT_EQ(shown.KeptFile()->path(), Name("shown.ztx"));
    EXPECT_TRUE(HeldAgainstAnotherOpen(Name("shown.ztx")));
    EXPECT_FALSE(HeldAgainstAnotherOpen(Name("mail.tmp")));
    EXPECT_EQ(StoredType(app, Name("mail.tmp")), 29);
}

TEST_F(DocumentBase, ViewerFilesSavedWithProtectionReopenOnlyWithTheirPassword)
{
    const QString password = QStringLiteral("Board 2027");
    XVariant prepared;
    nsAW::PreparePwd(password, prepared);
    for (const int kind : {16, 32, 48}) {
        // Kind 48 keeps its users' names and passwords, each typed as the name and the
        // password ended by carriage returns.
        const QString typedRight =
            kind == 48 ? QStringLiteral("Anna\r%1\r").arg(password) : password;
        const std::string name = "protected" + std::to_string(kind) + ".qyv";
        {
            CTestChartDocument document(app);
            ASSERT_TRUE(document.Generate(10));
            document.SetProtection(kind, typedRight, prepared);
            ASSERT_TRUE(document.OnSaveDocument(Path(name.c_str()).c_str())) << kind;
            EXPECT_FALSE(document.IsModified());
        }
        for (const QString &typed : {QString(), QStringLiteral("wrong")}) {
            app.password = typed;
            app.passwordPrompts = 0;
            CTestChartDocument refused(app);
            EXPECT_FALSE(refused.OnOpenDocument(Path(name.c_str()).c_str())) << kind;
            EXPECT_GE(app.passwordPrompts, 1) << kind;
        }
        app.password = typedRight;
        CTestChartDocument opened(app);
        EXPECT_TRUE(opened.OnOpenDocument(Path(name.c_str()).c_str())) << kind;
        app.password.clear();
    }
}

TEST_F(DocumentBase, PicturesAndThePageAreNeverWrittenByASave)
{
    // With a view whose chart could give a template, a picture name still writes nothing.
    CShownChart shown(app, 8);
    ASSERT_TRUE(shown.Ready());
    app.activeView = shown.view.get();
    CTestChartDocument &document = shown.document;
    const char *names[] = {"a.jpg", "a.jpeg", "a.bmp", "a.gif", "a.tiff",
                           "a.png", "a.wmf",  "a.emf", "a.html", "a.htm"};
    {
        // A picture already there is left as it is.
        QFile picture(Name("a.gif"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("GIF89a");
    }
    for (const char *name : names) {
        if (QString::fromLatin1(name) == QLatin1String("a.gif")) {
            EXPECT_FALSE(document.OnSaveDocument(Path(name).c_str()));
            EXPECT_EQ(FileBytes(Name(name)), QByteArray("GIF89a"));
            continue;
        }
        document.SetModifiedFlag(true);
        EXPECT_FALSE(document.OnSaveDocument(Path(name).c_str())) << name;
        EXPECT_FALSE(QFile::exists(Name(name))) << name;
        EXPECT_TRUE(document.IsModified()) << name;
    }
    // Forced picture types go the same way whatever the name says.
    for (int type = CZentrelDocBase::kFirstPictureType; type <= CZentrelDocBase::kLastPictureType;
         ++type) {
        document.SetForcedFileType(type);
        EXPECT_FALSE(document.OnSaveDocument(Path("forced.ztx").c_str())) << type;
        EXPECT_FALSE(QFile::exists(Name("forced.ztx"))) << type;
    }
    // None of them went the template's way (262 and 266 count as templates by their class),
    // which starts from the active view's branch.
    EXPECT_EQ(app.activeViewAsks, 0);
    document.SetForcedFileType(0);
    // A template name writes the template of the view's branch.
    EXPECT_TRUE(document.OnSaveDocument(Path("branch.ztxt").c_str()));
    EXPECT_EQ(StoredType(app, Name("branch.ztxt")), 30);
    EXPECT_FALSE(document.IsModified());
    app.activeView = nullptr;
    // Without an active view a template save fails without writing anything.
    EXPECT_FALSE(document.OnSaveDocument(Path("none.ztxt").c_str()));
    EXPECT_FALSE(QFile::exists(Name("none.ztxt")));
}

TEST_F(DocumentBase, TheSearchIsKeptPerDocument)
{
    CTestChartDocument document(app);
    CDataSearchHolder out;
    EXPECT_FALSE(document.getSearchExpression(&out));
    CDataSearchHolder search;
    search.m_strExpression = QStringLiteral("Smith");
    search.m_nFoundIndex = 3;
    document.storeSearchExpression(&search, true, false);
    ASSERT_TRUE(document.getSearchExpression(&out));
    EXPECT_TRUE(out.m_bHoldsSearch);
    EXPECT_TRUE(out.m_bFirstFlag);
    EXPECT_FALSE(out.m_bSecondMark);
    EXPECT_EQ(out.m_strExpression, QStringLiteral("Smith"));
    EXPECT_EQ(out.m_nFoundIndex, 3);
    document.storeSearchExpression(&search, false, true);
    ASSERT_TRUE(document.getSearchExpression(&out));
    EXPECT_FALSE(out.m_bFirstFlag);
    EXPECT_TRUE(out.m_bSecondMark);
    EXPECT_EQ(CDataSearchHolder().m_nFoundIndex, -1);
}

} // namespace kvx::test::DocumentBaseTest
