#pragma once
// CXFormulaCondition: the "Criteria" page of the formulas sheet: "&Define Criteria" and the
// criteria editor over the fields the criteria may test (edit copies of "Define Fields", given
// by the sheet's entry point), and the formula's two filter values (their controls hidden).
// OK takes the editor's criteria into the entry point's holder and the formula copy; a
// criterion that does not read keeps the sheet open on this page. While it lives the page
// follows the application's notices: a change of the chart's constants refreshes the formula
// page's constant lists.

#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"
#include "Stepmora/Formulas/ApplyChanges.h"

#include <QtCore/QPointer>

#include <vector>

class QCheckBox;
class QComboBox;

namespace expression {
class INamed;
}

namespace kvx {


class CExpressionCtrl;
class IConstantEdit;
class XProject;

class CXFormulaCondition final : public CExtPropertyPage,
                                 public IApplyChanges,
                                 public INotifyElement
{
public:
    static constexpr unsigned kTemplateId = 4885;
    static constexpr unsigned kDefineCriteriaId = 4689;
    static constexpr unsigned kPlaceholderId = 32769;
    static constexpr unsigned kDefineFilterId = 4780;
    static constexpr unsigned kFilter1Id = 4739;
    static constexpr unsigned kFilter2Id = 4808;

    /// `criteria` is the entry point's holder; `fields` the testable fields ended by null.
    CXFormulaCondition(XProject *project, XPtr<CExpression> &criteria, CXFormulasPropSheet &sheet,
                       IConstantEdit *constants, std::vector<expression::INamed *> fields);
    ~CXFormulaCondition() override;

    CExpressionCtrl *Editor() const { return m_editor; }
    QCheckBox *DefineCriteria() const { return m_defineCriteria; }
    QCheckBox *DefineFilter() const { return m_defineFilter; }
    QComboBox *Filter(int which) const { return which == 0 ? m_filter1 : m_filter2; }

    bool ApplyChanges() override;
    int OnApply() override;
    void OnItemsChanged(XUpdator *updator) override;

protected:
    void OnInitDialog() override;

private:
    void OnDefineCriteria();

    XPtr<XProject> m_project;
    XPtr<CExpression> &m_criteria;
    IConstantEdit *m_constants;
    std::vector<expression::INamed *> m_fields;
    QPointer<CExpressionCtrl> m_editor;
    QPointer<QCheckBox> m_defineCriteria;
    QPointer<QCheckBox> m_defineFilter;
    QPointer<QComboBox> m_filter1;
    QPointer<QComboBox> m_filter2;
};

} // namespace kvx
