#pragma once
// CRepSortPg: the report settings page "Sorting": the fields the records are sorted by, in
// priority order, each ascending or descending. The available list holds every field no key
// uses (pictures never, the reporting relationship once); Add and a double-click make keys
// of the selected fields, Remove and a double-click in the key list take the selected keys
// out; the two radios set the direction of the selected keys (a mixed selection shows
// neither); a key dragged in the key list changes the priority. A removed key's direction is
// remembered, so the field added again sorts as before. Fields that are not columns of the
// report are grey. Every change goes into the report at once.

#include "Widgora/ReportWizard/ReportListNotices.h"
#include "Widgora/ReportWizard/ReportPage.h"

#include "Tessarin/Services/ReportWrap.h"

#include <map>
#include <vector>

class QPushButton;
class QRadioButton;

namespace kvx {

class CDragList;
class CXDragList;
class CZTExtListCtrl;
class XChFieldDef;
class XProject;

class CRepSortPg final : public CReportPage, public IDragInfoController
{
public:
    static constexpr unsigned kTemplateId = 5251;
    static constexpr unsigned kAvailableId = 1072;
    static constexpr unsigned kSortListId = 1012;
    static constexpr unsigned kAddId = 1013;
    static constexpr unsigned kRemoveId = 1004;
    static constexpr unsigned kAscendingId = 1076;
    static constexpr unsigned kDescendingId = 1077;
    static constexpr unsigned kSortByFieldsId = 5288;
    static constexpr unsigned kSortById = 5459;
    static constexpr unsigned kSeparatorId = 5460;

    /// What the selected keys have in common.
    enum class EDirection { None, Ascending, Descending, Mixed };

    CRepSortPg(CReportWrap &report, XProject *project);
    ~CRepSortPg() override;

    bool InitControls() override;
    bool GetTipText(unsigned id, QString &text) override;
    int OnSetActive() override;
    void OnDragEnd() override;

    void OnAdd();
    void OnRemove();
    void OnDirection(bool descending);
    EDirection Direction() const;

    CDragList *AvailableList() const { return m_available; }
    CXDragList *SortList() const { return m_sortList; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void RefreshSortLists();
    void UpdateDirection();
    void UpdateButtons();
    void FitColumns();
    /// Makes every row whose field is not a column of the report grey.
    void GreyOthers(CZTExtListCtrl &list);
    /// The field of a row: its data is its place among the project's fields plus one, 0 for
    /// the relationship.
    XChFieldDef *FieldOf(const CZTExtListCtrl &list, int row) const;
    long DataOf(const XChFieldDef *field) const;

    XProject *m_project;
    std::vector<XPtr<XChFieldDef>> m_fields;
    std::map<const XChFieldDef *, CRepSortWrap> m_memory;
    CDragList *m_available = nullptr;
    CXDragList *m_sortList = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QRadioButton *m_ascending = nullptr;
    QRadioButton *m_descending = nullptr;
};

} // namespace kvx
