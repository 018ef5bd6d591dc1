#pragma once
// IDrawExtendedText: an outside drawer of a picker's text. The picker asks it before it draws
// its window text; when it answers true it drew the text itself and the picker draws none.

class QPainter;
class QRect;

namespace kvx {

class CXBasePicker;

class IDrawExtendedText
{
public:
    virtual ~IDrawExtendedText() = default;
    /// Draws the text of `picker` into `textRect`; whether it did.
    virtual bool DrawExtendedText(CXBasePicker &picker, QPainter &painter,
                                  const QRect &textRect) = 0;
};

} // namespace kvx
