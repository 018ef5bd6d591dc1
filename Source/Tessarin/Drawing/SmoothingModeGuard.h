#pragma once

// CSmoothingModeGuard: sets a canvas's smoothing mode for the guard's life and puts the mode
// it found back when it ends. It owns nothing; the canvas outlives it.

namespace zt::gfx {
class Canvas;
enum class SmoothingMode : int;
}

namespace kvx {

class CSmoothingModeGuard
{
public:
    /// A null canvas makes a guard that does nothing.
    CSmoothingModeGuard(zt::gfx::Canvas *graphics, zt::gfx::SmoothingMode mode);
    ~CSmoothingModeGuard();
    CSmoothingModeGuard(const CSmoothingModeGuard &) = delete;
    CSmoothingModeGuard &operator=(const CSmoothingModeGuard &) = delete;

private:
    zt::gfx::Canvas *m_graphics;
    zt::gfx::SmoothingMode m_previous;
};

} // namespace kvx
