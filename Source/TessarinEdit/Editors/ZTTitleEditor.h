#pragma once

// CZTTitleEditor: the in-place editor of a sub-chart's title, header or footer: rich text with
// auto-text tags, on the sub-chart's fill. Return starts a paragraph, Tab moves to the next
// title. On closing it writes the text as RTF and, when the alignment or word wrap changed,
// the text style.

#include "TessarinEdit/Editors/ZTRichEditor.h"

namespace kvx {

class CZTTitleEditor : public CZTRichEditor
{
public:
    CZTTitleEditor(CZTElement *element, CZTView *view);
    ~CZTTitleEditor() override;

    bool Update() override;
    using CZTRichEditor::OnSpecialKey;
    bool OnSpecialKey(ESpecialKey key) override;
    bool IsAutoTextEnabled() override { return true; }
    std::uint32_t GetControlStyle() override
    {
        return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    }
    std::uint32_t GetWrapControlStyle() override { return WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL; }

protected:
    bool IsNewTitlePlaceholder(const QString &text) const override;
};

} // namespace kvx
