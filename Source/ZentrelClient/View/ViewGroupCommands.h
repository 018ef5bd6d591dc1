#pragma once
// CViewGroupCommands: the chart window's commands of its "&Action" and "&Bind To" sub-menus.
// The group actions (Group Left, Group Right, Demote Left, Demote Right, Promote, Ungroup,
// Demote Box, Promote Box) regroup the selected boxes inside their branch, each one step the
// model names after it; they are disabled for a multi-record selection and for boxes that are
// all free-form, and otherwise offered exactly when the model allows the action for one of the
// selected boxes. The binding commands tie the selected floating objects to one of twelve
// places of the page (top, title, centre and bottom rows by left, centre and right columns),
// all of them in one step "Change binding"; a line label or an object anchored to a box never
// counts and is never rebound. They are offered only for floating objects selected without
// boxes, on a chart that can be edited; with one object the command of its place is checked;
// in master-page mode the title row is not offered. A command its state refuses is never
// carried out, even when it reaches the view.

#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/View/SelectionStateKey.h"

#include <cstdint>
#include <span>

namespace kvx {

class CZentrelView;
class CZTElementList;

class CViewGroupCommands
{
public:
    /// A group action's command and its bit of the model's action mask.
    struct SAction
    {
        std::uint32_t id;
        int bit;
    };
    /// A binding command and the place it binds to.
    struct SBinding
    {
        std::uint32_t id;
        int vertical;
        int horizontal;
    };

    /// Registers the commands in the view's table.
    explicit CViewGroupCommands(CZentrelView &view);

    static std::span<const SAction> Actions();
    static std::span<const SBinding> Bindings();
    /// The binding of command `id`; none outside the table.
    static const SBinding *BindingOf(std::uint32_t id);

    /// Whether a group action may be offered for the selection at all (not a multi-record
    /// selection, not boxes that are all free-form).
    bool CanRunGroupAction() const;
    /// Runs the action of mask bit `bit` on the selection; false when nothing changed.
    bool RunGroupAction(int bit);
    /// Binds the selected floating objects that may be rebound to (`horizontal`,
    /// `vertical`) in one step; false when none was.
    bool ChangeBinding(int horizontal, int vertical);

private:
    void UpdateGroupAction(nmZTUI::Commands::CCmdUIState &state, int bit) const;
    void UpdateBinding(nmZTUI::Commands::CCmdUIState &state) const;
    /// Whether the command of `id` is allowed now (its state's rule).
    bool IsEnabled(std::uint32_t id) const;
    /// A controller that may edit: one is current (the select tool's clicks are the view's
    /// own) and the chart can be edited.
    bool CanEdit() const;
    void Register();

    /// What the group actions' rules read of the selection, once for a state of the chart and
    /// the selection: every action's update of an idle pass asks the same.
    struct SGroupState
    {
        CSelectionStateKey key;
        bool read = false;
        bool canRun = false;
        int allowed = 0;
    };
    const SGroupState &groupState() const;

    CZentrelView &m_view;
    mutable SGroupState m_groupState;
};

} // namespace kvx
