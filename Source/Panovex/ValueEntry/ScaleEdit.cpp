#include "Panovex/ValueEntry/ScaleEdit.h"

#include <QtGui/QKeyEvent>

namespace kvx {

CScaleEdit::CScaleEdit(QWidget *parent)
    : QLineEdit(parent)
{}

CScaleEdit::~CScaleEdit() = default;

void CScaleEdit::WriteScale()
{
    setText(ScaleToStr(m_nScale));
}

bool CScaleEdit::ValidateInput()
{
    const QString typed = text();
    if (typed.trimmed().isEmpty()) {
        WriteScale();
        return false;
    }
    int percent = 0;
    if (!StrToScale(typed, percent, true)) {
        WriteScale();
        return false;
    }
    if (!VerifyScale(percent, true))
        return false;
    m_nScale = percent;
    WriteScale();
    return true;
}

void CScaleEdit::SetScalePercent(int percent, bool rewrite)
{
    m_nScale = percent;
    if (rewrite)
        WriteScale();
}

void CScaleEdit::SetScaleFactor(float factor, bool rewrite)
{
    SetScale(factor);
    if (rewrite)
        WriteScale();
}

void CScaleEdit::StepScale(int step)
{
    const long long next = (long long)m_nScale + step;
    if (next < m_nMinScale || next > m_nMaxScale)
        return;
    m_nScale = int(next);
    WriteScale();
}

void CScaleEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!ValidateInput()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (event->text().isEmpty())
        return;
    int percent = 0;
    if (StrToScale(text(), percent, false))
        SetScale(percent, false);
}

} // namespace kvx
