#pragma once
// CRepGroupPg: the report settings page "Grouping": a tree of the report, its group levels
// nested in order and, under the innermost level, the fields that group nothing (pictures
// never, the reporting relationship once). Add Group makes the selected field the new
// innermost level, Remove Group takes a level out, Move Up and Move Down change its place;
// the count radios set whether a level (or the report as a whole, never before grouping)
// shows its record count. Levels removed are remembered, so a field grouped again gets its
// count, summaries and styles back. Fields that are not columns of the report are grey.

#include "Smorvale/Model/XPtr.h"
#include "Widgora/ReportWizard/ReportPage.h"

#include <map>

class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvx {

class CRepGroupWrap;
class XChFieldDef;
class XProject;

class CRepGroupPg final : public CReportPage
{
public:
    static constexpr unsigned kTemplateId = 5253;
    static constexpr unsigned kTreeId = 1097;
    static constexpr unsigned kAddId = 1224;
    static constexpr unsigned kRemoveId = 1225;
    static constexpr unsigned kUpId = 1226;
    static constexpr unsigned kDownId = 1227;
    static constexpr unsigned kNoCountId = 1194;
    static constexpr unsigned kBeforeId = 1195;
    static constexpr unsigned kAfterId = 1196;
    static constexpr unsigned kNarrativeId = 5220;

    CRepGroupPg(CReportWrap &report, XProject *project);
    ~CRepGroupPg() override;

    bool InitControls() override;
    int OnSetActive() override;

    void OnAddGroup();
    void OnRemoveGroup();
    void OnMove(int step);
    void OnCount(int option);

    QTreeWidget *Tree() const { return m_tree; }

private:
    void RebuildTree();
    void UpdateGroupControls();
    void OnDoubleClick(QTreeWidgetItem *item);
    /// The index of the group on `field` (none: the relationship); -1 without one.
    int GroupIndex(const XChFieldDef *field) const;
    CRepGroupWrap *SelectedGroup(int *index = nullptr) const;

    XProject *m_project;
    std::map<const XChFieldDef *, XPtr<CRepGroupWrap>> m_memory;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QRadioButton *m_counts[3] = {};
};

} // namespace kvx
