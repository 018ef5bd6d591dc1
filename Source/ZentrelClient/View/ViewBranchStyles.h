#pragma once
// CViewBranchStyles: the chart window's side of the chart-style gallery. A gallery item (a
// branch style) goes to the selected positions when the select tool is current and positions
// are selected (one step "Change chart style", each manager's chosen boxes regrouped in that
// style); else it becomes the chart's default for its family (one step "Change default chart
// style" on the branch layout of every design of the project), and a position tool current
// gives it to the boxes it adds from then on. The items show which style is current: the
// selected positions' common style (none when they differ), else the chart's defaults, or the
// position tool's style; an assistant style is offered only to the new-assistant tool and the
// other styles only to the other position tools. The last item chooses among the advanced
// styles through a chooser installed by the style editing (none yet: the item stays off).

#include "ZentrelClient/View/SelectionStateKey.h"

#include <cstdint>
#include <functional>

namespace kvx {

namespace nmZTUI::Commands {
class CCmdUIState;
}

class CZentrelView;
class CZTGroupBox;

class CViewBranchStyles
{
public:
    /// The advanced-style chooser: the style to start from, the result chosen (-1 cancelled).
    using AdvancedChooser = std::function<int(int style, CZentrelView &view)>;

    explicit CViewBranchStyles(CZentrelView &view);

    /// Registers the gallery's commands and its button's in the view's table.
    void Register();

    /// Whether a style may be applied now: a tool current that takes styles (the select tool
    /// on an editable chart, a position tool), outside master-page mode.
    bool CanApplyBranchStyle() const;
    /// Applies `style` as a gallery item does; false when nothing changed.
    bool ApplyStyle(std::int32_t style);
    /// The selected positions' style, the chart's default of the other families and its
    /// default of the assistant family; each -1 when not known. Only the select tool tells
    /// them: with positions selected the first, without the other two.
    void UpdateCacheOfStyles(int &selected, int &otherDefault, int &assistantDefault) const;
    /// Makes `style` the chart's default for its family, one step; false when nothing changed.
    bool SetDefaultBranchStyle(std::int32_t style);
    /// The chart's defaults over all designs of the project; -1 where they differ or none.
    void GetDefaultBranchStyles(int &otherFamilies, int &assistantFamily) const;
    /// The style the selected positions are arranged in; -1 when none is selected or they
    /// differ.
    int GetCommonGroupStyle() const;
    bool HasSelectedPositions() const;

    /// The chooser of the advanced styles (process-wide); none brings back the advanced
    /// chart style dialog, the chooser the program starts with.
    static void SetAdvancedChooser(AdvancedChooser chooser);

private:
    bool applyToSelection(std::int32_t style);
    int toolStyle() const;
    void updateItem(unsigned id, nmZTUI::Commands::CCmdUIState &state) const;
    void updateAdvanced(nmZTUI::Commands::CCmdUIState &state) const;
    void chooseAdvanced();

    /// What the selection holds for the gallery, read once for a selection and a state of the
    /// chart: every item's update rule of an idle pass asks the same.
    struct SSelectionStyles
    {
        CSelectionStateKey key;
        bool read = false;
        bool hasPositions = false;
        int commonStyle = -1;
    };
    const SSelectionStyles &selectionStyles() const;

    CZentrelView &m_view;
    mutable SSelectionStyles m_selectionStyles;
};

} // namespace kvx
