#include "Widgora/Groups/GroupDialog.h"

#include "Corvalin/Model/TypeChange.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDispOptsDlg.h"
#include "Widgora/Groups/GroupExprPg.h"
#include "Widgora/Texts/GroupDialogTexts.h"

#include <QtWidgets/QPushButton>

#include <map>

namespace kvx {

using namespace nmGroupDialogText;

namespace {

constexpr int kGroupHelpId = 262;
constexpr int kCondFormatHelpId = 35;
constexpr int kChartRuleHelpId = 270;

QString tabOf(CGroupDialog::EHeaderMode mode)
{
    switch (mode) {
    case CGroupDialog::hmCondFormat:
        return groupDialogString(kCondFormatTab);
    case CGroupDialog::hmChartRule:
        return groupDialogString(kChartRuleTab);
    default:
        return groupDialogString(kGroupExprTab);
    }
}

QString nameLabelOf(CGroupDialog::EHeaderMode mode)
{
    switch (mode) {
    case CGroupDialog::hmCondFormat:
        return groupDialogString(kCondFormatLabel);
    case CGroupDialog::hmChartRule:
        return groupDialogString(kChartRuleLabel);
    default:
        return {}; // the template's own
    }
}

} // namespace

QString CGroupDialog::TitleOf(EHeaderMode mode)
{
    switch (mode) {
    case hmEditGroup:
        return groupDialogString(kEditGroupTitle);
    case hmCondFormat:
        return groupDialogString(kCondFormatTitle);
    case hmChartRule:
        return groupDialogString(kChartRuleTitle);
    default:
        return groupDialogString(kNewGroupTitle);
    }
}

int CGroupDialog::HelpIdOf(const QString &title)
{
    if (title == groupDialogString(kCondFormatTitle))
        return kCondFormatHelpId;
    if (title == groupDialogString(kChartRuleTitle))
        return kChartRuleHelpId;
    return kGroupHelpId;
}

CGroupDialog::CGroupDialog(XProject *project, XGroup *group, bool groupFlag, QWidget *parent,
                           IConstantEdit *constants, bool showViewGroup, EHeaderMode mode)
    : CExtHelpPropertySheet(groupDialogString(kSheetCaption), parent, 0,
                            HelpIdOf(TitleOf(mode)), true)
    , m_project(project)
    , m_group(group)
    , m_title(TitleOf(mode))
    , m_mode(mode)
    , m_constants(constants)
{
    setObjectName(QStringLiteral("GroupDialog"));
    m_expressionPage = std::make_unique<CGroupExprPg>(
        *this, tabOf(mode), nameLabelOf(mode), group ? group->Name() : QString(), project,
        groupFlag, constants);
    m_expressionPage->SetShowViewGroup(showViewGroup);
    m_displayPage =
        std::make_unique<CGroupDispOptsDlg>(*this, group ? int(group->m_groupValue) : 0);
    AddPage(m_expressionPage.get());
    if (mode == hmNewGroup || mode == hmEditGroup)
        AddPage(m_displayPage.get());
    if (auto *app = project ? dynamic_cast<XChartApp *>(project->GetHolder()) : nullptr)
        Attach(app, false);
}

CGroupDialog::~CGroupDialog()
{
    Detach();
    // The pages' windows go with the sheet's state before the page objects.
    OnDestroy();
}

void CGroupDialog::SetSelGroup(int value)
{
    m_expressionPage->SetViewGroup(value);
}

int CGroupDialog::GetSelGroup() const
{
    return m_expressionPage->ViewGroup();
}

const QString &CGroupDialog::GetStrEmptyCondFormName()
{
    static const QString text = groupDialogString(kEmptyCondFormName);
    return text;
}

const QString &CGroupDialog::GetStrCondFormNameExists()
{
    static const QString text = groupDialogString(kCondFormNameExists);
    return text;
}

void CGroupDialog::GetButtons(std::vector<ButtonInfo> &buttons)
{
    buttons.push_back({groupDialogString(kConstants), kConstantsId, kLeftGroup});
    CExtHelpPropertySheet::GetButtons(buttons);
}

void CGroupDialog::OnInitDialog()
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    CExtHelpPropertySheet::OnInitDialog();
    setWindowTitle(m_title);
    if (auto *button = qobject_cast<QPushButton *>(Control(kConstantsId)))
        connect(button, &QPushButton::clicked, this, [this] { OnCallConstants(); });
}

void CGroupDialog::OnCallConstants()
{
    g_fnForceCloseActiveEditor();
    if (!m_constants)
        return;
    CDefineConstantDlg dialog(m_constants, this, m_project.Get());
    zt::platform::prompter().RunModal(&dialog);
}

void CGroupDialog::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_group || updator->GetProject() != m_project.Get())
        return;
    // The condition the page shows, typed since the sheet opened, else the group's.
    XPtr<CExpression> shown;
    if (CExpressionCtrl *editor = m_expressionPage ? m_expressionPage->Editor() : nullptr)
        editor->getExpression(shown, false);
    CExpression *current = shown ? shown.Get() : m_group->m_expression.Get();
    if (!current)
        return;
    std::map<XObj *, const ITypeChange *> changes;
    if (!updator->GetTypeChanges(changes))
        return;
    std::map<XObj *, const expression::ITypeChange *> forCondition(changes.begin(), changes.end());
    // The copy's condition may share its tree with the project's group: it is retyped as a
    // copy of its own.
    XPtr<CExpression> retyped = current->Copy();
    if (!retyped)
        return;
    retyped->ChangeTypes(forCondition);
    m_group->m_expression = retyped;
    m_expressionPage->ReloadExpression(m_group->m_expression.Get());
}

} // namespace kvx
