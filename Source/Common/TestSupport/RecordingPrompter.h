#pragma once
// RecordingPrompter: the prompter of the tests. It records every message (parent, text,
// caption, buttons, icon) and answers from a script (the safe answer once the script is used
// up, counted as unscripted); a modal dialog is shown as a modal window and the test drives it
// with QTest from the step it gives (called once the dialog shows), until the dialog finishes.
// Being set, it replaces the process's prompter for its life and puts the former one back.

#include "Platform/Prompter/Prompter.h"

#include <QtCore/QString>

class QThread;

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace zt::test {

class RecordingPrompter final : public zt::platform::IPrompter
{
public:
    struct Prompt
    {
        QWidget *parent = nullptr;
        QString text;
        QString caption;
        zt::platform::PromptButtons buttons = zt::platform::MB_OK;
        zt::platform::PromptIcon icon = zt::platform::MB_ICONNONE;
        int answer = 0;
        QThread *thread = nullptr; ///< the thread that asked
    };

    /// Sets itself as the process's prompter.
    RecordingPrompter();
    ~RecordingPrompter() override;
    RecordingPrompter(const RecordingPrompter &) = delete;
    RecordingPrompter &operator=(const RecordingPrompter &) = delete;

    /// The answers the next messages get, in order.
    void Script(std::initializer_list<int> answers);
    /// What the test does to a modal dialog once it shows (it must end the dialog).
    void OnModal(std::function<void(QDialog &)> drive);

    std::vector<Prompt> Prompts() const;
    int Unscripted() const;
    int ModalRuns() const;
    /// The results the modal dialogs ended with, in the order they ran.
    std::vector<int> ModalResults() const;

    int Message(QWidget *parent, const QString &text, const QString &caption,
                zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon) override;
    int RunModal(QDialog *dialog) override;

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_script;
    std::vector<Prompt> m_prompts;
    std::function<void(QDialog &)> m_drive;
    int m_unscripted = 0;
    int m_modalRuns = 0;
    std::vector<int> m_modalResults;
    zt::platform::IPrompter *m_former = nullptr;
};

} // namespace zt::test
