#include "Widgora/Groups/GroupExprPg.h"

#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Texts/GroupDialogTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using namespace nmGroupDialogText;

CGroupExprPg::CGroupExprPg(CGroupDialog &sheet, const QString &tabCaption,
                           const QString &nameLabel, const QString &name, XProject *project,
                           bool groupFlag, IConstantEdit *constants)
    : CExtPropertyPage(kTemplateId, tabCaption)
    , m_sheet(sheet)
    , m_nameLabelText(nameLabel)
    , m_name(name)
    , m_project(project)
    , m_groupFlag(groupFlag)
    , m_constants(constants)
{
    SetTemplate(QSize(380, 190), tabCaption);
}

CGroupExprPg::~CGroupExprPg() = default;

void CGroupExprPg::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *column = new QVBoxLayout(this);
    auto *nameRow = new QGridLayout;
    m_nameLabel = new QLabel(m_nameLabelText.isEmpty() ? groupDialogString(kGroupNameLabel)
                                                       : m_nameLabelText,
                             this);
    m_nameLabel->setObjectName(QString::number(kNameLabelId));
    m_nameEdit = new QLineEdit(m_name, this);
    m_nameEdit->setObjectName(QString::number(kNameId));
    m_nameLabel->setBuddy(m_nameEdit);
    nameRow->addWidget(m_nameLabel, 0, 0);
    nameRow->addWidget(m_nameEdit, 0, 1);
    m_viewGroupCheck = new QCheckBox(groupDialogString(kViewGroup), this);
    m_viewGroupCheck->setObjectName(QString::number(kViewGroupId));
    m_viewGroupCheck->setChecked(m_viewGroup != 0);
    m_viewGroupCheck->setVisible(m_showViewGroup);
    nameRow->addWidget(m_viewGroupCheck, 0, 2);
    nameRow->setColumnStretch(1, 1);
    column->addLayout(nameRow);

    // The editor takes the placeholder's place and grows with the page.
    auto *placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(kPlaceholderId));
    placeholder->setMinimumSize(kEditorWidth, kEditorHeight);
    auto *inside = new QVBoxLayout(placeholder);
    inside->setContentsMargins(0, 0, 0, 0);
    XGroup *group = m_sheet.Group();
    m_editor = new CExpressionCtrl(m_project.Get(), emFull, group ? group->m_expression.Get() : nullptr,
                                   m_groupFlag ? CExpressionCtrl::flagGroup : std::uint8_t(0),
                                   m_constants, placeholder);
    // The sheet has its own constants button.
    m_editor->hideConstant();
    if (QWidget *own = m_editor->constantsButton())
        own->hide();
    inside->addWidget(m_editor);
    column->addWidget(placeholder, 1);
    m_initialSize = sizeHint();
}

QSize CGroupExprPg::minimumSizeHint() const
{
    if (m_initialSize.width() > 0 && m_initialSize.height() > 0)
        return m_initialSize;
    return CExtPropertyPage::minimumSizeHint();
}

void CGroupExprPg::ReloadExpression(CExpression *criteria)
{
    if (m_editor)
        m_editor->setExpression(criteria, true);
}

void CGroupExprPg::exchangeFromControls()
{
    if (m_nameEdit)
        m_name = m_nameEdit->text();
    if (m_viewGroupCheck)
        m_viewGroup = m_viewGroupCheck->isChecked() ? 1 : 0;
}

int CGroupExprPg::OnKillActive()
{
    if (!m_editor)
        return 0;
    XPtr<CExpression> read;
    if (!m_editor->getExpression(read, true))
        return 1;
    exchangeFromControls();
    return 0;
}

int CGroupExprPg::OnApply()
{
    if (!m_editor)
        return 0;
    exchangeFromControls();
    XGroup *group = m_sheet.Group();
    XPtr<CExpression> read;
    if (!group || !m_editor->getExpression(read, true))
        return 0;
    XPtr<CExpression> replaced = read;
    group->SetName(m_name);
    if (!read || read->IsEmpty()) {
        // An empty condition is the condition every box meets, with the options it had.
        XPtr<CExpression> always = CExpression::New(true);
        if (replaced)
            always = XPtr<CExpression>(
                new CExpression(always->Root(), &replaced->GetCountOptions()));
        read = always;
    }
    group->m_expression = read;
    group->SetModified();
    return 0;
}

} // namespace kvx
