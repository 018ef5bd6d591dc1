#include "Stepmora/Formulas/IntEd.h"

#include <QtGui/QKeyEvent>

namespace kvx {

CIntEd::CIntEd(QWidget *parent)
    : CDblEd(parent)
{
    // The keys are checked here; the numeric edit's own checks stand aside.
    setUseSimpleEdit(true);
}

void CIntEd::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() == 1) {
        const char16_t c = typed.front().unicode();
        const bool digit = c >= u'0' && c <= u'9';
        // Backspace, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
        const bool editing = c == 8 || c == 3 || c == 22 || c == 24 || c == 26;
        if (!digit && !editing && c >= 0x20) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kvx
