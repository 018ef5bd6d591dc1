#include "ZentrelClient/Frame/Templates/TemplateSettingsDlg.h"

#include "ZentrelClient/Texts/TemplatePaletteTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmTemplatePaletteText;

CTemplateSettingsDlg::CTemplateSettingsDlg(int options, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(templatePaletteString(kSettingsCaption));
    auto *column = new QVBoxLayout(this);
    m_applyDesign = new QCheckBox(templatePaletteString(kSettingsApplyDesign), this);
    m_applyDesign->setObjectName(QString::number(kApplyDesignId));
    m_applyDesign->setChecked((options & kApplyDesign) != 0);
    m_clearPrevious = new QCheckBox(templatePaletteString(kSettingsClearPrevious), this);
    m_clearPrevious->setObjectName(QString::number(kClearPreviousId));
    m_clearPrevious->setChecked((options & kClearPrevious) != 0);
    column->addWidget(m_applyDesign);
    column->addWidget(m_clearPrevious);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTemplateSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTemplateSettingsDlg::reject);
    column->addWidget(buttons);
}

CTemplateSettingsDlg::~CTemplateSettingsDlg() = default;

int CTemplateSettingsDlg::Options() const
{
    return (m_applyDesign->isChecked() ? kApplyDesign : 0) |
           (m_clearPrevious->isChecked() ? kClearPrevious : 0);
}

} // namespace kvx
