#include "Panovex/Expressions/CriteriaEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace kvx {

bool CCriteriaValueLess::operator()(const CCriteriaValue &left, const CCriteriaValue &right) const
{
    switch (left.value.GetKind()) {
    case xvText:
        return QStringView(left.value.GetTextData(), qsizetype(left.value.GetTextLength())) <
               QStringView(right.value.GetTextData(), qsizetype(right.value.GetTextLength()));
    case xvInt:
    case xvInt64:
        return left.value.GetInt64() < right.value.GetInt64();
    case xvMoney:
        return left.value.GetMoney() < right.value.GetMoney();
    case xvAmount:
    case xvDate:
        return left.value.GetDouble() < right.value.GetDouble();
    default:
        return left.text < right.text;
    }
}

CCriteriaEdit::CCriteriaEdit(QWidget *parent)
    : CZTComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The typed text is the row's own: no completion list opens over the rows below while
    // typing (and takes their clicks); the suggestions are in the box's own list.
    setCompleter(nullptr);
}

int CCriteriaEdit::SetValues(const CCriteriaValueSet &values)
{
    ClearValues();
    m_values = values;
    FillCombo();
    return 1;
}

void CCriteriaEdit::ClearValues()
{
    m_values.clear();
    const QString typed = currentText();
    const QSignalBlocker quiet(this);
    clear();
    setEditText(typed);
}

void CCriteriaEdit::FillCombo()
{
    const QString typed = currentText();
    const QSignalBlocker quiet(this);
    clear();
    for (const CCriteriaValue &value : m_values)
        addItem(value.text);
    setCurrentIndex(-1);
    setEditText(typed);
}

void CCriteriaEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier && lineEdit()) {
        if (event->key() == Qt::Key_C) {
            lineEdit()->copy();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_V) {
            lineEdit()->paste();
            event->accept();
            return;
        }
    }
    CZTComboBox::keyPressEvent(event);
}

void CCriteriaEdit::resizeEvent(QResizeEvent *event)
{
    const QString typed = currentText();
    CZTComboBox::resizeEvent(event);
    if (currentText() != typed)
        setEditText(typed);
}

} // namespace kvx
