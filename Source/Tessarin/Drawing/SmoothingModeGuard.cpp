#include "Tessarin/Drawing/SmoothingModeGuard.h"

#include "Platform/Canvas/Canvas.h"

namespace kvx {

CSmoothingModeGuard::CSmoothingModeGuard(zt::gfx::Canvas *graphics, zt::gfx::SmoothingMode mode)
    : m_graphics(graphics)
    , m_previous(graphics ? graphics->smoothing() : mode)
{
    if (m_graphics)
        m_graphics->setSmoothing(mode);
}

CSmoothingModeGuard::~CSmoothingModeGuard()
{
    if (m_graphics)
        m_graphics->setSmoothing(m_previous);
}

} // namespace kvx
