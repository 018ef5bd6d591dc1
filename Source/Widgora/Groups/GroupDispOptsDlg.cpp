#include "Widgora/Groups/GroupDispOptsDlg.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Texts/GroupDialogTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmGroupDialogText;

CGroupDispOptsDlg::CGroupDispOptsDlg(CGroupDialog &sheet, int value)
    : CExtPropertyPage(kTemplateId, groupDialogString(kDisplayTab))
    , m_sheet(sheet)
    , m_value(value)
{
    SetTemplate(QSize(300, 150), groupDialogString(kDisplayTab));
}

CGroupDispOptsDlg::~CGroupDispOptsDlg() = default;

void CGroupDispOptsDlg::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *column = new QVBoxLayout(this);
    auto radio = [this](std::uint32_t text, unsigned id, QWidget *parent) {
        auto *button = new QRadioButton(groupDialogString(text), parent);
        button->setObjectName(QString::number(id));
        return button;
    };
    auto *boxes = new QGroupBox(groupDialogString(kBoxesFrame), this);
    auto *boxesColumn = new QVBoxLayout(boxes);
    m_grayBoxes = radio(kGrayBoxes, kGrayBoxesId, boxes);
    m_hideBoxes = radio(kHideBoxes, kHideBoxesId, boxes);
    boxesColumn->addWidget(m_grayBoxes);
    boxesColumn->addWidget(m_hideBoxes);
    auto *content = new QGroupBox(groupDialogString(kContentFrame), this);
    auto *contentColumn = new QVBoxLayout(content);
    m_hideContent = radio(kHideContent, kHideContentId, content);
    m_grayContent = radio(kGrayContent, kGrayContentId, content);
    contentColumn->addWidget(m_hideContent);
    contentColumn->addWidget(m_grayContent);
    column->addWidget(boxes);
    column->addWidget(content);
    column->addStretch(1);

    // Neither box button may be checked, so the two are not exclusive by themselves.
    auto *boxGroup = new QButtonGroup(boxes);
    boxGroup->setExclusive(false);
    boxGroup->addButton(m_grayBoxes);
    boxGroup->addButton(m_hideBoxes);
    connect(boxGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *clicked) {
        m_grayBoxes->setChecked(clicked == m_grayBoxes);
        m_hideBoxes->setChecked(clicked == m_hideBoxes);
        // Either way the content of the boxes outside may be chosen.
        m_hideContent->setEnabled(true);
        m_grayContent->setEnabled(true);
    });
    const int boxesValue = m_value & egOutsideMask;
    m_grayBoxes->setChecked(boxesValue == 0);
    m_hideBoxes->setChecked(boxesValue == egHideOutside);
    m_hideContent->setChecked((m_value & egHideContent) != 0);
    m_grayContent->setChecked((m_value & egHideContent) == 0);
}

QRadioButton *CGroupDispOptsDlg::Button(unsigned id) const
{
    switch (id) {
    case kGrayBoxesId:
        return m_grayBoxes;
    case kHideBoxesId:
        return m_hideBoxes;
    case kHideContentId:
        return m_hideContent;
    case kGrayContentId:
        return m_grayContent;
    default:
        return nullptr;
    }
}

int CGroupDispOptsDlg::ValueFromControls() const
{
    if (!m_hideBoxes || !m_hideContent)
        return m_value;
    int value = 0;
    if (m_hideBoxes->isChecked())
        value += egHideOutside;
    if (m_hideContent->isChecked())
        value += egHideContent;
    return value;
}

int CGroupDispOptsDlg::OnApply()
{
    if (!IsCreated())
        return 0;
    m_value = ValueFromControls();
    XGroup *group = m_sheet.Group();
    if (group && group->m_groupValue != m_value) {
        group->m_groupValue = m_value;
        // The copy writes itself back only when it knows it changed.
        group->SetModified();
    }
    return 0;
}

} // namespace kvx
