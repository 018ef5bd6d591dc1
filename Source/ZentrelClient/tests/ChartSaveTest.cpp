// Saving a chart document: its own file written again with a change kept, the questions a
// chart read from an earlier version or born from a template asks, a save that the disk
// refuses, and the chart mailed through the user's mail client.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/FileDialogs/SaveTypeDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Document/ChartMailer.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvx::test::ChartSaveTest {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Runs `body` in a child process; its exit code (128 + the signal for a killed child).
int inChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

/// Whether the chart file at `path` opens as a chart.
bool reopens(CChartFrameTestHost &host, const QString &path)
{
    const QString copy = path + QStringLiteral(".reopened.ztx");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return false;
    CZentrelDoc reopened(&host);
    const bool opened = reopened.OnOpenDocument(copy.toStdWString().c_str());
    if (opened)
        reopened.OnCloseDocument();
    QFile::remove(copy);
    return opened;
}

/// Whether the chart file at `path` opens with its rulers shown.
bool reopensWithRulers(CChartFrameTestHost &host, const QString &path)
{
    // A copy: the file itself is held by the document that saved it.
    const QString copy = path + QStringLiteral(".reopened.ztx");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return false;
    CZentrelDoc reopened(&host);
    if (!reopened.OnOpenDocument(copy.toStdWString().c_str()))
        return false;
    const bool shown = reopened.Commands().IsRulerShown();
    reopened.OnCloseDocument();
    QFile::remove(copy);
    return shown;
}

class ChartSave : public CChartFrameFixture
{
protected:
    void SetUp() override
    {
        CChartFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        path = folder.filePath(QStringLiteral("two-charts.ztx"));
        // The document shows its file as the program's open gives it.
        document->SetPathName(path);
        document->SetTitle(QFileInfo(path).fileName());
    }
    /// The user's change: the Show Ruler command.
    void ShowRuler()
    {
        ASSERT_FALSE(document->Commands().IsRulerShown());
        ASSERT_TRUE(document->Commands().OnCommand(nmCommand::kShowRuler));
        ASSERT_TRUE(document->IsModified());
    }
    zt::test::RecordingPrompter prompter;
    QString path;
};

TEST_F(ChartSave, TheSaveCommandWritesTheChangeIntoTheChartsOwnFile)
{
    ShowRuler();
    ASSERT_TRUE(document->Commands().OnCommand(nmCommand::kFileSave));
    for (const auto &prompt : prompter.Prompts())
        ADD_FAILURE() << prompt.text.toStdString();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), path);
    ASSERT_NE(document->KeptFile(), nullptr);
    EXPECT_TRUE(document->KeptFile()->holdsLock());
    EXPECT_TRUE(reopensWithRulers(host, path));
}

TEST_F(ChartSave, AChartBornFromATemplateIsSavedThroughTheSaveAsDialogNeverOverTheTemplate)
{
    const QString templatePath = folder.filePath(QStringLiteral("starter.ztxt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZT_BUILD_SHARE_DIR
                                           "/zentrel/templates/designs/Organisation.ztxt"),
                            templatePath));
    const QByteArray before = bytesOf(templatePath);
    document->RemoveFrame(frame.get());
    frame.reset();
    document->OnCloseDocument();
    document = std::make_unique<CZentrelDoc>(&host);
    // A template opens as a new untitled chart made from it.
    ASSERT_TRUE(document->OnOpenDocument(templatePath.toStdWString().c_str()));
    document->SetTitle(QStringLiteral("OrgChart1"));
    ShowRuler();
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), QStringLiteral("Zentrel Tests"));
    zt::test::ScopedEnv config("XDG_CONFIG_HOME",
                               zt::test::makeTempFolder(QStringLiteral("config")).toLocal8Bit());
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = setFileDialogFactory(&factory);
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(document->Commands().OnCommand(nmCommand::kFileSave) && !document->IsModified());
    setFileDialogFactory(former);
    zt::platform::setProfileRegistryKey({}, {});
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(bytesOf(templatePath), before);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().isEmpty());
}

