#pragma once

// CZTEditActions: the table of the user actions that write a document's model (EZTEditAction,
// ZTEditSession.h): the name each one's undo step shows, and how a document keeps it. Most are
// undo steps of their own. A few are deliberately kept out of the undo history, because undoing
// them would surprise more than help: the date of the last print, the width of the chart tabs'
// row, the protection a viewer file is saved with; they still mark the document modified, so
// that closing asks to save them. What the views write as they show the chart (the root's place
// a layout keeps for its next run, the pending selection a chart carries, once made) is no
// change of the user's: kept out of the history, it leaves the document's modified state as it
// was and is told to nobody (the views wrote it from what they were told). The names are texts
// of the chart library's table (library "Tessarin"), translated with it.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

enum class EZTEditAction : int;

/// How a document keeps a step of an action.
enum class EZTEditKeeping : int {
    UndoStep,       ///< one named undo entry; the document is modified when the step changed it
    OutsideHistory, ///< no undo entry, the undo and redo lists left as they are; the document
                    ///< is modified
    AsItWas,        ///< no undo entry; the document's modified state as it was; nobody told
};

class CZTEditActions
{
public:
    /// The name of the chart library's text table.
    static constexpr const char *kStringTable = "Tessarin";

    /// The name the action's undo step shows, in the loaded language.
    static QString Name(EZTEditAction action);
    /// How a document keeps the action's step.
    static EZTEditKeeping Keeping(EZTEditAction action);
    /// The id of the action's name in the text table.
    static std::uint32_t NameId(EZTEditAction action);
};

} // namespace kvx
