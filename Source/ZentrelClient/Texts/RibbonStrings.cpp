#include "ZentrelClient/Texts/RibbonStrings.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration ribbonStringsRegistration(
    kClientStringTable,
    {
        {nmRibbonText::kInsertToolbar, "Insert"},
        {nmRibbonText::kAbout, "About"},
        {nmRibbonText::kHelp, "Zentrel Help"},
        {nmRibbonText::kSave, "Save"},
        {nmRibbonText::kUndo, "Undo"},
        {nmRibbonText::kRedo, "Redo"},
        {nmRibbonText::kPrint, "Print"},
        {nmRibbonText::kHelpTip, "Get help using Zentrel."},
        {nmRibbonText::kAboutTipCaption, "About Zentrel"},
        {nmRibbonText::kAboutTip,
         "Show the About box of Zentrel:\nthe program's version and its copyright,\nand where "
         "to find help."},
        {nmRibbonText::kHelpMenuKeyboard, "&Keyboard"},
        {nmRibbonText::kHelpMenuCommands, "&Commands"},
        {nmRibbonText::kHelpMenuUsing, "Usi&ng Help"},
        {nmRibbonText::kRibbonNotRead,
         "The ribbon could not be read (%1). Zentrel goes on without it: its commands stay "
         "on their keys and on the Insert toolbar."},
        {nmRibbonText::kGalleryBoxTemplates, "Gallery box templates"},
        {nmRibbonText::kFirstCommandText + 0, "Select"},
        {nmRibbonText::kFirstCommandText + 1, "Select Fields"},
        {nmRibbonText::kFirstCommandText + 2, "Move Chart"},
        {nmRibbonText::kFirstCommandText + 3, "Move Free Form"},
        {nmRibbonText::kFirstCommandText + 4, "Pan"},
        {nmRibbonText::kFirstCommandText + 5, "Zoom Rectangle"},
        {nmRibbonText::kFirstCommandText + 6, "Add Subordinate"},
        {nmRibbonText::kFirstCommandText + 7, "Add Left Co-worker"},
        {nmRibbonText::kFirstCommandText + 8, "Add Right Co-worker"},
        {nmRibbonText::kFirstCommandText + 9, "Add Manager"},
        {nmRibbonText::kFirstCommandText + 10, "Add Assistant"},
        {nmRibbonText::kFirstCommandText + 11, "Insert Diagonal Line"},
        {nmRibbonText::kFirstCommandText + 12, "Insert Horizontal or Vertical Line"},
        {nmRibbonText::kFirstCommandText + 13, "Insert Auxiliary Line"},
        {nmRibbonText::kFirstCommandText + 14, "Insert Rectangle"},
        {nmRibbonText::kFirstCommandText + 15, "Insert Rounded Rectangle"},
        {nmRibbonText::kFirstCommandText + 16, "Insert Octagon"},
        {nmRibbonText::kFirstCommandText + 17, "Insert Text"},
        {nmRibbonText::kFirstCommandText + 18, "Insert Picture"},
        {nmRibbonText::kFirstCommandText + 19, "Show/Hide Insert Toolbar"},
        {nmRibbonText::kUndoCommandText, "Undo the last action\nUndo"},
        {nmRibbonText::kRedoCommandText, "Redo the last action undone\nRedo"},
    });

} // namespace
} // namespace kvx
