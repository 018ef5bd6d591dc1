#include "ProgressDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/SysData/SmorvaleResources.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace DProgress {
namespace {

constexpr int kTextCtrlId = 5417;

int defaultThreadFunc(ThrProcessParam *param)
{
    if (!param || !param->callback)
        return -1;
    return param->callback(param->dlg, param->userData);
}

} // namespace

CProgressDLG::CProgressDLG(int templateId, int progressCtrlId, IProgressOnInitDialogSink *sink,
                           QThread *worker, CProgressCancelEvent *cancelEvent, QWidget *parent)
    : QDialog(parent)
    , m_templateId(templateId)
    , m_progressCtrlId(progressCtrlId)
    , m_sink(sink)
    , m_worker(worker)
    , m_cancelEvent(cancelEvent)
{
    setModal(true);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text%1").arg(kTextCtrlId));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progress%1").arg(progressCtrlId));
    m_bar->setRange(0, m_upper);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    int widthDlu = 207;
    if (templateId == IDD_FTP_PROGRESS) {
        widthDlu = 223;
        layout->addWidget(m_bar);
        layout->addWidget(m_text);
    } else {
        layout->addWidget(m_text);
        layout->addWidget(m_bar);
    }
    if (templateId == IDD_MAIL_PROGRESS) {
        widthDlu = 243;
        setWindowTitle(sm::smorvaleString(sm::IDS_MAIL_PROGRESS_TITLE));
    } else {
        m_cancel = new QPushButton(sm::smorvaleString(sm::IDS_PROGRESS_CANCEL), this);
        // Enter must not press Cancel: only a click, Escape or the close box does.
        m_cancel->setAutoDefault(false);
        m_cancel->setDefault(false);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(m_cancel);
        layout->addLayout(row);
        connect(m_cancel, &QPushButton::clicked, this, &CProgressDLG::reject);
    }
    // Dialog units across: a quarter of the average character width each.
    setMinimumWidth(widthDlu * fontMetrics().averageCharWidth() / 4);
}

CProgressDLG::~CProgressDLG()
{
    if (m_worker) {
        // A worker that was started is waited for: a running thread must not be deleted.
        m_worker->wait();
        delete m_worker;
    }
}

int CProgressDLG::DoProgressBar(ProgressCallback callback, void *userData,
                                IProgressOnInitDialogSink *sink, ProgressThreadFunc threadFunc)
{
    CProgressCancelEvent cancel;
    CProgressDLG dlg(IDD_PROGRESS, 5416, sink, nullptr, &cancel, QApplication::activeWindow());
    return RunDlg(&dlg, callback, userData, threadFunc, &cancel);
}

int CFtpProgressDlg::DoProgressBar(ProgressCallback callback, void *userData,
                                   ProgressThreadFunc threadFunc)
{
    CProgressCancelEvent cancel;
    CFtpProgressDlg dlg(IDD_FTP_PROGRESS, 5416, nullptr, nullptr, &cancel,
                        QApplication::activeWindow());
    return RunDlg(&dlg, callback, userData, threadFunc, &cancel);
}

int CMailProgressDlg::DoProgressBar(ProgressCallback callback, void *userData,
                                    ProgressThreadFunc threadFunc)
{
    CProgressCancelEvent cancel;
    CMailProgressDlg dlg(IDD_MAIL_PROGRESS, 1211, nullptr, nullptr, &cancel,
                         QApplication::activeWindow());
    return RunDlg(&dlg, callback, userData, threadFunc, &cancel);
}

int CProgressDLG::RunDlg(CProgressDLG *dlg, ProgressCallback callback, void *userData,
                         ProgressThreadFunc threadFunc, CProgressCancelEvent *cancelEvent)
{
    if (!dlg || !cancelEvent)
        return eProgressRunning;
    if (!dlg->m_cancelEvent)
        dlg->m_cancelEvent = cancelEvent;
    dlg->SetThreadFunc(threadFunc ? threadFunc : &defaultThreadFunc);
    ThrProcessParam param;
    param.callback = callback;
    param.dlg = dlg;
    param.userData = userData;
    param.cancelEvent = cancelEvent;
    dlg->SetThreadParam(&param);

    {
        std::lock_guard lock(dlg->m_mutex);
        dlg->m_open = true;
    }
    // The worker starts once the dialog shows; a prompter that shows no dialog (a run without
    // a window) leaves it unstarted.
    QMetaObject::invokeMethod(
        dlg,
        [dlg] {
            if (dlg->isVisible())
                dlg->OnInitDialog();
        },
        Qt::QueuedConnection);
    zt::platform::prompter().RunModal(dlg);
    {
        std::lock_guard lock(dlg->m_mutex);
        dlg->m_open = false;
    }

    // The worker may still be finishing (and may still ask for a message box): wait for it
    // with events flowing, so that nothing it waits for on this thread can dead-lock.
    if (QThread *worker = dlg->m_worker) {
        QEventLoop loop;
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        if (worker->isRunning())
            loop.exec();
        worker->wait();
    }
    return dlg->GetCurProgressEvent();
}

void CProgressDLG::OnInitDialog()
{
    if (m_sink)
        m_sink->OnProgressInitDialog(this);
    if (!m_worker && m_threadFunc) {
        m_worker = QThread::create([this] { m_threadResult = m_threadFunc(&m_param); });
    }
    if (!m_worker || !m_cancelEvent) {
        // Nothing to run: the dialog ends at once, the state stays "running".
        {
            std::lock_guard lock(m_mutex);
            m_closingAllowed = true;
        }
        QDialog::reject();
        return;
    }
    connect(m_worker, &QThread::finished, this, &CProgressDLG::onWorkerFinished,
            Qt::QueuedConnection);
    Init();
    m_worker->start();
}