/// Save As through the program's file dialog: the entry chosen and the name typed.
class ChartSaveAs : public ChartSave
{
protected:
    ChartSaveAs()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&m_factory);
    }
    void SetUp() override
    {
        ChartSave::SetUp();
        if (HasFatalFailure())
            return;
        // The frame shows its chart tab: the view is the document's current view.
        frame->ActivateCurrentTab();
    }
    ~ChartSaveAs() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    /// Runs the Save As command with entry `entry` and `name` in the folder.
    void SaveAs(int entry, const QString &name)
    {
        const QString target = folder.path();
        prompter.OnModal([entry, name, target](QDialog &shown) {
            auto &dialog = dynamic_cast<CSaveTypeDialog &>(shown);
            dialog.FileTypeBox()->setCurrentIndex(entry);
            emit dialog.FileTypeBox()->activated(entry);
            QApplication::processEvents();
            dialog.NavigatePath(target);
            QLineEdit *edit = dialog.FileNameBox()->lineEdit();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, name);
            QTest::mouseClick(dialog.SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
            QApplication::processEvents();
        });
        document->Commands().OnCommand(nmCommand::kFileSaveAs);
    }

    zt::test::ScopedEnv m_config{
        "XDG_CONFIG_HOME", zt::test::makeTempFolder(QStringLiteral("config")).toLocal8Bit()};

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(ChartSaveAs, AnXmlChartAsksOnceWhatItMayLoseAndNoSavesItAsAChartFile)
{
    for (const int answer : {zt::platform::IDCANCEL, zt::platform::IDNO}) {
        SCOPED_TRACE(answer);
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({answer});
        SaveAs(6, QStringLiteral("plan.ztml"));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), asked + 1);
        EXPECT_TRUE(prompts.back().text.startsWith(
            QStringLiteral("two-charts.ztx may contain features that cannot be saved in ZTML")));
        EXPECT_EQ(prompts.back().buttons, zt::platform::MB_YESNOCANCEL);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("plan.ztml"))));
        const QString chart = folder.filePath(QStringLiteral("plan.ztx"));
        if (answer == zt::platform::IDCANCEL) {
            EXPECT_FALSE(QFileInfo::exists(chart));
            EXPECT_EQ(document->GetPathName(), path);
        } else {
            // No keeps the formatting: the chart goes to "plan.ztx" as a current chart file,
            // a copy of the part the XML entry saves (the document keeps its own file).
            EXPECT_TRUE(reopens(host, chart)) << chart.toStdString();
            EXPECT_EQ(document->GetPathName(), path);
        }
        EXPECT_EQ(document->GetSaveChoiceFlags(), 0);
    }
}

TEST_F(ChartSaveAs, AnEarlierVersionIsACopyTheChartKeepsItsOwnFile)
{
    ShowRuler();
    SaveAs(2, QStringLiteral("for-2012.ztx"));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    for (const auto &prompt : prompter.Prompts())
        ADD_FAILURE() << prompt.text.toStdString();
    const QString written = folder.filePath(QStringLiteral("for-2012.ztx"));
    EXPECT_TRUE(reopensWithRulers(host, written));
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("two-charts.ztx"));
    EXPECT_EQ(document->GetLoadedChartVersion(), CZentrelDoc::kCurrentChartVersion);
}

TEST_F(ChartSave, ASaveTheDiskRefusesKeepsTheFileItsLockAndTheChange)
{
    ShowRuler();
    const QByteArray before = bytesOf(path);
    ASSERT_FALSE(before.isEmpty());
    // The chart's own file written in place, and a viewer file the engine writes.
    for (const QString &target : {path, folder.filePath(QStringLiteral("plan.qyv"))}) {
        SCOPED_TRACE(target.toStdString());
        const int code = inChild([&] {
            // Less than either file takes (the viewer file is the smaller).
            struct rlimit limit = {rlim_t(256), rlim_t(256)};
            std::signal(SIGXFSZ, SIG_IGN);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 77;
            if (target == path ? document->OnFileSave()
                               : document->DoSave(target.toStdWString().c_str(), true))
                return 1;
            if (!document->IsModified())
                return 2;
            if (!document->KeptFile() || !document->KeptFile()->holdsLock())
                return 4;
            if (document->GetPathName() != path)
                return 3;
            // The user is told: the write failed, the file and the changes are kept.
            const auto prompts = prompter.Prompts();
            if (prompts.size() != 1 ||
                !prompts[0].text.startsWith(
                    QStringLiteral("File '%1' could not be written.").arg(target)))
                return 5;
            return 0;
        });
        if (code == 77)
            GTEST_SKIP() << "no file-size limit here";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("two-charts.ztx")});
    }
}

