#pragma once

// CZTLegendItemEditor: the in-place editor of one legend item's text: plain text on the
// legend's fill (else the sub-chart's, else white), growing to the right. Return and Down move
// to the next item, Up (and Shift+Tab or Ctrl+Tab) to the previous one, Tab to the next. On
// closing it writes the text into the item's drawing, with its style when that changed.

#include "TessarinEdit/Editors/ZTRichEditor.h"

namespace kvx {

class CZTLegendItem;

class CZTLegendItemEditor : public CZTRichEditor
{
public:
    CZTLegendItemEditor(CZTElement *element, CZTView *view);
    ~CZTLegendItemEditor() override;

    bool Update() override;
    using CZTRichEditor::OnSpecialKey;
    bool OnSpecialKey(ESpecialKey key) override;
    void OnChangeText(bool nowEmpty) override;

private:
    CZTLegendItem *Item() const;
};

} // namespace kvx
