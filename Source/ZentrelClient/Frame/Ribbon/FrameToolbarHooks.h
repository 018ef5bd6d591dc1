#pragma once
// What the main frame answers the ribbon, the bars and their fields: the pop-up picker a
// command opens, the check of a text typed into the zoom or font-size field, the tip of Undo
// and Redo (with the name of the step they would take back or do again), and what a value
// chosen in a field does to the active chart view (the zoom; the level, by the view's level
// commands); the level field's list follows the levels of the active view's chart.

#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QString>

namespace kvx {

class CZTModel;
class CZTView;

namespace nmZTUI::ToolBar {
class CDataHoldersMap;
}

class CFrameToolbarHooks
{
public:
    static constexpr unsigned kUndoCommand = nmCommand::kQuickUndo;
    static constexpr unsigned kRedoCommand = nmCommand::kQuickRedo;
    static constexpr unsigned kZoomScaleCommand = nmCommand::kZoomScale;
    static constexpr unsigned kFontSizeCommand = nmCommand::kFontSize;
    static constexpr unsigned kFontFaceCommand = nmCommand::kFontFace;
    static constexpr unsigned kShowLevelCommand = nmCommand::kShowLevels;
    static constexpr unsigned kGroupsCommand = nmCommand::kCurrentGroup;

    /// The pop-up picker of the chart styles (the ribbon's Chart Styles button drops it).
    static constexpr int kChartStylesPopup = 0;
    /// The pop-up picker command `commandId` opens (0 chart styles ... 17 select objects); -1
    /// for a command that opens none.
    static int PopupTypeById(unsigned commandId);
    /// The zoom and font-size fields take an empty text or one whose leading digits make a
    /// number above 0 (false for any other text); every other field takes any text.
    static bool IsTextFieldAccepted(unsigned commandId, const QString &text);
    /// The tip of Undo or Redo over `model`: "Undo" alone while `editingText` or when the
    /// list is empty, else "Undo <step name>". False (the button's own tip) for any other
    /// command or without a model.
    static bool UndoRedoTipText(unsigned commandId, CZTModel *model, bool editingText,
                                QString &text);
    /// A zoom chosen in the zoom field (a percentage, or -1 fit to the window, -2 fit to the
    /// width) is applied to `view`; false when nothing was done (no view, another command, a
    /// value the view refuses).
    static bool ApplyToolbarValue(CZTView *view, unsigned value, unsigned commandId);
    /// The view's command that shows the chart down to `level` (a level chosen in the level
    /// field, 1 the top); 0 for a level the view has no command for.
    static unsigned ShowLevelCommand(unsigned level);
    /// The level field lists the levels of the chart `view` shows (none without one); the
    /// level chosen last stays shown while the chart has it.
    static void RefreshLevels(nmZTUI::ToolBar::CDataHoldersMap *holders, CZTView *view);
};

} // namespace kvx
