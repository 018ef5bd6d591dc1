#pragma once
// The modal format sheets' entry points: each builds a sheet (CXNewPropSheet) on its own
// frame over a property list, sets the sheet's modes for what is formatted, builds the pages
// (opening at the first page of `pageType`, or with 0 at the page last left with OK), runs it
// modally through the prompter and destroys it on every path. The sheet hands its changes to
// the list's event sink, which makes them one step. Results: 1 OK, 2 cancelled.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CPropSheetBehavior;
class CStdPropList;

namespace nmFormatSheets {

inline constexpr int kOk = 1;
inline constexpr int kCancelled = 2;

/// The general sheet over `list` with caption id `captionId` (0: "Properties"); the
/// behaviour (may be null) leaves elements out. With `lineLimit` (the texts are box fields)
/// the alignment page offers a limit of lines.
int DoXPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType, unsigned captionId,
                      CPropSheetBehavior *behavior = nullptr, bool lineLimit = false);
/// The box sheet (0: "Box Properties"): no line pages, no line or text shadow. Without
/// `keepScope` the changes go to the active sub-chart, else to the selection. Answers the
/// scope applied to after OK (or after a shadow page applied), else kCancelled. With
/// `sizingBanned` (the chart gives every box one size) the sizing page is greyed.
int DoXBoxPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                         unsigned captionId, bool keepScope, bool sizingBanned = false);
/// The line sheet (0: "Line Properties"): no box, picture, text or sizing pages. Without
/// `keepScope` the changes go to the active sub-chart. Without `scopePanel` the sheet has no
/// scope panel (its changes go to the scope given).
int DoXLinePropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                          unsigned captionId, bool keepScope, bool scopePanel = true);
/// The "Composite Profile Format" sheet over `list`, which holds the composite profile's box
/// look (kind 0), the text look of its members' names (kind 4) and its profile style (kind
/// 30): one page, the box page with "Show profile name" and the names' font. Its changes go
/// to the list's sink. 1 OK, 2 cancelled.
int DoXProfileProperties(CStdPropList *list, QWidget *parent);
/// The picture sheet over `list` with `caption`, opening at its Picture page: the picture's
/// size, scale, locks and alignment, and its source where the list's sink offers one
/// (IXImgPropHelper). 1 OK, 2 cancelled.
int DoXPicturePropSheetModal(CStdPropList *list, QWidget *parent, const QString &caption);
/// The next sheet opened without a page opens at the page of property kind `kind`.
void SetLastActivePropPage(int kind);

} // namespace nmFormatSheets
} // namespace kvx
