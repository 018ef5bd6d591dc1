#pragma once
// The entry of the one-property dialogs: the dialog that edits a property kind of a property
// list on its own, run modally through the prompter over the list and destroyed on every
// path. The dialog hands its change to the list's event sink, which makes it one step. Kinds:
// 17, the spacing dialog (CSpacePg); a kind with no dialog here shows nothing.

class QWidget;

namespace kvx {

class CStdPropList;
class XProject;

namespace nmFormatSheets {

/// Edits the property of kind `kind` of `list` in its dialog with `parent` (the chart window);
/// `option` and `project` are not used. 1 after OK, 2 after Cancel, and 2, with nothing
/// shown, when the list holds no property of that kind or the kind has no dialog.
int DoXDialogBasedProperty(CStdPropList *list, int kind, QWidget *parent, unsigned option,
                           XProject *project);

} // namespace nmFormatSheets
} // namespace kvx
