#pragma once
// CGroupsHolder: the holder of the expression group control. It follows the application's
// selection: the chart of the selected sub-chart is held and its current expression group's
// name shown; the list offers the project's groups that are included, each with its
// identifier. It listens to the application's observer hub (joining at the end of its list
// when made): a change of the project's groups, of their criteria or of a chart's links
// (among them the group it shows) reads the name again, and a closed document empties the
// field.

#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/ValueEntry/ToolbarDataHolder.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XChart;
class XDataUnknown;
} // namespace kvx

namespace kvx::nmZTUI::ToolBar {

class CGroupsHolder : public CToolbarDataHolder, public INotifyElement
{
public:
    /// The widest list entry.
    static constexpr int kMaxListWidth = 300;

    /// Joins the observer hub of the application object of the process, when there is one.
    CGroupsHolder(IHolderSite *site, unsigned commandId);
    ~CGroupsHolder() override;

    /// Nothing: the holder follows the hub.
    void Update() {}
    XChart *HeldChart() const { return m_pChart.Get(); }

    QString GetStringValue() const override { return m_strGroupName; }
    /// The included groups of the held chart's project in the project's order, the chart's
    /// current group current; nothing without a held chart.
    void FillToolbarListBox(QListWidget *list) override;
    /// The widest group name (at most 300) and the names' heights, in the bar's font (+ 4 and
    /// + 2 each), within the button's drop-down limits; false without a held chart or unless
    /// the button is a text field.
    bool GetListSize(const CHolderButton *button, QSize &size) override;
    /// The chosen group's identifier goes to the sink.
    bool OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list) override;

    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentClosed(XProject *project) override;
    void OnItemsChanged(XUpdator *updator) override;

private:
    /// The held chart's current group; none without one.
    XDataUnknown *CurrentGroup(XPtr<XObj> &keep) const;
    QString CurrentGroupName() const;
    /// Stores `name` and redraws when it differs from the shown one.
    void ShowName(const QString &name);
    /// The names of the listed groups (for their sizes).
    std::vector<QString> ListedNames() const;

    XPtr<XChart> m_pChart;
    QString m_strGroupName;
};

} // namespace kvx::nmZTUI::ToolBar
