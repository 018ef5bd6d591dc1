#pragma once
// CIntExtComboBox: a list with a typing field for whole numbers (a CIntEd), its entries kept in
// the order of their texts. A list without a typing field answers no inner edit.

#include <QtWidgets/QComboBox>

namespace kvx {

class CIntEd;

class CIntExtComboBox final : public QComboBox
{
public:
    /// `withTypingField` false makes a plain drop-down list.
    explicit CIntExtComboBox(bool withTypingField = true, QWidget *parent = nullptr);

    /// The typing field; none for a plain drop-down list.
    CIntEd *InnerEdit() const;
    /// Adds an entry at the place its text sorts to; its index.
    int AddSorted(const QString &text, const QVariant &data);

private:
    CIntEd *m_edit = nullptr;
};

} // namespace kvx
