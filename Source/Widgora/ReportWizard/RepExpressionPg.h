#pragma once
// CRepExpressionPg: the report settings page "Criteria": the criteria editor in its full
// form, with the chart's constants, over the report's criteria. Leaving the page or OK
// builds the criteria from what the user entered: an empty editor leaves the report without
// criteria; criteria that cannot be built keep the user on the page, with the editor's own
// message, and leave the report without criteria until they are mended.

#include "Widgora/ReportWizard/ReportPage.h"

class CExpression;

namespace kvx {

class CExpressionCtrl;
class IConstantEdit;
class XProject;

class CRepExpressionPg final : public CReportPage
{
public:
    static constexpr unsigned kTemplateId = 5309;
    /// The hidden marker where the editor goes.
    static constexpr unsigned kPlaceholderId = 32769;
    /// The editor's form: rows, options, the level limit and the typed text.
    static constexpr int kEditorMode = 2;
    /// The editor's flag word.
    static constexpr std::uint8_t kEditorFlags = 1;

    CRepExpressionPg(CReportWrap &report, XProject *project, IConstantEdit *constants);
    ~CRepExpressionPg() override;

    bool InitControls() override;
    bool StoreToReport() override;

    CExpressionCtrl *Editor() const { return m_editor; }
    /// Shows `criteria` in the editor again, once it exists.
    void ReloadExpression(CExpression *criteria);

private:
    XProject *m_project;
    IConstantEdit *m_constants;
    CExpressionCtrl *m_editor = nullptr;
};

} // namespace kvx
