#pragma once
// CRepSummaryPg: the report settings page "Report Summary": a tree of the report and its group
// levels, a tab strip of the four summary kinds (SUM, AVG, MIN, MAX) and the list of the
// project's money and amount fields, ticked where the selected level computes the selected
// kind for the field; ticking or clearing changes that level at once. The two radios choose
// whether the report shows its detail rows with the summaries or the summaries only.

#include "Widgora/ReportWizard/ReportPage.h"

#include <QtWidgets/QTabBar>

class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTreeWidget;

namespace kvx {

class CRepGroupWrap;
class XProject;

class CRepSummaryPg final : public CReportPage
{
public:
    static constexpr unsigned kTemplateId = 5254;
    static constexpr unsigned kTabsId = 32766;
    static constexpr unsigned kListId = 1075;
    static constexpr unsigned kTreeId = 1097;
    static constexpr unsigned kDetailId = 1197;
    static constexpr unsigned kSummaryOnlyId = 1198;

    /// The strip of summary kinds; its index is the kind.
    class CInnerTabCtrl final : public QTabBar
    {
    public:
        CInnerTabCtrl(CRepSummaryPg &page, QWidget *parent);

    private:
        CRepSummaryPg &m_page;
    };

    CRepSummaryPg(CReportWrap &report, XProject *project);
    ~CRepSummaryPg() override;

    bool InitControls() override;
    int OnSetActive() override;

    void RefreshChecks();
    void SetDetail(bool detail);

    QTreeWidget *Tree() const { return m_tree; }
    QListWidget *List() const { return m_list; }
    QTabBar *Tabs() const { return m_tabs; }

private:
    CRepGroupWrap *SelectedGroup() const;
    void OnItemChanged(QListWidgetItem *item);

    XProject *m_project;
    QTreeWidget *m_tree = nullptr;
    QListWidget *m_list = nullptr;
    CInnerTabCtrl *m_tabs = nullptr;
    QRadioButton *m_detail = nullptr;
    QRadioButton *m_summaryOnly = nullptr;
    bool m_filling = false;
};

} // namespace kvx
