#include "TessarinEdit/Editors/SmartEditor.h"

namespace kvx {

CSmartEditor::CSmartEditor(CZTElement *element, CZTView *view)
    : CZTFieldRichEditor(element, view, true)
{}

CSmartEditor::~CSmartEditor() = default;

} // namespace kvx
