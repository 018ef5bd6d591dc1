#pragma once
// CBarFieldValidator: the guard of a bar field's typed text. Every change the user makes (a
// key, a paste, a deletion) is put to the customise site under the field's command id, which
// asks the frame; a text the frame refuses does not stand and the field keeps what it had.
// Texts the program sets are not checked.

#include <QtGui/QValidator>

namespace kvx::nmZTUI::ToolBar {

class CBarFieldAction;

class CBarFieldValidator final : public QValidator
{
public:
    CBarFieldValidator(const CBarFieldAction *action, QObject *parent);
    ~CBarFieldValidator() override;

    State validate(QString &input, int &position) const override;

private:
    const CBarFieldAction *m_pAction;
};

} // namespace kvx::nmZTUI::ToolBar