TEST_F(ChartSave, ASaveIntoAFolderThatIsMissingSaysSoAndKeepsTheChange)
{
    ShowRuler();
    // The chart's own format (written in place) and the viewer format (written by the engine).
    for (const char *name : {"plan.ztx", "plan.qyv"}) {
        SCOPED_TRACE(name);
        const QString target =
            folder.filePath(QStringLiteral("missing/") + QString::fromLatin1(name));
        const std::size_t asked = prompter.Prompts().size();
        EXPECT_FALSE(document->DoSave(target.toStdWString().c_str(), true));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), asked + 1);
        EXPECT_EQ(prompts.back().text,
                  QStringLiteral("File '%1' cannot be written: its folder is missing or may not "
                                 "be written to.\nSave with a different name.")
                      .arg(target));
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(document->GetPathName(), path);
        ASSERT_TRUE(document->KeptFile());
        EXPECT_TRUE(document->KeptFile()->holdsLock());
    }
}

// ---- mail ----

/// The variable naming where the stand-in mail client records, set for the child program.
constexpr const char *kMailRecordVariable = "ZT_MAIL_TEST_RECORD";

/// Writes a stand-in `xdg-email` into `bin` that records its arguments and a copy of the file
/// it is given into `record`.
bool writeStandInMailClient(const QString &bin, const QString &record)
{
    QFile script(QDir(bin).filePath(QStringLiteral("xdg-email")));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > '%1/args.tmp'\n"
                                "[ \"$1\" = --attach ] && cp \"$2\" '%1/mailed.ztx'\n"
                                "mv '%1/args.tmp' '%1/args'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner);
}

/// The part the test program runs in its own child process: it mails the chart, waits for
/// the stand-in client, notes the private folder's mode and ends.
TEST_F(ChartSave, MailChildProgram)
{
    const QString record = qEnvironmentVariable(kMailRecordVariable);
    if (record.isEmpty())
        GTEST_SKIP() << "run by the mail test in a child program";
    ShowRuler();
    ASSERT_TRUE(document->Commands().OnCommand(nmCommand::kFileSendMail));
    for (int i = 0; i < 200 && !QFileInfo::exists(QDir(record).filePath(QStringLiteral("args")));
         ++i)
        QThread::msleep(50);
    const QString folderPath = CChartMailer::PrivateFolder();
    QFile mode(QDir(record).filePath(QStringLiteral("mode")));
    ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
    mode.write(QByteArray::number(int(QFileInfo(folderPath).permissions() & 0x7777), 16));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("two-charts.ztx"));
}

TEST_F(ChartSave, TheMailedChartGoesToTheMailClientFromAPrivateFolderThatGoesWithTheProgram)
{
    if (!qEnvironmentVariable(kMailRecordVariable).isEmpty())
        GTEST_SKIP() << "the child program";
    const QString bin = zt::test::makeTempFolder(QStringLiteral("mailbin"));
    const QString record = zt::test::makeTempFolder(QStringLiteral("mailrecord"));
    ASSERT_TRUE(writeStandInMailClient(bin, record));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QString::fromLatin1(kMailRecordVariable), record);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ChartSave.MailChildProgram")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    QStringList args = QString::fromUtf8(bytesOf(QDir(record).filePath(QStringLiteral("args"))))
                           .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QStringLiteral("--attach"));
    const QFileInfo attached(args[1]);
    EXPECT_EQ(attached.fileName(), QStringLiteral("two-charts.ztx"));
    EXPECT_TRUE(attached.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/zentrel-mail-")));
    EXPECT_EQ(bytesOf(QDir(record).filePath(QStringLiteral("mode"))), QByteArray("7700"));
    // The mailed file holds the chart with the change; the private folder went with the program.
    EXPECT_TRUE(reopensWithRulers(host, QDir(record).filePath(QStringLiteral("mailed.ztx"))));
    EXPECT_FALSE(QFileInfo::exists(attached.absolutePath()));
}

TEST_F(ChartSave, WithoutAMailClientTheMailCommandSaysSoAndSendsNothing)
{
    const QString bin = zt::test::makeTempFolder(QStringLiteral("emptybin"));
    zt::test::ScopedEnv noClient("PATH", bin.toLocal8Bit());
    ASSERT_TRUE(document->Commands().OnCommand(nmCommand::kFileSendMail));
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.contains(QStringLiteral("xdg-email")));
    EXPECT_TRUE(prompts[0].text.contains(QStringLiteral("two-charts.ztx")));
}

TEST(ChartMailer, TheMailedFileIsNamedByTheTitle)
{
    struct Case
    {
        const char *title;
        const char *name;
    };
    for (const Case c : {Case{"Title", "Title.ztx"}, Case{"org.ztx", "org.ztx"},
                         Case{"plan.ztml", "plan.ztx"}, Case{"", "Untitled.ztx"},
                         Case{"a/b", "a_b.ztx"}})
        EXPECT_EQ(CChartMailer::AttachmentName(QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.name))
            << c.title;
}

} // namespace kvx::test::ChartSaveTest
