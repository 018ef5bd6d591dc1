#pragma once
// IMarker: which line of the margins picture is highlighted (1 left, 2 top, 3 right, 4 bottom,
// 5 header, 6 footer, 0 none), kept by the picture's owner.

namespace kvx {

class IMarker
{
public:
    virtual ~IMarker() = default;

    /// With `focus` the owner moves the focus to the line's input; without it the marker
    /// becomes the current one.
    virtual void SelectMarker(int marker, bool focus) = 0;
    virtual int GetCurrentMarker() const = 0;
    virtual int GetPreviousMarker() const = 0;
};

} // namespace kvx
