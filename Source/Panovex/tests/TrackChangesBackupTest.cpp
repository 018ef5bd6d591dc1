// The track-changes backups on a fixed date (31 January 2024) in a fresh home: the next name
// beside the backups already there, the project's name from its path or its title (only the
// title's last component), the save of a generated chart that opens equal, the user's place
// when there is no backup folder; and the warning dialog that grows with its message and
// shows its check box only when a backup is offered.

#include "TestChartApp.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgCensus.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Files/TrackChangesBackuper.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <vector>

namespace kvx::test::TrackChangesBackupTest {

/// The backuper on 31 January 2024, noon.
class CFixedDateBackuper final : public CTrackChangesBackuper
{
public:
    using CTrackChangesBackuper::CTrackChangesBackuper;

protected:
    double CurrentDate() const override
    {
        return double(zt::platform::oleDayNumber(2024, 1, 31)) + 0.5;
    }
};

/// A save dialog that confirms `chosen` and records what it was proposed.
class CPlaceDialog final : public IFileDialog
{
public:
    CPlaceDialog(QString chosen, std::optional<int> &helpId, QString &title)
        : m_chosen(std::move(chosen))
        , m_helpId(helpId)
        , m_title(title)
    {}
    void SetInitialFolder(const QString &) override {}
    void SetFilterIndex(int) override {}
    void SetTitle(const QString &title) override { m_title = title; }
    void SetPreview(IPreview *) override {}
    void SetSubmitTitle(const QString &) override {}
    void SetHelpId(int id) override { m_helpId = id; }
    void SetSaveTypeManager(ISaveTypeManager *) override {}
    QDialog *Dialog() override { return &m_dialog; }
    bool IsUrl() const override { return false; }
    QString Url() const override { return {}; }
    QString PathName() const override { return m_chosen; }
    int FileType() const override { return 0; }
    int SaveType() const override { return 0; }
    bool CanKeepFolder() const override { return true; }
    unsigned int ErrorCode() const override { return 0; }

private:
    QString m_chosen;
    std::optional<int> &m_helpId;
    QString &m_title;
    QDialog m_dialog;
};

class CPlaceFactory final : public IFileDialogFactory
{
public:
    CPlaceFactory() { m_former = setFileDialogFactory(this); }
    ~CPlaceFactory() override { setFileDialogFactory(m_former); }
    std::unique_ptr<IFileDialog> CreateFileDialog(const SFileDialogSpec &made) override
    {
        specs.push_back(made);
        return std::make_unique<CPlaceDialog>(chosen, helpId, title);
    }
    std::unique_ptr<IPreview> CreateChartPreview(XChartApp *) override { return nullptr; }
    bool GetRecentPath(int, QString &) override { return false; }
    void SaveRecentPath(int, const QString &) override {}

    QString chosen;
    std::vector<SFileDialogSpec> specs;
    std::optional<int> helpId;
    QString title;

private:
    IFileDialogFactory *m_former = nullptr;
};

class TrackChangesBackup : public ::testing::Test
{
protected:
    TrackChangesBackup()
    {
        QString charts;
        EXPECT_TRUE(GetMyChartsFolder(charts));
        backups = charts + "Backups";
    }
    ~TrackChangesBackup() override { project->ClearHistory(true, true); }

    /// The project carries `path` as its file and `title` as its title.
    void Name(const QString &path, const QString &title)
    {
        project->GetVersion()->SetVersionText1(path);
        project->GetVersion()->SetVersionText2(title);
    }
    XChProject *Chart() { return static_cast<XChProject *>(project.Get()); }
    /// The name the next backup gets, without its folder; empty when none is built.
    QString NextName()
    {
        CFixedDateBackuper backuper(Chart());
        QString path;
        if (!backuper.BuildFileName(path, nullptr))
            return {};
        EXPECT_EQ(QFileInfo(path).absolutePath(), backups) << path.toStdString();
        return QFileInfo(path).fileName();
    }

    const QString home = zt::test::makeTempFolder("home");
    zt::test::ScopedEnv homeEnv{"HOME", home.toLocal8Bit()};
    zt::test::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit()};
    QString backups;
    CTestChartApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
};

