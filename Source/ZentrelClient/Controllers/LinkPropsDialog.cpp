#include "ZentrelClient/Controllers/LinkPropsDialog.h"

#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

namespace kvx {

CLinkPropsDialog::CLinkPropsDialog(const QString &text, const QString &address, bool textFixed,
                                   QWidget *parent)
    : CZTDialog(0, parent)
{
    setWindowTitle(formatString(nmFormatText::kLinkDialogCaption));
    auto *form = new QFormLayout(this);
    m_text = new QLineEdit(text, this);
    m_text->setReadOnly(textFixed);
    m_address = new QLineEdit(address, this);
    m_address->setMinimumWidth(280);
    form->addRow(formatString(nmFormatText::kLinkTextLabel), m_text);
    form->addRow(formatString(nmFormatText::kLinkAddressLabel), m_address);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CLinkPropsDialog::~CLinkPropsDialog() = default;

bool CLinkPropsDialog::Ask(QWidget *parent, QString &text, QString &address, bool textFixed)
{
    CLinkPropsDialog dialog(text, address, textFixed, parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    text = dialog.m_text->text();
    address = dialog.m_address->text();
    return true;
}

} // namespace kvx
