#pragma once
// CWidgetPrompter: the program's prompter: a message box over the parent with the buttons and
// icon asked for, and a dialog run modally. The program sets it once at start
// (zt::platform::setPrompter); every message box and modal dialog then goes through it.

#include "Platform/Prompter/Prompter.h"

namespace DProgress {

class CWidgetPrompter final : public zt::platform::IPrompter
{
public:
    int Message(QWidget *parent, const QString &text, const QString &caption,
                zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon) override;
    int RunModal(QDialog *dialog) override;
};

} // namespace DProgress
