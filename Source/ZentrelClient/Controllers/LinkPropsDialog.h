#pragma once
// CLinkPropsDialog: the link properties of a field: the text the field shows and the address
// it links to, two lines the user edits. The text line is read-only when the field's text is
// computed. Shown through the prompter (Ask); the caller applies what came back.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QLineEdit;

namespace kvx {

class CLinkPropsDialog : public CZTDialog
{
public:
    CLinkPropsDialog(const QString &text, const QString &address, bool textFixed,
                     QWidget *parent);
    ~CLinkPropsDialog() override;

    QLineEdit *TextLine() const { return m_text; }
    QLineEdit *AddressLine() const { return m_address; }

    /// Runs the dialog over `text` and `address`; on OK both hold what the user left and the
    /// answer is true; on Cancel neither changes.
    static bool Ask(QWidget *parent, QString &text, QString &address, bool textFixed);

private:
    QLineEdit *m_text = nullptr;
    QLineEdit *m_address = nullptr;
};

} // namespace kvx
