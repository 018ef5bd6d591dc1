#pragma once
// CZentrelViewCommandMap: the main chart view's map of its tool commands on the view's level
// of the command route: each tool command chooses its tool (Pan a second time returns to the
// select tool) and is checked while its tool is current; the editing tools are enabled only
// with a controller on a chart that can be edited, some of them not in master-page mode or
// not in branch mode, and only when their controller is built; zoom rectangle and pan are
// never disabled. "Insert Table" is always
// disabled and taken out of the menus. The "Show Level" buttons (level = id - 54015) switch to
// the select tool and show the levels down to theirs (a level the chart does not have does
// nothing). A position tool chosen with Ctrl held
// adds its boxes to the active box at once. Status pane 101 is enabled while the
// tool shows a count or a tracker's size. Commands the map does not name go on along the route
// to the current controller.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"

#include <cstdint>
#include <span>

namespace kvx {

class CZentrelView;

class CZentrelViewCommandMap
{
public:
    /// A tool command and the tool it chooses.
    struct STool
    {
        std::uint32_t id;
        int type;
    };
    static constexpr std::uint32_t kFirstLevel = nmCommand::kShowLevel1;
    static constexpr std::uint32_t kLastLevel = nmCommand::kShowLevel16;

    /// Registers the map in the view's table.
    explicit CZentrelViewCommandMap(CZentrelView &view);

    /// The tool commands of the general rule.
    static std::span<const STool> Tools();
    /// Whether `type` is disabled in master-page mode, and in branch mode.
    static bool IsMasterPageDisabled(int type);
    static bool IsBranchModeDisabled(int type);

    /// The general rule of a tool command's state for `type`.
    void UpdateTool(nmZTUI::Commands::CCmdUIState &state, int type) const;
    /// A "Show Level" button: the select tool, then the levels down to `level`.
    void ShowLevel(int level);

private:
    /// The view's direct insertion of the position tool `type` at the hot box; false when it
    /// answered 0 (no hot box, nothing added).
    bool AddAtHotBox(int type);
    /// A controller that edits: one is current and the chart can be edited.
    bool CanEdit() const;
    /// The tool "Select" chooses: the picture-field tool from the select-fields tool holding
    /// picture fields only, else the select tool.
    int SelectCommandTool() const;
    void Register();

    CZentrelView &m_view;
};

} // namespace kvx