TEST_F(TrackChangesBackup, TheNextNameFollowsTheBackupsAlreadyThere)
{
    const struct
    {
        std::vector<const char *> files;
        std::vector<const char *> folders;
        const char *next;
    } cases[] = {
        {{}, {}, "Report_20240131.ztx"},
        {{"Report_20240131.ztx"}, {}, "Report_20240131_1.ztx"},
        {{"Report_20240131.ztx", "Report_20240131_7.ztx", "Report_20240131_x.ztx"},
         {},
         "Report_20240131_8.ztx"},
        {{"Report_20240131_3.ztx", "Report_20240131_5.ztx"}, {}, "Report_20240131.ztx"},
        {{"Report_20240131.ztx", "Report_20240131_12345678.ztx"}, {}, "Report_20240131_1.ztx"},
        {{"Report_20240131.ztx", "Report_20240131_1234567.ztx"}, {}, "Report_20240131_1234568.ztx"},
        {{}, {"Report_20240131.ztx"}, "Report_20240131_1.ztx"},
        {{"Report_20240131.ztx"}, {"Report_20240131_9.ztx"}, "Report_20240131_1.ztx"},
        {{"Report_20240131.ztx", "Report_20240130_5.ztx", "report_20240131_6.ztx"},
         {},
         "Report_20240131_1.ztx"},
    };
    Name("/charts/Report.ztx", {});
    for (const auto &c : cases) {
        QDir(backups).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backups));
        for (const char *file : c.files)
            ASSERT_TRUE(zt::test::writeFile(backups + u'/' + file, "backup"));
        for (const char *folder : c.folders)
            ASSERT_TRUE(QDir().mkpath(backups + u'/' + folder));
        EXPECT_EQ(NextName(), QString::fromUtf8(c.next)) << c.next;
    }
}

TEST_F(TrackChangesBackup, TheBackupFolderIsMadeWhenMissing)
{
    QDir(backups).removeRecursively();
    Name("/charts/Report.ztx", {});
    EXPECT_EQ(NextName(), "Report_20240131.ztx");
    EXPECT_TRUE(QFileInfo(backups).isDir());
}

TEST_F(TrackChangesBackup, AProjectWithOnlyATitleUsesItsLastComponent)
{
    // A title is a name, not a place: a separator or ".." in it never leads outside the
    // backup folder, and a title without a last component names no backup.
    const struct
    {
        const char *title;
        const char *next;
    } cases[] = {
        {"Quarterly.ztx", "Quarterly.ztx_20240131.ztx"},
        {"../../Escaped", "Escaped_20240131.ztx"},
        {"..\\..\\Escaped", "Escaped_20240131.ztx"},
        {"/etc/Chart", "Chart_20240131.ztx"},
        {"Teams/", ""},
        {"..", ""},
    };
    for (const auto &c : cases) {
        Name({}, QString::fromUtf8(c.title));
        EXPECT_EQ(NextName(), QString::fromUtf8(c.next)) << c.title;
    }
}

TEST_F(TrackChangesBackup, AProjectWithNeitherNameGetsNoBackup)
{
    Name({}, {});
    CFixedDateBackuper backuper(Chart());
    EXPECT_FALSE(backuper.Backup());
    EXPECT_TRUE(QDir(backups).isEmpty());
    CFixedDateBackuper none(nullptr);
    QString path;
    EXPECT_FALSE(none.BuildFileName(path, nullptr));
    CTCFileNameBuilder base(Chart());
    EXPECT_FALSE(base.BuildFileName(path, nullptr)) << "the base class builds no name";
}

TEST_F(TrackChangesBackup, AGeneratedChartsBackupOpensEqual)
{
    COrgGenerator generator(*project, 30);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    Name("/charts/Team.ztx", {});
    CFixedDateBackuper backuper(Chart());
    ASSERT_TRUE(backuper.Backup());
    ASSERT_TRUE(backuper.Backup());
    EXPECT_TRUE(QFileInfo::exists(backups + "/Team_20240131_1.ztx")) << "a second, numbered";

    const std::wstring path = (backups + "/Team_20240131.ztx").toStdWString();
    XProject *read = nullptr;
    ASSERT_EQ(XOpenProjectFile(&read, &app, path.c_str(), 0, -1), 0);
    XPtr<CProject> opened;
    opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(COrgCensus::Take(*opened), COrgCensus::Take(*project));
    opened->ClearHistory(true, true);
}

TEST_F(TrackChangesBackup, WithoutABackupFolderTheUserChoosesThePlace)
{
    QDir(backups).removeRecursively();
    ASSERT_TRUE(zt::test::writeFile(backups, "a file where the folder would be"));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &dialog) { dialog.accept(); });
    CPlaceFactory factory;
    const QString elsewhere = zt::test::makeTempFolder("elsewhere");
    factory.chosen = elsewhere + "/Kept.ztx";
    Name("/charts/Report.ztx", {});

    CFixedDateBackuper backuper(Chart());
    ASSERT_TRUE(backuper.Backup());
    ASSERT_EQ(factory.specs.size(), 1u);
    EXPECT_FALSE(factory.specs[0].open);
    EXPECT_EQ(factory.specs[0].fileName, "Report_20240131.ztx");
    EXPECT_EQ(factory.specs[0].flags, 0x806u);
    EXPECT_EQ(factory.specs[0].extraFlags, 0u);
    EXPECT_EQ(factory.specs[0].defaultExtension, ".ztx");
    EXPECT_EQ(factory.specs[0].filter, "Veltrane Zentrel File (*.ztx)|*.ztx|");
    EXPECT_EQ(factory.helpId, 0);
    EXPECT_EQ(factory.title, "Save As");
    EXPECT_TRUE(QFileInfo::exists(factory.chosen));

    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(backuper.Backup()) << "the user cancelled the place";
}

