#pragma once
// CPropBottomPanel: the strip under the pages of a format sheet in which the user chooses
// where the sheet's changes go ("Apply to:" the selection, the active sub-chart or the entire
// chart; for pages that format sub-boxes the selected or all sub-boxes) and whether they also
// become the defaults for new objects (new lines in a line sheet). The panel keeps no state
// of its own beyond its controls: every choice goes to the sheet at once, and the sheet says
// which radio is checked, enabled and shown. Controls are named by index:
// 0 "Active sub-chart", 1 "Selection", 2 "Entire chart" (or "Entire Box"), 3 and 4 the
// sub-box radios, 5 the defaults check box, 6 "Show Sub-box Properties", 7 and 8 the two
// "Apply to:" groups.

#include <QtWidgets/QWidget>

#include <array>

class QAbstractButton;
class QGroupBox;

namespace kvx {

class CXNewPropSheet;

class CPropBottomPanel final : public QWidget
{
public:
    enum EControl : int {
        ctlActiveSubChart = 0,
        ctlSelection = 1,
        ctlEntireChart = 2,
        ctlSubBoxSelection = 3,
        ctlAllSubBoxes = 4,
        ctlDefaultForNew = 5,
        ctlShowSubBoxes = 6,
        ctlScopeGroup = 7,
        ctlSubBoxGroup = 8,
        ctlCount = 9
    };
    /// The command ids the controls send.
    static constexpr unsigned kSelectionId = 1252;
    static constexpr unsigned kActiveSubChartId = 1253;
    static constexpr unsigned kEntireChartId = 1254;
    static constexpr unsigned kAllSubBoxesId = 1256;
    static constexpr unsigned kSubBoxSelectionId = 1257;
    static constexpr unsigned kDefaultForNewId = 1259;
    static constexpr unsigned kShowSubBoxesId = 1260;

    CPropBottomPanel(CXNewPropSheet &sheet, QWidget *parent);

    /// The control named by `index`; null for any other index.
    QWidget *ControlAt(int index) const;
    void ShowControl(int index, bool show);
    void EnableControl(int index, bool enable);
    /// Checks a radio (unchecking the others of its set: false does nothing) or sets a check
    /// box's state.
    void CheckControl(int index, bool check);
    bool IsControlChecked(int index) const;
    void SetControlText(int index, const QString &text);
    /// A control's command: the radios go to the sheet, the defaults box sets the sheet's
    /// flag (every clean page becomes dirty), the sub-box box goes to the active page.
    bool OnCommand(unsigned id);

private:
    QAbstractButton *button(int index) const;

    CXNewPropSheet &m_sheet;
    std::array<QWidget *, ctlCount> m_controls{};
};

} // namespace kvx
