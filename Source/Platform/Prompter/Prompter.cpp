#include "Platform/Prompter/Prompter.h"

#include <atomic>
#include <cstdio>

namespace zt::platform {

namespace {

/// A run without a window: the safe answer, and the question on stderr.
class BatchPrompter final : public IPrompter
{
public:
    int Message(QWidget *, const QString &text, const QString &caption, PromptButtons buttons,
                PromptIcon) override
    {
        const int answer = safeAnswer(buttons);
        std::fprintf(stderr, "%s: %s [answered %d]\n", qUtf8Printable(caption),
                     qUtf8Printable(QString(text).replace(u'\n', u' ')), answer);
        return answer;
    }
    int RunModal(QDialog *) override
    {
        std::fprintf(stderr, "a dialog was not shown: no window [answered 0]\n");
        return 0;
    }
};

BatchPrompter batchPrompter;
std::atomic<IPrompter *> processPrompter{nullptr};

} // namespace

int safeAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

IPrompter &prompter()
{
    IPrompter *set = processPrompter.load();
    return set ? *set : batchPrompter;
}

int numberedMessage(std::uint32_t number, QWidget *parent, const QString &text,
                    const QString &caption, PromptButtons buttons, PromptIcon icon)
{
    if (IPrompter *set = processPrompter.load())
        return set->Message(parent, text, caption, buttons, icon);
    const int answer = safeAnswer(buttons);
    std::fprintf(stderr, "%s: %s [message %u, answered %d]\n", qUtf8Printable(caption),
                 qUtf8Printable(QString(text).replace(u'\n', u' ')), unsigned(number), answer);
    return answer;
}

IPrompter *setPrompter(IPrompter *prompter)
{
    return processPrompter.exchange(prompter);
}

} // namespace zt::platform
