#pragma once

// CZTCommentEditor: the in-place editor of a comment's text: as the free-text editor, growing
// to the left and passing no key but Escape; closing it after a change also stores the
// current user as the comment's author, in the same step of the document as the text (one
// step "Change text", or part of the step the owner ends the edit in).

#include "TessarinEdit/Editors/ZTFreeTextEditor.h"

namespace kvx {

class CZTCommentEditor : public CZTFreeTextEditor
{
public:
    CZTCommentEditor(CZTElement *element, CZTView *view);
    ~CZTCommentEditor() override;

    bool Update() override;
    using CZTFreeTextEditor::OnSpecialKey;
    bool OnSpecialKey(ESpecialKey key) override { return CZTRichEditor::OnSpecialKey(key); }

protected:
    void LayOutAgain() override;
};

} // namespace kvx