/// The dialog's controls once it shows.
struct SWarningLayout
{
    QRect message;
    QRect designedMessage; ///< the message's rectangle as designed (33,7 276x21 units)
    QRect designedOk;
    QRect box;
    QRect ok;
    QRect cancel;
    QSize size;
    bool boxVisible = false;
    bool boxChecked = false;
    bool iconShown = false;
};

SWarningLayout showWarning(const STrackChangesWarning &warning, bool clickBox, bool &checked)
{
    zt::test::RecordingPrompter prompter;
    CTrackChangesWarningDlg dialog(warning);
    SWarningLayout layout;
    prompter.OnModal([&](QDialog &shown) {
        const auto geometry = [&](int id) {
            return shown.findChild<QWidget *>(QString::number(id))->geometry();
        };
        layout.message = geometry(CTrackChangesWarningDlg::kMessageText);
        layout.designedMessage = mapDialogRect(QRect(33, 7, 276, 21), shown.font());
        layout.designedOk = mapDialogRect(QRect(205, 57, 50, 14), shown.font());
        layout.box = geometry(CTrackChangesWarningDlg::kBackupBox);
        layout.ok = geometry(1);
        layout.cancel = geometry(2);
        layout.size = shown.size();
        auto *box = shown.findChild<QCheckBox *>(QString::number(CTrackChangesWarningDlg::kBackupBox));
        layout.boxVisible = box->isVisible();
        layout.boxChecked = box->isChecked();
        auto *icon = shown.findChild<QLabel *>(QString::number(CTrackChangesWarningDlg::kIcon));
        layout.iconShown = !icon->pixmap().isNull();
        if (clickBox)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::mouseClick(shown.findChild<QPushButton *>("1"), Qt::LeftButton);
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.GetHelpID(), 42);
    EXPECT_EQ(dialog.TemplateId(), 13249u);
    checked = dialog.IsCreateBackupChecked();
    return layout;
}

TEST(TrackChangesWarning, ALongMessageGrowsTheDialogAndMovesTheControlsBelowIt)
{
    bool checked = false;
    const SWarningLayout shortOne = showWarning({"Merge the charts?", true, false}, false, checked);
    EXPECT_TRUE(shortOne.iconShown);
    EXPECT_LE(shortOne.message.height(), shortOne.designedMessage.height());
    EXPECT_EQ(shortOne.ok, shortOne.designedOk) << "a message that fits keeps the design";
    const QString longText = QString("The charts are merged and the changes are tracked. ").repeated(8);
    const SWarningLayout longOne = showWarning({longText, true, false}, false, checked);
    const int grown = longOne.message.height() - longOne.designedMessage.height();
    ASSERT_GT(grown, 0);
    EXPECT_EQ(longOne.size.height(), shortOne.size.height() + grown);
    EXPECT_EQ(longOne.size.width(), shortOne.size.width());
    EXPECT_EQ(longOne.box.top(), shortOne.box.top() + grown);
    EXPECT_EQ(longOne.ok.top(), shortOne.ok.top() + grown);
    EXPECT_EQ(longOne.cancel.top(), shortOne.cancel.top() + grown);
    EXPECT_EQ(longOne.message.top(), shortOne.message.top());
}

TEST(TrackChangesWarning, TheBoxShowsOnlyWhenOfferedAndReportsTheUsersChoice)
{
    const struct
    {
        bool offer;
        bool checked;
        bool click;
        bool visible;
        bool shownChecked;
        bool answer;
    } cases[] = {
        {false, true, false, false, false, true}, // hidden: the record's flag stays
        {true, false, false, true, false, false},
        {true, true, false, true, true, true},
        {true, false, true, true, false, true},
        {true, true, true, true, true, false},
    };
    for (const auto &c : cases) {
        bool checked = !c.answer;
        const SWarningLayout layout =
            showWarning({"Merge the charts?", c.offer, c.checked}, c.click, checked);
        EXPECT_EQ(layout.boxVisible, c.visible) << c.offer << c.checked << c.click;
        EXPECT_EQ(layout.boxChecked, c.shownChecked) << c.offer << c.checked << c.click;
        EXPECT_EQ(checked, c.answer) << c.offer << c.checked << c.click;
    }
}

} // namespace kvx::test::TrackChangesBackupTest
