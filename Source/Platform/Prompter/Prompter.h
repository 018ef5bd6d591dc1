#pragma once
// Stands for MessageBoxW and a dialog's modal run: every message box and modal question of the
// system goes through one prompter, set once per process. The program's window answers with a
// message box or runs the dialog modally (Smorvale/Progress/WidgetPrompter.h), a test answers
// from a script, and a run without a window (the default until a prompter is set) answers
// every question with its safe answer and writes one line on stderr. Nothing here needs
// widgets: the widgets are only named.

#include <QtCore/QString>

#include <cstdint>

class QDialog;
class QWidget;

namespace zt::platform {

/// The buttons of a message box (the MB_ style values).
enum PromptButtons : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
};
/// The icon of a message box.
enum PromptIcon : unsigned {
    MB_ICONNONE = 0x00,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
/// The button chosen.
enum PromptAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

/// Splits a message-box style word (buttons in the low four bits, the icon in the next four).
inline PromptButtons promptButtonsOf(unsigned style)
{
    return PromptButtons(style & 0x0Fu);
}
inline PromptIcon promptIconOf(unsigned style)
{
    return PromptIcon(style & 0xF0u);
}

class IPrompter
{
public:
    virtual ~IPrompter() = default;
    /// Shows `text` with `caption` over `parent` (may be null) and answers the button chosen.
    virtual int Message(QWidget *parent, const QString &text, const QString &caption,
                        PromptButtons buttons, PromptIcon icon) = 0;
    /// Runs `dialog` modally and answers its result (QDialog::Accepted 1, Rejected 0).
    virtual int RunModal(QDialog *dialog) = 0;
};

/// The safe answer to a box with these buttons: the one that changes nothing (Cancel, No,
/// Abort; OK for a box with OK alone).
int safeAnswer(PromptButtons buttons);

/// The process's prompter: the one set, else the prompter of a run without a window.
IPrompter &prompter();
/// The message `number` (its text id) with `text` through the process's prompter; a run
/// without a window writes the number beside the text on stderr.
int numberedMessage(std::uint32_t number, QWidget *parent, const QString &text,
                    const QString &caption, PromptButtons buttons, PromptIcon icon);
/// Sets the process's prompter (null: back to the one of a run without a window) and
/// answers the one it replaces. The program sets its prompter once at start; a test sets its
/// own for its length and puts the former one back. The prompter is the caller's.
IPrompter *setPrompter(IPrompter *prompter);

} // namespace zt::platform
