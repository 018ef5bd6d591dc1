#pragma once

// CZTFreeTextEditor: the in-place editor of a free object's text (free texts, line labels and
// the other box-shaped drawings): rich text with auto-text tags on the drawing's fill,
// growing to the right; Tab moves to the next drawing. On closing it writes the text as RTF
// (and the style when the alignment or word wrap changed); an edit without changes after the
// window grew lays the drawing out again.

#include "TessarinEdit/Editors/ZTRichEditor.h"

namespace kvx {

class CDrawing;

class CZTFreeTextEditor : public CZTRichEditor
{
public:
    CZTFreeTextEditor(CZTElement *element, CZTView *view);
    ~CZTFreeTextEditor() override;

    bool Update() override;
    using CZTRichEditor::OnSpecialKey;
    bool OnSpecialKey(ESpecialKey key) override;
    bool IsAutoTextEnabled() override { return true; }

protected:
    /// The settings of a drawing's text editor; `exclusion` what the view leaves out of the
    /// element while a fill shows through the window.
    void ReadDrawing(int exclusion, bool lineLabelGrows);
    /// The element's drawing; null for none.
    CDrawing *Drawing() const;
    /// Writes the text (and a changed alignment or wrap); false when nothing was written.
    bool WriteText();
    /// Lays the edited object out again after an edit that changed nothing.
    virtual void LayOutAgain();
};

} // namespace kvx
