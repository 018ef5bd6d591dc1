#pragma once
// IPaletteManager: what a palette knows of the manager that docks it; every palette is made
// with one and tells it when the palette goes away on its own.

namespace kvx {

class CZTPalette;

class IPaletteManager
{
public:
    virtual ~IPaletteManager() = default;
    /// The holder of that palette's id forgets the palette.
    virtual void NotifyDestroyed(CZTPalette *palette) = 0;
};

} // namespace kvx
