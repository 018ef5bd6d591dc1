#pragma once
// ICallReplacePicture: how a picture dialog puts a picture into a box's picture field through
// the chart window that shows the box (one undoable step of the window's document).

namespace kvx {

class CZTField;
class XVariant;

class ICallReplacePicture
{
public:
    /// Puts `picture` (a picture object's value; empty clears it) into the picture field
    /// `field` shows; non-zero when the field took it.
    virtual int ReplacePicture(CZTField *field, const XVariant &picture) = 0;

protected:
    ~ICallReplacePicture() = default;
};

} // namespace kvx
