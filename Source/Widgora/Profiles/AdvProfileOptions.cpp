#include "Widgora/Profiles/AdvProfileOptions.h"

#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Texts/AdvProfileTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using nmAdvProfileText::advProfileString;

CAdvProfileOptions::CAdvProfileOptions(QWidget *parent, XProfile *profile)
    : CZTDialog(kTemplateId, parent)
    , m_pProfile(profile)
{
    setObjectName(QStringLiteral("advProfileOptions"));
    setWindowTitle(advProfileString(nmAdvProfileText::kCaption));
    auto box = [this](std::uint32_t text, int id) {
        auto *check = new QCheckBox(advProfileString(text), this);
        check->setObjectName(QStringLiteral("check%1").arg(id));
        return check;
    };
    m_showGrid = box(nmAdvProfileText::kShowGrid, kShowGridId);
    m_exclude = box(nmAdvProfileText::kExcludeFromSelector, kExcludeId);
    m_topBox = box(nmAdvProfileText::kShowForTopBox, kTopBoxId);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_showGrid);
    column->addWidget(m_exclude);
    column->addWidget(m_topBox);
    column->addWidget(buttons);
    UpdateControls();
}

void CAdvProfileOptions::SetEnableOption(int options, bool enable)
{
    options &= aoAll;
    m_nEnabledOptions = enable ? (m_nEnabledOptions | options) : (m_nEnabledOptions & ~options);
    UpdateControls();
}

void CAdvProfileOptions::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    UpdateControls();
}

void CAdvProfileOptions::UpdateControls()
{
    if (!m_showGrid)
        return;
    m_showGrid->setEnabled((m_nEnabledOptions & aoShowGrid) != 0);
    m_exclude->setEnabled((m_nEnabledOptions & aoExcludeFromSelector) != 0);
    m_topBox->setEnabled((m_nEnabledOptions & aoShowForTopBox) != 0);
    if (!m_pProfile)
        return;
    m_showGrid->setChecked(m_pProfile->m_bShowGrid);
    m_exclude->setChecked(m_pProfile->m_bExcludeFromSelector);
    m_topBox->setChecked(m_pProfile->m_bShowForTopBox);
}

void CAdvProfileOptions::OnOK()
{
    if (m_pProfile) {
        const struct
        {
            bool &option;
            QCheckBox *box;
        } options[] = {{m_pProfile->m_bShowGrid, m_showGrid},
                       {m_pProfile->m_bShowForTopBox, m_topBox},
                       {m_pProfile->m_bExcludeFromSelector, m_exclude}};
        for (const auto &each : options) {
            if (each.option != each.box->isChecked()) {
                each.option = !each.option;
                m_pProfile->SetModified();
            }
        }
    }
    accept();
}

} // namespace kvx
