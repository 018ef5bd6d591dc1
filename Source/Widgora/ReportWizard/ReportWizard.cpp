#include "Widgora/ReportWizard/ReportWizard.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/TypeChange.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/RepExpressionPg.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepRangePg.h"
#include "Widgora/ReportWizard/RepSortPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/RepSummaryPg.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <map>

namespace kvx {

using namespace nmReportWizardText;

CReportWizard::CReportWizard(CReportWrap &report, XChart *chart, IConstantEdit *constants,
                             QWidget *parent, unsigned firstPage)
    : CExtHelpPropertySheet(reportWizardString(kCaption), parent, firstPage, -1, true,
                            QString::fromLatin1(kPlacement))
    , m_report(report)
    , m_chart(chart)
    , m_project(chart ? XGetProject(static_cast<XObj *>(chart)) : nullptr)
    , m_constants(constants)
{
    setObjectName(QString::fromLatin1(kPlacement));
    m_select = std::make_unique<CRepSelFieldsPg>(report, m_project);
    m_group = std::make_unique<CRepGroupPg>(report, m_project);
    m_criteria = std::make_unique<CRepExpressionPg>(report, m_project, constants);
    m_sort = std::make_unique<CRepSortPg>(report, m_project);
    m_range = std::make_unique<CRepRangePg>(report, m_project);
    m_format = std::make_unique<CRepFontTreePg>(report, m_project);
    m_summary = std::make_unique<CRepSummaryPg>(report, m_project);

    AddPage(m_select.get());
    AddPage(m_group.get());
    AddPage(m_sort.get());
    AddPage(m_criteria.get());
    if (HasSummaryPage(report, m_project))
        AddPage(m_summary.get());
    AddPage(m_format.get());
    AddPage(m_range.get());
    if (auto *app = m_project ? dynamic_cast<XChartApp *>(m_project->GetHolder()) : nullptr)
        Attach(app, false);
}

CReportWizard::~CReportWizard()
{
    Detach();
    // The pages' windows go with the sheet's state before the page objects.
    OnDestroy();
}

bool CReportWizard::HasSummaryPage(const CReportWrap &report, XProject *project)
{
    if (!report.m_expand)
        return true;
    for (const XPtr<XChFieldDef> &field : nmReportFields::ProjectFields(project))
        if (nmReportFields::IsNumeric(field.Get()))
            return true;
    return false;
}

void CReportWizard::EnableFinish(bool enable)
{
    if (QWidget *ok = Control(kOkId))
        ok->setEnabled(enable);
}

void CReportWizard::GetButtons(std::vector<ButtonInfo> &buttons)
{
    buttons.push_back({reportWizardString(kConstants), kConstantsId, kLeftGroup});
    CExtHelpPropertySheet::GetButtons(buttons);
}

void CReportWizard::OnInitDialog()
{
    CExtHelpPropertySheet::OnInitDialog();
    if (auto *button = qobject_cast<QPushButton *>(Control(kConstantsId)))
        connect(button, &QPushButton::clicked, this, [this] { OnCallConstants(); });
}

void CReportWizard::CloseCellEditors()
{
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        QWidget *editor = view->viewport()->findChild<QLineEdit *>();
        if (!editor || !editor->isVisible())
            continue;
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        QAbstractItemDelegate::NoHint));
    }
}

void CReportWizard::OnCallConstants()
{
    CloseCellEditors();
    g_fnForceCloseActiveEditor();
    if (!m_constants)
        return;
    CDefineConstantDlg dialog(m_constants, this, m_project);
    zt::platform::prompter().RunModal(&dialog);
}

void CReportWizard::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_project || updator->GetProject() != m_project)
        return;
    // The criteria the page shows, typed since the page was last left, else the stored ones.
    XPtr<CExpression> shown;
    if (CExpressionCtrl *editor = m_criteria ? m_criteria->Editor() : nullptr)
        editor->getExpression(shown, false);
    CExpression *current = shown ? shown.Get() : m_report.m_expression.Get();
    if (!current)
        return;
    std::map<XObj *, const ITypeChange *> changes;
    if (!updator->GetTypeChanges(changes))
        return;
    std::map<XObj *, const expression::ITypeChange *> forCriteria(changes.begin(), changes.end());
    // The copy's criteria may share their tree with the project's report: they are retyped as
    // a copy of their own.
    XPtr<CExpression> retyped = current->Copy();
    if (!retyped || !retyped->ChangeTypes(forCriteria))
        return;
    m_report.m_expression = retyped;
    m_criteria->ReloadExpression(m_report.m_expression.Get());
}

} // namespace kvx
