#pragma once

// CSmartEditor: the editor of a smart field: the field rich editor with a validator that
// reads no value, so the field's looks can change but its computed value is never written.

#include "TessarinEdit/Editors/ZTFieldRichEditor.h"

namespace kvx {

class CSmartEditor : public CZTFieldRichEditor
{
public:
    CSmartEditor(CZTElement *element, CZTView *view);
    ~CSmartEditor() override;
};

} // namespace kvx
