#include "Tessarin/Views/ZTViewRepaint.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<CZTViewRepaint::Hook> s_viewRepaintHook{nullptr};
} // namespace

CZTViewRepaint::Hook CZTViewRepaint::SetHostHook(Hook hook)
{
    return s_viewRepaintHook.exchange(hook);
}

void CZTViewRepaint::Repaint(CZTView *view, std::initializer_list<CDRect> rects, int marginPixels)
{
    Hook hook = s_viewRepaintHook.load();
    if (!view || !hook || rects.size() == 0)
        return;
    hook(view, rects.begin(), int(rects.size()), marginPixels);
}

} // namespace kvx
