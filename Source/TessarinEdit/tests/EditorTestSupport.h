#pragma once
// How the editing controller ends an in-place edit, for the editors' tests: the editor hidden,
// the element and the view out of edit mode, the editor's Update inside one undo step, the
// editor gone.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/ZTView.h"

#include <memory>

namespace kvx::test {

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