void CProgressDLG::onWorkerFinished()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        // A worker that ended without Destroy would leave the dialog open for good.
        m_closingAllowed = true;
    }
    reject();
}

void CProgressDLG::SetThreadFunc(ProgressThreadFunc func)
{
    m_threadFunc = func;
}

void CProgressDLG::SetThreadParam(const ThrProcessParam *param)
{
    if (param)
        m_param = *param;
}

void CProgressDLG::SetStopedThread(QThread *worker)
{
    if (m_worker && m_worker != worker) {
        m_worker->wait();
        delete m_worker;
    }
    m_worker = worker;
}

void CProgressDLG::SetAbortEvt(CProgressCancelEvent *cancelEvent)
{
    m_cancelEvent = cancelEvent;
}

int CProgressDLG::GetCurProgressEvent() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

int CProgressDLG::progressPosition() const
{
    std::lock_guard lock(m_mutex);
    return m_position;
}

int CProgressDLG::progressLimit() const
{
    std::lock_guard lock(m_mutex);
    return m_upper;
}

bool CProgressDLG::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

void CProgressDLG::onDialogThread(std::function<void()> f)
{
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void CProgressDLG::SetCaption(const QString &text)
{
    if (!isOpen())
        return;
    onDialogThread([this, text] { setWindowTitle(text); });
}

bool CProgressDLG::SetDescriptionText(const QString &)
{
    return false;
}

bool CProgressDLG::setTextLine(const QString &text)
{
    if (!isOpen() || text.isEmpty())
        return false;
    onDialogThread([this, text] { m_text->setText(text); });
    return true;
}

bool CFtpProgressDlg::SetDescriptionText(const QString &text)
{
    return setTextLine(text);
}

bool CMailProgressDlg::SetDescriptionText(const QString &text)
{
    return setTextLine(text);
}

void CProgressDLG::SetTaskName(const QString &text)
{
    if (!isOpen())
        return;
    onDialogThread([this, text] { m_text->setText(text); });
}

void CProgressDLG::SetLimit(int upper)
{
    int position;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        m_upper = std::max(upper, 0);
        m_position = std::min(m_position, m_upper);
        upper = m_upper;
        position = m_position;
    }
    onDialogThread([this, upper, position] {
        m_bar->setRange(0, upper);
        m_bar->setValue(position);
    });
}

void CProgressDLG::ResetProgress(int upper)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        m_position = 0;
        m_upper = std::max(upper, 0);
        upper = m_upper;
    }
    onDialogThread([this, upper] {
        m_bar->setValue(0);
        m_bar->setRange(0, upper);
    });
}

bool CProgressDLG::StepIt(int count)
{
    int position;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open || m_state != eProgressRunning)
            return false;
        // A step that would pass either end leaves the bar where it is.
        const long long next = (long long)m_position + count;
        if (next > m_upper || next < 0)
            return true;
        m_position = int(next);
        position = m_position;
    }
    onDialogThread([this, position] { m_bar->setValue(position); });
    return true;
}

bool CProgressDLG::StepIt()
{
    return StepIt(1);
}

bool CProgressDLG::IsAbort()
{
    return m_cancelEvent && m_cancelEvent->testAndReset();
}

int CProgressDLG::Abort()
{
    std::lock_guard lock(m_mutex);
    if (!m_open || m_state != eProgressRunning)
        return -1;
    if (m_cancelEvent)
        m_cancelEvent->set();
    m_state = eProgressAborted;
    return 0;
}

int CProgressDLG::Finish()
{
    int upper;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open || m_state != eProgressRunning)
            return -1;
        m_position = m_upper;
        m_state = eProgressFinished;
        upper = m_upper;
    }
    onDialogThread([this, upper] { m_bar->setValue(upper); });
    return 0;
}

int CProgressDLG::Init()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_open || m_initialised)
            return -1;
        m_position = 0;
        if (m_cancelEvent)
            m_cancelEvent->reset();
        m_state = eProgressRunning;
        m_initialised = true;
    }
    onDialogThread([this] { m_bar->setValue(0); });
    return 0;
}

int CProgressDLG::Destroy()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return -1;
        m_closingAllowed = true;
    }
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
    return 0;
}

QWidget *CProgressDLG::GetHWNDDlg()
{
    return this;
}

int CProgressDLG::ShowMessage(const QString &text, unsigned type)
{
    const auto show = [this, &text, type] {
        return zt::platform::prompter().Message(this, text, QApplication::applicationDisplayName(),
                                                zt::platform::promptButtonsOf(type),
                                                zt::platform::promptIconOf(type));
    };
    if (QThread::currentThread() == thread())
        return show();
    if (!isOpen())
        return 0;
    // The worker waits for the answer; the dialog's thread keeps processing events until
    // the worker has ended, so this cannot dead-lock.
    int answer = 0;
    QMetaObject::invokeMethod(
        this, [&] { answer = isOpen() ? show() : 0; }, Qt::BlockingQueuedConnection);
    return answer;
}

void CProgressDLG::accept()
{}

void CProgressDLG::reject()
{
    bool close;
    {
        std::lock_guard lock(m_mutex);
        if (m_open && m_state == eProgressRunning) {
            if (m_cancelEvent)
                m_cancelEvent->set();
            m_state = eProgressAborted;
        }
        close = m_closingAllowed || !m_open;
    }
    if (close)
        QDialog::reject();
}

} // namespace DProgress
