#include "WidgetPrompter.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

namespace DProgress {

int CWidgetPrompter::Message(QWidget *parent, const QString &text, const QString &caption,
                             zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon)
{
    using namespace zt::platform;
    using B = QMessageBox;
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(caption);
    switch (icon) {
    case MB_ICONERROR:
        box.setIcon(B::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(B::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(B::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(B::Information);
        break;
    default:
        break;
    }
    B::StandardButtons shown;
    switch (buttons) {
    case MB_OKCANCEL:
        shown = B::Ok | B::Cancel;
        break;
    case MB_ABORTRETRYIGNORE:
        shown = B::Abort | B::Retry | B::Ignore;
        break;
    case MB_YESNOCANCEL:
        shown = B::Yes | B::No | B::Cancel;
        break;
    case MB_YESNO:
        shown = B::Yes | B::No;
        break;
    case MB_RETRYCANCEL:
        shown = B::Retry | B::Cancel;
        break;
    default:
        shown = B::Ok;
        break;
    }
    box.setStandardButtons(shown);
    switch (box.exec()) {
    case B::Ok:
        return IDOK;
    case B::Cancel:
        return IDCANCEL;
    case B::Abort:
        return IDABORT;
    case B::Retry:
        return IDRETRY;
    case B::Ignore:
        return IDIGNORE;
    case B::Yes:
        return IDYES;
    case B::No:
        return IDNO;
    default:
        return safeAnswer(buttons);
    }
}

int CWidgetPrompter::RunModal(QDialog *dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

} // namespace DProgress
