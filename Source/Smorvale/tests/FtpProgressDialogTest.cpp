// Uploads driven from the worker thread of the real FTP progress dialog: the display
// follows the transfer, and its Cancel button stops it.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Smorvale/Ftp/FtpDataManager.h"
#include "Smorvale/Ftp/FtpSslDataManager.h"
#include "Smorvale/Progress/ProgressDlg.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace DProgress;
using zt::test::FtpTestServer;

namespace {

constexpr int kFtpDialogTimeoutSeconds = 5;
constexpr int kFtpDialogWatchdogMs = 20000;

using FtpDialogWork = std::function<int(IProgressDlg *)>;

int ftpDialogRunWork(IProgressDlg *dlg, void *userData)
{
    return (*static_cast<FtpDialogWork *>(userData))(dlg);
}

/// Runs the dialog with the work on its worker; a watchdog closes a dialog that hangs.
int ftpDialogRun(CProgressDLG &dlg, CProgressCancelEvent &cancel, FtpDialogWork &work)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool fired = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        fired = true;
        dlg.Destroy();
    });
    watchdog.start(kFtpDialogWatchdogMs);
    // The dialog's modal run goes through the prompter, as in the program.
    zt::test::RecordingPrompter prompter;
    const int state = CProgressDLG::RunDlg(&dlg, &ftpDialogRunWork, &work, nullptr, &cancel);
    EXPECT_FALSE(fired) << "the dialog did not close by itself";
    return state;
}

/// Passes everything to the dialog; at the chosen step it presses the dialog's Cancel
/// button on the dialog's thread and waits until that is done.
class CancelAtStepProgress : public IProgressDlg
{
public:
    CancelAtStepProgress(IProgressDlg *inner, CProgressDLG *dlg, int step)
        : m_inner(inner)
        , m_dlg(dlg)
        , m_step(step)
    {}
    void SetCaption(const QString &text) override { m_inner->SetCaption(text); }
    bool SetDescriptionText(const QString &text) override
    {
        return m_inner->SetDescriptionText(text);
    }
    void SetTaskName(const QString &text) override { m_inner->SetTaskName(text); }
    void SetLimit(int upper) override { m_inner->SetLimit(upper); }
    void ResetProgress(int upper) override { m_inner->ResetProgress(upper); }
    bool StepIt(int count) override
    {
        const bool ok = m_inner->StepIt(count);
        m_steps += count;
        if (m_steps == m_step) {
            QMetaObject::invokeMethod(
                m_dlg, [this] { m_dlg->cancelButton()->click(); }, Qt::BlockingQueuedConnection);
        }
        return ok;
    }
    bool StepIt() override { return StepIt(1); }
    bool IsAbort() override { return m_inner->IsAbort(); }
    int Abort() override { return m_inner->Abort(); }
    int Finish() override { return m_inner->Finish(); }
    int Init() override { return m_inner->Init(); }
    int Destroy() override { return m_inner->Destroy(); }
    QWidget *GetHWNDDlg() override { return m_inner->GetHWNDDlg(); }
    int ShowMessage(const QString &text, unsigned type) override
    {
        return m_inner->ShowMessage(text, type);
    }

private:
    IProgressDlg *m_inner;
    CProgressDLG *m_dlg;
    int m_step;
    int m_steps = 0;
};

QString ftpDialogLocalFile(qsizetype size)
{
    const QString path =
        zt::test::makeTempFolder(QStringLiteral("ftp-dialog")) + QStringLiteral("/file.bin");
    zt::test::writeFile(path, QByteArray(size, 'z'));
    return path;
}

} // namespace

TEST(FtpProgressDialog, CancelButtonStopsAPlainUploadAndRemovesTheFile)
{
    FtpTestServer server;
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpDataManager manager;
    manager.setTimeoutSeconds(kFtpDialogTimeoutSeconds);
    ASSERT_TRUE(manager.Connect(QStringLiteral("127.0.0.1"), server.user(), server.password(),
                                server.port()));

    CProgressCancelEvent cancel;
    CFtpProgressDlg dlg(CProgressDLG::IDD_FTP_PROGRESS, 5416, nullptr, nullptr, &cancel);
    const QString local = ftpDialogLocalFile(300 * 1024);
    bool uploaded = true;
    FtpDialogWork work = [&](IProgressDlg *p) {
        CancelAtStepProgress cancelling(p, &dlg, 10);
        uploaded = manager.LocFileToFtpFile(local, QStringLiteral("dialog.bin"), &cancelling);
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(ftpDialogRun(dlg, cancel, work), eProgressAborted);
    EXPECT_FALSE(uploaded);
    EXPECT_EQ(dlg.progressPosition(), 10);
    EXPECT_EQ(dlg.progressLimit(), 301);
    EXPECT_FALSE(QFileInfo::exists(server.rootFolder() + QStringLiteral("/dialog.bin")));
}

TEST(FtpProgressDialog, FtpsUploadShowsItsStagesAndFillsTheBar)
{
    FtpTestServer::Options options;
    options.tls = true;
    FtpTestServer server(options);
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpSslDataManager manager(false);
    manager.client().setTimeoutSeconds(kFtpDialogTimeoutSeconds);
    manager.client().setTrustedCertificates(server.certificateFile());
    ASSERT_TRUE(manager.Connect(QStringLiteral("127.0.0.1"), server.user(), server.password(),
                                server.port()));

    CProgressCancelEvent cancel;
    CFtpProgressDlg dlg(CProgressDLG::IDD_FTP_PROGRESS, 5416, nullptr, nullptr, &cancel);
    const QString local = ftpDialogLocalFile(20 * 1024 + 5);
    bool uploaded = false;
    FtpDialogWork work = [&](IProgressDlg *p) {
        uploaded = manager.LocFileToFtpFile(local, QStringLiteral("shown.bin"), p);
        p->Finish();
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(ftpDialogRun(dlg, cancel, work), eProgressFinished);
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(dlg.progressLimit(), 21);
    EXPECT_EQ(dlg.progressPosition(), 21);
    EXPECT_EQ(dlg.textLabel()->text(), QStringLiteral("Push data complete."));
    EXPECT_EQ(QFileInfo(server.rootFolder() + QStringLiteral("/shown.bin")).size(), 20 * 1024 + 5);
}
