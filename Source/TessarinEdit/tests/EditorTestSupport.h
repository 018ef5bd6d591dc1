#pragma once
// How the editing controller starts and ends an in-place edit, for the editors' tests: the
// editor made by the element, its start and zoom set, its control shown with the focus; at the
// end the editor hidden, the element and the view out of edit mode, the editor's Update inside
// one undo step, the editor gone.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace kvx::test {

/// Starts the edit of `element` on `view` with `owner` as its controller; the editor in
/// `editor`, its control (a rich edit) answered, or null when the element makes no editor.
inline CXRichEdit *StartEdit(std::unique_ptr<CZTEditor> &editor, CZTElement &element, CZTView &view,
                             ITextObjectChangesController &owner, int mode, int character = 0)
{
    editor.reset(element.CreateEditor(&view));
    if (!editor)
        return nullptr;
    editor->SetStartChar(character, 0);
    editor->SetStartSelection(mode, 0, 0);
    editor->SetChangesController(&owner);
    editor->SetZoomFactor(view.GetZoomLevel());
    QWidget *control = editor->CreateControlWindow(&view, true);
    if (control)
        control->setFocus();
    return dynamic_cast<CXRichEdit *>(control);
}

/// Ends the edit of `editor` on `view`; answers what its Update answered.
inline bool FinishEdit(std::unique_ptr<CZTEditor> &editor, CZTView &view, CProject &project)
{
    editor->HideEditor();
    editor->SetEditMode(false);
    view.SetEditElem(nullptr);
    bool written = false;
    {
        CDoingScope step(&project);
        written = editor->Update();
    }
    editor.reset();
    return written;
}

} // namespace kvx::test
