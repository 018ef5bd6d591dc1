#include "Widgora/Links/LinkPropsDlg.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Links/LinkBreaks.h"
#include "Widgora/Texts/LinkTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <vector>

namespace kvx {

using nmLinkText::linkString;

CLinkPropsDlg::CLinkPropsDlg(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(linkString(nmLinkText::kCaption));
    auto *grid = new QGridLayout(this);
    m_titleEdit = new QLineEdit(this);
    m_linkEdit = new QLineEdit(this);
    m_linkEdit->setMinimumWidth(300);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    auto *titleLabel = new QLabel(linkString(nmLinkText::kTitleLabel), this);
    titleLabel->setBuddy(m_titleEdit);
    auto *linkLabel = new QLabel(linkString(nmLinkText::kLinkLabel), this);
    linkLabel->setBuddy(m_linkEdit);
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(m_titleEdit, 0, 1, 1, 2);
    grid->addWidget(linkLabel, 1, 0);
    grid->addWidget(m_linkEdit, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 2, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

CLinkPropsDlg::~CLinkPropsDlg() = default;

void CLinkPropsDlg::SetLink(const QString &link)
{
    m_link = link;
    m_linkEdit->setText(link);
}

void CLinkPropsDlg::GetLink(QString &link) const
{
    link = m_link;
}

void CLinkPropsDlg::SetTitle(const QString &title)
{
    m_title = title;
    m_titleEdit->setText(title);
}

void CLinkPropsDlg::GetTitle(QString &title) const
{
    title = m_title;
}

void CLinkPropsDlg::DisableTitle()
{
    m_titleDisabled = true;
}

int CLinkPropsDlg::GetHelpID() const
{
    const int global = CZTDialog::GetHelpID();
    return global != -1 ? global : kHelpId;
}

void CLinkPropsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_titleEdit->setEnabled(!m_titleDisabled);
    m_browse->setToolTip(linkString(nmLinkText::kBrowseTip));
}

void CLinkPropsDlg::accept()
{
    m_link = m_linkEdit->text();
    if (!m_titleDisabled)
        m_title = m_titleEdit->text();
    CZTDialog::accept();
}

void CLinkPropsDlg::OnBrowse()
{
    m_link = m_linkEdit->text();
    if (!m_titleDisabled)
        m_title = m_titleEdit->text();
    std::vector<char16_t> file(260, u'\0');
    const QString title = linkString(nmLinkText::kInsertLink);
    const QString filter = linkString(nmLinkText::kAllFiles);
    tagXOFN ofn;
    ofn.hwndOwner = this;
    ofn.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    ofn.title = reinterpret_cast<const char16_t *>(title.utf16());
    ofn.filter = reinterpret_cast<const char16_t *>(filter.utf16());
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.helpId = -1;
    if (CommonGetOpenFileName(ofn) != 1)
        return;
    SetLink(QString::fromUtf16(file.data()));
}

bool ShowLinkPropsDlg(QString &link, QString &title, bool titleFixed, QWidget *parent)
{
    CLinkPropsDlg dialog(parent);
    dialog.SetLink(nmLinkBreaks::OneLineLink(link));
    const QString shownTitle = nmLinkBreaks::ShownTitle(title);
    dialog.SetTitle(shownTitle);
    if (titleFixed)
        dialog.DisableTitle();
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    dialog.GetLink(link);
    if (!titleFixed) {
        QString edited;
        dialog.GetTitle(edited);
        title = nmLinkBreaks::EditedTitle(title, edited);
    }
    return true;
}

} // namespace kvx
