#include "Stepmora/Formulas/IntExtComboBox.h"

#include "Stepmora/Formulas/IntEd.h"

namespace kvx {

CIntExtComboBox::CIntExtComboBox(bool withTypingField, QWidget *parent)
    : QComboBox(parent)
{
    if (withTypingField) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        m_edit = new CIntEd(this);
        setLineEdit(m_edit);
        setCompleter(nullptr);
    }
}

CIntEd *CIntExtComboBox::InnerEdit() const
{
    return isEditable() ? m_edit : nullptr;
}

int CIntExtComboBox::AddSorted(const QString &text, const QVariant &data)
{
    int at = 0;
    while (at < count() && QString::localeAwareCompare(itemText(at), text) <= 0)
        ++at;
    // Adding an entry to an editable list must not change what the user typed.
    const QString typed = m_edit ? m_edit->text() : QString();
    const int chosen = currentIndex();
    insertItem(at, text, data);
    if (chosen < 0 && m_edit) {
        setCurrentIndex(-1);
        m_edit->setText(typed);
    }
    return at;
}

} // namespace kvx
