#pragma once
// CRepSelFieldsPg: the report settings page "Select Fields": the report's name, the fields not
// yet shown (every field but pictures, and the reporting relationship once) and the report's
// columns in order with an editable label each. Add, Remove, Add All, Remove All and a
// double-click on an available field change the columns at once; dragging a column's row
// inside the columns grid reorders them. The page remembers each field's column (label and
// style) from when it was added or the page was last shown, so a field removed and added
// again comes back as it was; a cleared label gives the field's name back.

#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/ReportListNotices.h"
#include "Widgora/ReportWizard/ReportPage.h"

#include <map>
#include <vector>

class QLineEdit;
class QPushButton;

namespace kvx {

class CRepAvailList;
class CRepSelectList;

class CRepSelFieldsPg final : public CReportPage, public INotifiedDlg, public IDragInfoController
{
public:
    static constexpr unsigned kTemplateId = 5250;
    static constexpr unsigned kNameId = 1011;
    static constexpr unsigned kAvailableId = 1072;
    static constexpr unsigned kSelectedId = 1075;
    static constexpr unsigned kAddId = 1013;
    static constexpr unsigned kRemoveId = 1004;
    static constexpr unsigned kAddAllId = 1014;
    static constexpr unsigned kRemoveAllId = 1065;

    CRepSelFieldsPg(CReportWrap &report, XProject *project);
    ~CRepSelFieldsPg() override;

    bool InitControls() override;
    int OnSetActive() override;
    bool StoreToReport() override;
    bool GetTipText(unsigned id, QString &text) override;

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();

    void OnListSelChanged(unsigned id) override;
    void OnListRowMoved(unsigned id, long source, long target) override;
    void OnListCellEdited(unsigned id, long column, long row, QString &text) override;
    void OnDragEnd() override {}

    CRepAvailList *AvailableGrid() const { return m_available; }
    CRepSelectList *SelectedGrid() const { return m_selected; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void RefreshLists();
    void UpdateButtons();
    void FitColumns();
    void AddRow(long row);

    XProject *m_project;
    QLineEdit *m_name = nullptr;
    CRepAvailList *m_available = nullptr;
    CRepSelectList *m_selected = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_removeAll = nullptr;
    /// The field of each available row (none: the relationship).
    std::vector<XPtr<XChFieldDef>> m_availableFields;
    std::map<const XChFieldDef *, CRepSelWrap> m_memory;
    bool m_initialised = false;
};

} // namespace kvx
