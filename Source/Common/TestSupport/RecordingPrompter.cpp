#include "RecordingPrompter.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

namespace zt::test {

RecordingPrompter::RecordingPrompter()
    : m_former(zt::platform::setPrompter(this))
{}

RecordingPrompter::~RecordingPrompter()
{
    zt::platform::setPrompter(m_former);
}

void RecordingPrompter::Script(std::initializer_list<int> answers)
{
    std::lock_guard lock(m_mutex);
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

void RecordingPrompter::OnModal(std::function<void(QDialog &)> drive)
{
    std::lock_guard lock(m_mutex);
    m_drive = std::move(drive);
}

std::vector<RecordingPrompter::Prompt> RecordingPrompter::Prompts() const
{
    std::lock_guard lock(m_mutex);
    return m_prompts;
}

int RecordingPrompter::Unscripted() const
{
    std::lock_guard lock(m_mutex);
    return m_unscripted;
}

int RecordingPrompter::ModalRuns() const
{
    std::lock_guard lock(m_mutex);
    return m_modalRuns;
}

std::vector<int> RecordingPrompter::ModalResults() const
{
    std::lock_guard lock(m_mutex);
    return m_modalResults;
}

int RecordingPrompter::Message(QWidget *parent, const QString &text, const QString &caption,
                               zt::platform::PromptButtons buttons,
                               zt::platform::PromptIcon icon)
{
    std::lock_guard lock(m_mutex);
    Prompt prompt{parent, text, caption, buttons, icon, 0, QThread::currentThread()};
    if (m_script.empty()) {
        prompt.answer = zt::platform::safeAnswer(buttons);
        ++m_unscripted;
    } else {
        prompt.answer = m_script.front();
        m_script.pop_front();
    }
    m_prompts.push_back(prompt);
    return prompt.answer;
}

int RecordingPrompter::RunModal(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    std::function<void(QDialog &)> drive;
    {
        std::lock_guard lock(m_mutex);
        ++m_modalRuns;
        drive = m_drive;
    }
    // A modal window with its own event loop until the dialog finishes, as a modal run has.
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    if (drive)
        QTimer::singleShot(0, dialog, [dialog, drive] { drive(*dialog); });
    if (dialog->isVisible())
        loop.exec();
    const int result = dialog->result();
    std::lock_guard lock(m_mutex);
    m_modalResults.push_back(result);
    return result;
}

} // namespace zt::test
