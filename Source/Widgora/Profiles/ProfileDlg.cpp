#include "Widgora/Profiles/ProfileDlg.h"

#include "Smorvale/Model/XProject.h"
#include "Widgora/Profiles/CompositeProfDlg.h"
#include "Widgora/Profiles/HtmlProfDlg.h"
#include "Widgora/Profiles/StandartProfDlg.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace pt = nmProfileDlgText;

CProfileDlg::CProfileDlg(XProfile *copy, XProject *project, QWidget *parent)
    : CZTDialog(kTemplateId, parent, QString::fromLatin1(kPlacement))
    , m_copy(copy)
    , m_project(project)
{
    setObjectName(QStringLiteral("ProfileDlg"));
    setWindowTitle(pt::profileDlgString(pt::kCaption));
    setSizeGripEnabled(true);
    auto *column = new QVBoxLayout(this);
    auto *note = new QLabel(pt::profileDlgString(pt::kNote), this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *top = new QHBoxLayout;
    auto *nameLabel = new QLabel(pt::profileDlgString(pt::kName), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edit%1").arg(kNameId));
    nameLabel->setBuddy(m_name);
    top->addWidget(nameLabel);
    top->addWidget(m_name, 1);
    top->addSpacing(12);
    top->addWidget(new QLabel(pt::profileDlgString(pt::kType), this));
    const struct
    {
        int kind;
        int id;
        std::uint32_t text;
    } kinds[] = {{XProfile::eStandard, kStandardId, pt::kStandard},
                 {XProfile::eHtml, kHtmlId, pt::kHtml},
                 {XProfile::eComposite, kCompositeId, pt::kComposite}};
    for (const auto &kind : kinds) {
        auto *radio = new QRadioButton(pt::profileDlgString(kind.text), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(kind.id));
        m_kinds[kind.kind] = radio;
        top->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, k = kind.kind] { SwitchKind(k, false); });
    }
    column->addLayout(top);
    auto *hosts = new QGridLayout;
    for (const auto &[kind, id] : {std::pair{int(XProfile::eStandard), kStandardHostId},
                                   std::pair{int(XProfile::eHtml), kHtmlHostId},
                                   std::pair{int(XProfile::eComposite), kCompositeHostId}}) {
        auto *host = new QWidget(this);
        host->setObjectName(QStringLiteral("host%1").arg(id));
        auto *inside = new QVBoxLayout(host);
        inside->setContentsMargins(0, 0, 0, 0);
        host->hide();
        hosts->addWidget(host, 0, 0); // the three hosts on one rectangle
        m_hosts[kind] = host;
    }
    column->addLayout(hosts, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    if (m_copy && m_project) {
        m_standard = std::make_unique<CStandartProfDlg>(m_copy.Get(), m_project.Get(), this);
        m_htmlPage = std::make_unique<CHtmlProfDlg>(m_copy.Get(), m_project.Get(), this);
        m_compositePage = std::make_unique<CCompositeProfDlg>(m_copy.Get(), m_project.Get(), this);
        m_standard->CreatePage(m_hosts[XProfile::eStandard]);
        m_htmlPage->CreatePage(m_hosts[XProfile::eHtml]);
        m_compositePage->CreatePage(m_hosts[XProfile::eComposite]);
    }
}

CProfileDlg::~CProfileDlg()
{
    // The pages' windows go with the hosts; the page objects after.
    for (auto &[kind, host] : m_hosts)
        delete host;
    m_hosts.clear();
}

QRadioButton *CProfileDlg::KindButton(int kind) const
{
    auto found = m_kinds.find(kind);
    return found == m_kinds.end() ? nullptr : found->second;
}

QWidget *CProfileDlg::Host(int kind) const
{
    auto found = m_hosts.find(kind);
    if (found == m_hosts.end())
        found = m_hosts.find(XProfile::eStandard);
    return found == m_hosts.end() ? nullptr : found->second;
}

IProfileMethodHelper *CProfileDlg::pageOf(int kind) const
{
    switch (kind) {
    case XProfile::eHtml:
        return m_htmlPage.get();
    case XProfile::eComposite:
        return m_compositePage.get();
    default:
        return m_standard.get();
    }
}

void CProfileDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    CZTDialog::OnInitDialog();
    if (!m_copy)
        return;
    int kind = int(m_copy->GetEditProfileType());
    if (kind != XProfile::eHtml && kind != XProfile::eComposite)
        kind = XProfile::eStandard;
    if (QRadioButton *radio = KindButton(kind))
        radio->setChecked(true);
    m_name->setText(m_copy->Name());
    SwitchKind(kind, true);
}

void CProfileDlg::SwitchKind(int kind, bool force)
{
    if (!m_copy)
        return;
    const int current = int(m_copy->GetEditProfileType());
    if (QWidget *shown = Host(current))
        shown->hide();
    if (QWidget *next = Host(kind))
        next->show();
    if (kind == current && !force)
        return;
    m_copy->SetEditProfileType(XProfile::EProfileType(kind));
    m_copy->SetModified();
    if (IProfileMethodHelper *page = pageOf(kind)) {
        QSize least;
        if (page->GetMinTrackSize(&least)) {
            setMinimumSize(least);
            resize(size().expandedTo(least));
        }
        page->ActivatePage();
    }
}

void CProfileDlg::EnableOk(bool enable, int kind)
{
    if (m_copy && int(m_copy->GetEditProfileType()) == kind && m_ok)
        m_ok->setEnabled(enable);
}

void CProfileDlg::onOk()
{
    if (m_copy) {
        const QString name = m_name->text();
        if (name != m_copy->Name()) {
            m_copy->SetModified();
            m_copy->SetName(name);
        }
        if (IProfileMethodHelper *page = pageOf(int(m_copy->GetEditProfileType())))
            page->CommitPage();
    }
    accept();
}

} // namespace kvx
