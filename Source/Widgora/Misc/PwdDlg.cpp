#include "Widgora/Misc/PwdDlg.h"

#include "Widgora/Texts/SharedPieceTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CPwdDlg::CPwdDlg(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    using nmWidgoraText::widgoraString;
    setWindowTitle(widgoraString(nmSharedPieceText::kPwdDlgCaption));
    setObjectName(QStringLiteral("pwdDlg"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("password"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_ok = new QPushButton(widgoraString(nmSharedPieceText::kPwdDlgOk), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    auto *form = new QFormLayout;
    form->addRow(widgoraString(nmSharedPieceText::kPwdDlgLabel), m_edit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    // 149 by 49 dialog units.
    resize(fontMetrics().averageCharWidth() * 149 / 4, fontMetrics().height() * 49 / 8);
    m_edit->setFocus();
}

void CPwdDlg::OnBnClickedOk()
{
    m_password = m_edit->text();
    accept();
}

} // namespace kvx
