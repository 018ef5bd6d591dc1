#include "Common/TestSupport/RecordingPrompter.h"
#include "Smorvale/Progress/ProgressDlg.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace DProgress;

namespace {

constexpr int kPollLimitMs = 5000;

/// Closes a dialog that is still open after a generous time, so that a fault shows as a
/// failed test instead of a hung test program.
class Watchdog
{
public:
    explicit Watchdog(CProgressDLG *dlg, int ms = 15000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, dlg] {
            fired = true;
            dlg->Destroy();
        });
        m_timer.start(ms);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

/// A worker body given as a lambda; the callback's user data points at it.
using Work = std::function<int(IProgressDlg *)>;
int runWork(IProgressDlg *dlg, void *userData)
{
    return (*static_cast<Work *>(userData))(dlg);
}

/// Waits on the worker thread, bounded, until the dialog reports a cancel.
bool waitForAbort(IProgressDlg *dlg)
{
    for (int i = 0; i < kPollLimitMs; ++i) {
        if (dlg->IsAbort())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// Runs a dialog of the given kind with the work on a worker thread.
template <class Dlg> int run(Dlg &dlg, CProgressCancelEvent &cancel, Work &work)
{
    Watchdog watchdog(&dlg);
    const int result = CProgressDLG::RunDlg(&dlg, &runWork, &work, nullptr, &cancel);
    EXPECT_FALSE(watchdog.fired) << "the dialog did not close by itself";
    return result;
}

struct InitSink : IProgressOnInitDialogSink
{
    std::function<void(IProgressDlg *)> onInit;
    void OnProgressInitDialog(IProgressDlg *dlg) override { onInit(dlg); }
};

class ProgressDlgTest : public ::testing::Test
{
protected:
    /// Every modal run and message of a test goes through it.
    zt::test::RecordingPrompter prompter;
};

} // namespace

TEST_F(ProgressDlgTest, WorkerRunReturningZeroFinishesTheDialog)
{
    CProgressCancelEvent cancel;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    Qt::HANDLE workerThread = nullptr;
    std::vector<bool> steps;
    int init = 0, finish = -2, destroy = -2;
    Work work = [&](IProgressDlg *p) {
        workerThread = QThread::currentThreadId();
        init = p->Init(); // the dialog initialised itself before the worker started
        p->SetLimit(10);
        p->SetTaskName("Reading the chart");
        p->SetCaption("Import");
        for (int i = 0; i < 10; ++i)
            steps.push_back(p->StepIt());
        finish = p->Finish();
        destroy = p->Destroy();
        return 0;
    };
    EXPECT_EQ(run(dlg, cancel, work), eProgressFinished);
    EXPECT_EQ(dlg.GetThreadResult(), 0);
    EXPECT_NE(workerThread, QThread::currentThreadId());
    EXPECT_EQ(init, -1);
    EXPECT_EQ(steps, std::vector<bool>(10, true));
    EXPECT_EQ(finish, 0);
    EXPECT_EQ(destroy, 0);
    // The worker's changes reached the widgets on this thread.
    EXPECT_EQ(dlg.progressBar()->maximum(), 10);
    EXPECT_EQ(dlg.progressBar()->value(), 10);
    EXPECT_EQ(dlg.textLabel()->text(), "Reading the chart");
    EXPECT_EQ(dlg.windowTitle(), "Import");
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ProgressDlgTest, DoProgressBarRunsTheCallbackOnAWorker)
{
    Work work = [](IProgressDlg *p) {
        p->SetLimit(3);
        p->StepIt(3);
        p->Finish();
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(CProgressDLG::DoProgressBar(&runWork, &work), eProgressFinished);
    EXPECT_EQ(CFtpProgressDlg::DoProgressBar(&runWork, &work), eProgressFinished);
    EXPECT_EQ(CMailProgressDlg::DoProgressBar(&runWork, &work), eProgressFinished);
}

TEST_F(ProgressDlgTest, OneCancelIsReportedOnceAndTheDialogWaitsForTheWorker)
{
    CProgressCancelEvent cancel;
    InitSink sink;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, &sink, nullptr, &cancel);
    sink.onInit = [&](IProgressDlg *) {
        QTimer::singleShot(0, &dlg, [&] { dlg.cancelButton()->click(); });
    };
    bool first = false, second = true;
    int abortAgain = 0, finishAfter = 0;
    bool stepAfter = true;
    Work work = [&](IProgressDlg *p) {
        p->SetLimit(100);
        first = waitForAbort(p);
        second = p->IsAbort();
        abortAgain = p->Abort();
        finishAfter = p->Finish();
        stepAfter = p->StepIt();
        // Still open after the click: the text line still takes a text.
        p->SetTaskName("Cancelling");
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(run(dlg, cancel, work), eProgressAborted);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(abortAgain, -1);
    EXPECT_EQ(finishAfter, -1);
    EXPECT_FALSE(stepAfter);
    EXPECT_EQ(dlg.textLabel()->text(), "Cancelling");
}

TEST_F(ProgressDlgTest, StepsThatPassTheEndLeaveTheBar)
{
    const struct
    {
        enum { Limit, Reset, Step } op;
        int arg;
        bool result;
        int position;
        int limit;
    } rows[] = {
        {rows[0].Limit, 100, true, 0, 100}, {rows[0].Step, 98, true, 98, 100},
        {rows[0].Step, 5, true, 98, 100},   {rows[0].Step, 2, true, 100, 100},
        {rows[0].Step, 1, true, 100, 100},  {rows[0].Reset, 50, true, 0, 50},
        {rows[0].Step, -1, true, 0, 50},    {rows[0].Step, 50, true, 50, 50},
        {rows[0].Limit, 20, true, 20, 20},  {rows[0].Step, INT_MAX, true, 20, 20},
    };
    CProgressCancelEvent cancel;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    std::vector<std::tuple<bool, int, int>> seen;
    auto *dialog = &dlg;
    Work work = [&](IProgressDlg *p) {
        for (const auto &row : rows) {
            bool result = true;
            if (row.op == row.Limit)
                p->SetLimit(row.arg);
            else if (row.op == row.Reset)
                p->ResetProgress(row.arg);
            else
                result = p->StepIt(row.arg);
            seen.emplace_back(result, dialog->progressPosition(), dialog->progressLimit());
        }
        p->Destroy();
        return 0;
    };
    run(dlg, cancel, work);
    ASSERT_EQ(seen.size(), std::size(rows));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(std::get<0>(seen[i]), rows[i].result) << "row " << i;
        EXPECT_EQ(std::get<1>(seen[i]), rows[i].position) << "row " << i;
        EXPECT_EQ(std::get<2>(seen[i]), rows[i].limit) << "row " << i;
    }
    EXPECT_EQ(dlg.progressBar()->value(), 20);
    EXPECT_EQ(dlg.progressBar()->maximum(), 20);
}

TEST_F(ProgressDlgTest, MessageBoxFromTheWorkerIsAnsweredOnTheDialogsThread)
{
    using namespace zt::platform;
    QThread *uiThread = QThread::currentThread();
    QApplication::setApplicationDisplayName(QStringLiteral("Zentrel"));
    // "OK" to the first box, "No" to the question; the last box is left to the safe answer.
    prompter.Script({IDOK, IDNO});
    CProgressCancelEvent cancel;
    InitSink sink;
    int answerOnUi = 0;
    // On the dialog's own thread the box is shown at once.
    sink.onInit = [&](IProgressDlg *p) { answerOnUi = p->ShowMessage("Starting", 1); };
    CFtpProgressDlg dlg(CProgressDLG::IDD_FTP_PROGRESS, 5416, &sink, nullptr, &cancel);
    int answer1 = 0, answer2 = 0;
    Work work = [&](IProgressDlg *p) {
        answer1 = p->ShowMessage("Overwrite the file on the server?",
                                 unsigned(MB_YESNO) | MB_ICONQUESTION);
        answer2 = p->ShowMessage("Upload failed", MB_ICONWARNING);
        p->Finish();
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(run(dlg, cancel, work), eProgressFinished);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(answerOnUi, IDOK);
    EXPECT_EQ(answer1, IDNO);
    EXPECT_EQ(answer2, IDOK);
    EXPECT_EQ(prompter.Unscripted(), 1);
    const std::vector<zt::test::RecordingPrompter::Prompt> asked = prompter.Prompts();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Starting");
    EXPECT_EQ(asked[0].buttons, MB_OKCANCEL);
    EXPECT_EQ(asked[1].text, "Overwrite the file on the server?");
    EXPECT_EQ(asked[1].buttons, MB_YESNO);
    EXPECT_EQ(asked[1].icon, MB_ICONQUESTION);
    EXPECT_EQ(asked[2].buttons, MB_OK);
    EXPECT_EQ(asked[2].icon, MB_ICONWARNING);
    for (const auto &prompt : asked) {
        EXPECT_EQ(prompt.thread, uiThread) << prompt.text.toStdString();
        EXPECT_EQ(prompt.parent, &dlg) << prompt.text.toStdString();
        EXPECT_EQ(prompt.caption, "Zentrel");
    }
}

TEST_F(ProgressDlgTest, WithoutAWindowTheDialogIsNotRunAndQuestionsGetTheirSafeAnswer)
{
    using namespace zt::platform;
    // The prompter of a run without a window stands in while the test's is away.
    IPrompter *former = setPrompter(nullptr);
    CProgressCancelEvent cancel;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    bool ran = false;
    Work work = [&](IProgressDlg *p) {
        ran = true;
        p->Destroy();
        return 0;
    };
    const int state = CProgressDLG::RunDlg(&dlg, &runWork, &work, nullptr, &cancel);
    QCoreApplication::processEvents();
    const int question = dlg.ShowMessage("Replace the file?", MB_YESNOCANCEL);
    setPrompter(former);
    EXPECT_EQ(state, eProgressRunning);
    EXPECT_FALSE(ran);
    EXPECT_EQ(question, IDCANCEL);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    struct Row
    {
        PromptButtons buttons;
        int safe;
    };
    for (const Row &row : {Row{MB_OK, IDOK}, Row{MB_OKCANCEL, IDCANCEL},
                           Row{MB_ABORTRETRYIGNORE, IDABORT}, Row{MB_YESNOCANCEL, IDCANCEL},
                           Row{MB_YESNO, IDNO}, Row{MB_RETRYCANCEL, IDCANCEL}})
        EXPECT_EQ(safeAnswer(row.buttons), row.safe) << row.buttons;
}

TEST_F(ProgressDlgTest, AModalDialogIsShownForTheTestToDrive)
{
    QDialog dialog;
    bool shownModal = false;
    prompter.OnModal([&](QDialog &shown) {
        shownModal = shown.isVisible() && shown.isModal();
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Rejected);
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(dialog.isVisible());
    prompter.OnModal([](QDialog &shown) { shown.accept(); });
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

TEST_F(ProgressDlgTest, WorkerEndingWithoutDestroyStillClosesTheDialog)
{
    const struct
    {
        bool finish;
        int state;
        const char *why;
    } rows[] = {
        {true, eProgressFinished, "finished, then returned without Destroy"},
        {false, eProgressAborted, "returned at once: closing counts as a cancel"},
    };
    for (const auto &row : rows) {
        CProgressCancelEvent cancel;
        CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
        Work work = [&](IProgressDlg *p) {
            p->SetLimit(2);
            p->StepIt(2);
            if (row.finish)
                p->Finish();
            return 5;
        };
        EXPECT_EQ(run(dlg, cancel, work), row.state) << row.why;
        EXPECT_EQ(dlg.GetThreadResult(), 5) << row.why;
        EXPECT_FALSE(dlg.isVisible()) << row.why;
    }
}

TEST_F(ProgressDlgTest, CancelAfterFinishNeitherAbortsNorCloses)
{
    CProgressCancelEvent cancel;
    CFtpProgressDlg dlg(CProgressDLG::IDD_FTP_PROGRESS, 5416, nullptr, nullptr, &cancel);
    bool abortSeen = true, textTaken = false, visibleAfterClick = false;
    Work work = [&](IProgressDlg *p) {
        p->Finish();
        QMetaObject::invokeMethod(
            &dlg,
            [&] {
                dlg.cancelButton()->click();
                visibleAfterClick = dlg.isVisible();
            },
            Qt::BlockingQueuedConnection);
        abortSeen = p->IsAbort();
        textTaken = p->SetDescriptionText("Upload complete");
        p->Destroy();
        return 0;
    };
    EXPECT_EQ(run(dlg, cancel, work), eProgressFinished);
    EXPECT_FALSE(abortSeen);
    EXPECT_TRUE(visibleAfterClick);
    EXPECT_TRUE(textTaken);
    EXPECT_EQ(dlg.textLabel()->text(), "Upload complete");
}

TEST_F(ProgressDlgTest, DescriptionTextOnlyForFtpAndMailDialogs)
{
    CProgressCancelEvent cancel;
    InitSink sink;
    std::vector<bool> results;
    sink.onInit = [&](IProgressDlg *p) {
        results.push_back(p->SetDescriptionText("text"));
        results.push_back(p->SetDescriptionText(QString()));
    };
    Work work = [](IProgressDlg *p) {
        p->Destroy();
        return 0;
    };
    CProgressDLG plain(CProgressDLG::IDD_PROGRESS, 5416, &sink, nullptr, &cancel);
    plain.textLabel()->setText("before");
    run(plain, cancel, work);
    CFtpProgressDlg ftp(CProgressDLG::IDD_FTP_PROGRESS, 5416, &sink, nullptr, &cancel);
    run(ftp, cancel, work);
    CMailProgressDlg mail(CProgressDLG::IDD_MAIL_PROGRESS, 1211, &sink, nullptr, &cancel);
    run(mail, cancel, work);

    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(plain.textLabel()->text(), "before");
    EXPECT_EQ(ftp.textLabel()->text(), "text");
    EXPECT_EQ(mail.textLabel()->text(), "text");
    // The mail dialog has a title and no Cancel button; the others have Cancel.
    EXPECT_EQ(mail.windowTitle(), "Sending E-mail");
    EXPECT_EQ(mail.cancelButton(), nullptr);
    ASSERT_NE(plain.cancelButton(), nullptr);
    EXPECT_EQ(plain.cancelButton()->text(), "Cancel");
    EXPECT_EQ(mail.progressBar()->objectName(), "progress1211");
}

TEST_F(ProgressDlgTest, NothingActsWhileTheDialogIsNotOpen)
{
    CProgressCancelEvent cancel;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    EXPECT_FALSE(dlg.StepIt());
    EXPECT_EQ(dlg.Finish(), -1);
    EXPECT_EQ(dlg.Abort(), -1);
    EXPECT_EQ(dlg.Init(), -1);
    EXPECT_EQ(dlg.Destroy(), -1);
    dlg.SetLimit(5);
    EXPECT_EQ(dlg.progressLimit(), 100);
    EXPECT_EQ(dlg.GetCurProgressEvent(), eProgressRunning);
    EXPECT_EQ(dlg.GetHWNDDlg(), &dlg);

    // No cancel event or no dialog: -1 at once, nothing shown, nothing run.
    bool ran = false;
    Work work = [&](IProgressDlg *) {
        ran = true;
        return 0;
    };
    EXPECT_EQ(CProgressDLG::RunDlg(&dlg, &runWork, &work, nullptr, nullptr), -1);
    EXPECT_EQ(CProgressDLG::RunDlg(nullptr, &runWork, &work, nullptr, &cancel), -1);
    EXPECT_FALSE(ran);
}

TEST_F(ProgressDlgTest, OwnThreadFunctionAndMissingCallback)
{
    // Without a callback the default thread function answers -1 and the dialog closes.
    CProgressCancelEvent cancel;
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    Watchdog watchdog(&dlg);
    CProgressDLG::RunDlg(&dlg, nullptr, nullptr, nullptr, &cancel);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_EQ(dlg.GetThreadResult(), -1);

    // A thread function of the caller's gets the whole parameter block.
    static ThrProcessParam seen;
    CProgressDLG dlg2(CProgressDLG::IDD_PROGRESS, 5416, nullptr, nullptr, &cancel);
    int marker = 0;
    const int result = CProgressDLG::RunDlg(
        &dlg2, &runWork, &marker,
        [](ThrProcessParam *param) {
            seen = *param;
            param->dlg->Finish();
            param->dlg->Destroy();
            return 42;
        },
        &cancel);
    EXPECT_EQ(result, eProgressFinished);
    EXPECT_EQ(dlg2.GetThreadResult(), 42);
    EXPECT_EQ(seen.callback, &runWork);
    EXPECT_EQ(seen.dlg, &dlg2);
    EXPECT_EQ(seen.userData, &marker);
    EXPECT_EQ(seen.cancelEvent, &cancel);
}

TEST_F(ProgressDlgTest, WorkerThreadGivenByTheCallerStartsWhenTheDialogOpens)
{
    CProgressCancelEvent cancel;
    CProgressDLG *dialog = nullptr;
    bool openWhenStarted = false;
    QThread *worker = QThread::create([&] {
        dialog->SetLimit(4);
        openWhenStarted = dialog->StepIt(4); // false unless the dialog is open and running
        dialog->Finish();
        dialog->Destroy();
    });
    CProgressDLG dlg(CProgressDLG::IDD_PROGRESS, 5416, nullptr, worker, &cancel);
    dialog = &dlg;
    EXPECT_FALSE(worker->isRunning());
    Watchdog watchdog(&dlg);
    EXPECT_EQ(CProgressDLG::RunDlg(&dlg, nullptr, nullptr, nullptr, &cancel), eProgressFinished);
    EXPECT_FALSE(watchdog.fired);
    EXPECT_TRUE(openWhenStarted);
    EXPECT_TRUE(worker->isFinished());
    EXPECT_EQ(dlg.progressBar()->value(), 4);
}
