#include "Stepmora/Formulas/XFormulaCondition.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XProject.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Stepmora/Texts/FormulaTexts.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using nmFormulaText::formulaString;

namespace {

/// The editor's area in pixels.
constexpr int kEditorWidth = 560;
constexpr int kEditorHeight = 238;

} // namespace

CXFormulaCondition::CXFormulaCondition(XProject *project, XPtr<CExpression> &criteria,
                                       CXFormulasPropSheet &sheet, IConstantEdit *constants,
                                       std::vector<expression::INamed *> fields)
    : CExtPropertyPage(kTemplateId, formulaString(nmFormulaText::kCriteriaPage))
    , m_project(project)
    , m_criteria(criteria)
    , m_constants(constants)
    , m_fields(std::move(fields))
{
    SetTemplate(QSize(380, 190), formulaString(nmFormulaText::kCriteriaPage));
    m_pSheet = &sheet;
    if (m_fields.empty() || m_fields.back())
        m_fields.push_back(nullptr);
    if (auto *app = project ? dynamic_cast<XChartApp *>(project->GetHolder()) : nullptr)
        Attach(app, false);
}

CXFormulaCondition::~CXFormulaCondition()
{
    Detach();
}

void CXFormulaCondition::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    auto *column = new QVBoxLayout(this);
    m_defineCriteria = new QCheckBox(formulaString(nmFormulaText::kDefineCriteria), this);
    m_defineCriteria->setObjectName(QString::number(kDefineCriteriaId));
    column->addWidget(m_defineCriteria);
    auto *placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(kPlaceholderId));
    placeholder->setMinimumSize(kEditorWidth, kEditorHeight);
    auto *inside = new QVBoxLayout(placeholder);
    inside->setContentsMargins(0, 0, 0, 0);
    m_editor = new CExpressionCtrl(m_project.Get(), emFull, nullptr, CExpressionCtrl::flagGroup,
                                   m_constants, m_fields.data(), placeholder);
    // The sheet carries the constants button.
    m_editor->hideConstant();
    if (QWidget *own = m_editor->constantsButton())
        own->hide();
    inside->addWidget(m_editor);
    column->addWidget(placeholder, 1);
    // The filter, kept hidden.
    m_defineFilter = new QCheckBox(formulaString(nmFormulaText::kDefineFilter), this);
    m_defineFilter->setObjectName(QString::number(kDefineFilterId));
    m_filter1 = new QComboBox(this);
    m_filter1->setObjectName(QString::number(kFilter1Id));
    m_filter2 = new QComboBox(this);
    m_filter2->setObjectName(QString::number(kFilter2Id));
    for (QWidget *hidden : {static_cast<QWidget *>(m_defineFilter.data()),
                            static_cast<QWidget *>(m_filter1.data()),
                            static_cast<QWidget *>(m_filter2.data())})
        hidden->hide();

    m_defineCriteria->setChecked(formula.m_hasExpression != 0);
    if (m_criteria)
        m_editor->setExpression(m_criteria.Get(), true);
    if (!m_defineCriteria->isChecked())
        m_editor->DisableAllControls(false);
    connect(m_defineCriteria, &QCheckBox::clicked, this, [this] { OnDefineCriteria(); });

    bool found = false;
    if (QComboBox *fields = m_editor->fieldBox(0)) {
        for (int at = 1; at < fields->count(); ++at) {
            m_filter1->addItem(fields->itemText(at), fields->itemData(at));
            m_filter2->addItem(fields->itemText(at), fields->itemData(at));
        }
    }
    auto select = [&found](QComboBox *list, long value) {
        for (int at = 0; at < list->count(); ++at)
            if (list->itemData(at).toLongLong() == value) {
                list->setCurrentIndex(at);
                found = true;
                return;
            }
        list->setCurrentIndex(-1);
    };
    select(m_filter1, formula.condFdId1());
    select(m_filter2, formula.condFdId2());
    m_defineFilter->setChecked(found);
    m_filter1->setEnabled(found);
    m_filter2->setEnabled(found);
    connect(m_defineFilter, &QCheckBox::clicked, this, [this](bool on) {
        m_filter1->setEnabled(on);
        m_filter2->setEnabled(on);
    });
}

void CXFormulaCondition::OnDefineCriteria()
{
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    const bool on = m_defineCriteria->isChecked();
    formula.m_hasExpression = on ? 1 : 0;
    formula.m_members |= CFormula6::mExpression;
    if (on) {
        m_editor->EnableFirstRow();
        if (m_criteria)
            m_editor->setExpression(m_criteria.Get(), true);
        return;
    }
    // What was shown comes back when the box is checked again.
    m_criteria = nullptr;
    XPtr<CExpression> shown;
    if (m_editor->getExpression(shown, false))
        m_criteria = shown;
    m_editor->DisableAllControls(false);
}

bool CXFormulaCondition::ApplyChanges()
{
    if (!m_editor)
        return true;
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    m_criteria = nullptr;
    if (m_defineCriteria->isChecked()) {
        XPtr<CExpression> read;
        if (!m_editor->getExpression(read, true)) {
            if (m_pSheet->GetActivePage() != this) {
                m_pSheet->SetActivePage(this);
                m_editor->getExpression(read, false);
                m_editor->RestoreShowMsg();
            }
            return false;
        }
        m_criteria = read;
    }
    if (m_defineFilter->isChecked()) {
        const long first = m_filter1->currentIndex() < 0
                               ? formula.condFdId1()
                               : long(m_filter1->currentData().toLongLong());
        const long second = m_filter2->currentIndex() < 0
                                ? formula.condFdId2()
                                : long(m_filter2->currentData().toLongLong());
        formula.setCondFdIds(first, second);
    } else {
        formula.setCondFdIds(-1, -1);
    }
    formula.m_expression = m_criteria;
    formula.m_hasExpression = m_criteria ? 1 : 0;
    formula.m_members |= CFormula6::mExpression;
    return true;
}

int CXFormulaCondition::OnApply()
{
    return 0; // the sheet asked ApplyChanges before
}

void CXFormulaCondition::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_editor || updator->GetProject() != m_project.Get() || !updator->HasChanges())
        return;
    if (m_criteria && m_defineCriteria->isChecked())
        m_editor->setExpression(m_criteria.Get(), true);
    if (auto *formulaPage = dynamic_cast<CXFormulaPg_1 *>(m_pSheet->GetPage(0)))
        formulaPage->RefreshConstants();
}

} // namespace kvx
