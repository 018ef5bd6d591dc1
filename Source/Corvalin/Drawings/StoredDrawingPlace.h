#pragma once

// Where a drawing stands as it stores itself: its rectangle (inches) and its flag byte, read
// from the records it writes, so that a selection copied for a template or a save sees the
// place that will be written.

#include <cstdint>

namespace kvx {

class XObj;

struct CStoredDrawingPlace
{
    double rect[4] = {0, 0, 0, 0};
    std::uint8_t flags = 0;
};

/// The stored place of `drawing`; all zero for null or an object that is not persistent.
CStoredDrawingPlace StoredDrawingPlaceOf(XObj *drawing);

} // namespace kvx
