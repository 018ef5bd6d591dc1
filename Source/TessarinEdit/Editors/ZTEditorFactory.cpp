#include "TessarinEdit/Editors/ZTEditorFactory.h"

#include "Tessarin/Views/ZTEditorMaker.h"
#include "TessarinEdit/Editors/SmartEditor.h"
#include "TessarinEdit/Editors/ZTCommentEditor.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/Editors/ZTFreeTextEditor.h"
#include "TessarinEdit/Editors/ZTLegendItemEditor.h"
#include "TessarinEdit/Editors/ZTTitleEditor.h"

namespace kvx {

namespace {

CZTEditor *editorFactoryMake(CZTEditorMaker::EEditorKind kind, CZTElement *element,
                             CZTView *view)
{
    using Kind = CZTEditorMaker::EEditorKind;
    switch (kind) {
    case Kind::Field:
        return new CZTFieldRichEditor(element, view);
    case Kind::SmartField:
        return new CSmartEditor(element, view);
    case Kind::Title:
        return new CZTTitleEditor(element, view);
    case Kind::LegendItem:
        return new CZTLegendItemEditor(element, view);
    case Kind::FreeText:
        return new CZTFreeTextEditor(element, view);
    case Kind::Comment:
        return new CZTCommentEditor(element, view);
    }
    return nullptr;
}

} // namespace

bool CZTEditorFactory::Install()
{
    const CZTEditorMaker::Hook before = CZTEditorMaker::SetHostHook(editorFactoryMake);
    return before != nullptr && before != editorFactoryMake;
}

void CZTEditorFactory::Uninstall()
{
    CZTEditorMaker::SetHostHook(nullptr);
}

bool CZTEditorFactory::IsInstalled()
{
    return CZTEditorMaker::HostHook() == editorFactoryMake;
}

} // namespace kvx
