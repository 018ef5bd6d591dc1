#include "Tessarin/Views/ZTEditorMaker.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<CZTEditorMaker::Hook> s_editorMakerHook{nullptr};
} // namespace

CZTEditorMaker::Hook CZTEditorMaker::SetHostHook(Hook hook)
{
    return s_editorMakerHook.exchange(hook);
}

CZTEditorMaker::Hook CZTEditorMaker::HostHook()
{
    return s_editorMakerHook.load();
}

CZTEditor *CZTEditorMaker::Make(EEditorKind kind, CZTElement *element, CZTView *view)
{
    Hook hook = s_editorMakerHook.load();
    if (!element || !hook)
        return nullptr;
    return hook(kind, element, view);
}

} // namespace kvx
