#include "Widgora/ReportWizard/RepExpressionPg.h"

#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Expression/Expression.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Texts/ReportPagesTexts.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CRepExpressionPg::CRepExpressionPg(CReportWrap &report, XProject *project,
                                   IConstantEdit *constants)
    : CReportPage(kTemplateId,
                  nmReportWizardText::reportWizardString(nmReportWizardText::kCriteriaTab), report)
    , m_project(project)
    , m_constants(constants)
{
    SetTemplate(QSize(367, 200),
                nmReportWizardText::reportWizardString(nmReportWizardText::kCriteriaTab));
}

CRepExpressionPg::~CRepExpressionPg() = default;

bool CRepExpressionPg::InitControls()
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(nmReportPagesText::reportPagesString(
                                     nmReportPagesText::kCriteriaNarrative),
                                 this));
    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(QString::number(kPlaceholderId));
    placeholder->hide();
    m_editor = new CExpressionCtrl(m_project, EExprCtrlMode(kEditorMode),
                                   m_report.m_expression.Get(), kEditorFlags, m_constants, this);
    column->addWidget(m_editor, 1);
    return true;
}

void CRepExpressionPg::ReloadExpression(CExpression *criteria)
{
    if (m_editor)
        m_editor->setExpression(criteria, true);
}

bool CRepExpressionPg::StoreToReport()
{
    if (!m_editor)
        return true;
    m_report.m_expression.Release();
    XPtr<CExpression> built;
    if (!m_editor->getExpression(built, true)) {
        m_report.m_expression.Release();
        return false;
    }
    if (built && !built->IsEmpty())
        m_report.m_expression = built;
    m_report.m_members |= CReportStyle::mExpression;
    return true;
}

} // namespace kvx
