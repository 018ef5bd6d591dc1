#pragma once
// The editing interfaces through which the ribbon's buttons, the galleries and the main
// program read one formatting member of the selection and set a new one: each is implemented
// by the catalogue row (or, for the text, the category) that edits the member. A set stores
// the value into the catalogue's property and hands it to the catalogue's agent at once, one
// step; on a disabled row (its category passive) it changes the row's value and nothing else.

#include <QtCore/QString>

#include <cstdint>

class QPainter;
class QRect;

namespace kvx {

class CBackground;
class CTextStyle;

class IXColorSink
{
public:
    virtual std::uint32_t GetColor() = 0;
    /// The text of the gallery's fill-effects entry; empty: the gallery offers none.
    virtual void GetEffectsText(QString &text) = 0;
    virtual void GetMoreColorsText(QString &text) = 0;
    /// The text of the no-colour entry; empty: the gallery offers none.
    virtual void GetNoColorText(QString &text) = 0;
    virtual bool IsNoColor() = 0;
    virtual bool IsFillEffect() = 0;
    virtual void SetNoColor() = 0;
    virtual void SetColor(std::uint32_t color) = 0;
    /// `set`: the row takes a copy of `fill`; else `fill` receives the row's. Nothing without
    /// a fill, and for a row that holds a colour only.
    virtual void ExchangeFill(CBackground *fill, bool set) = 0;
    /// "Fill Effects" over the row's fill with `showFlags`; after OK the fill is stored and
    /// copied into `out` (when given). A colour row does nothing.
    virtual void RunFillEffects(int showFlags, CBackground *out) = 0;
    virtual void Reserved() = 0;
    /// The value painted into the square of `rect`, 2 pixels in, with a frame when asked.
    virtual bool DrawSample(QPainter &painter, QRect &rect, bool frame) = 0;

protected:
    ~IXColorSink() = default;
};

class IXBoxShapeSink
{
public:
    virtual std::int32_t GetShapeStyle() = 0;
    virtual void SetShapeStyle(std::int32_t shape) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXBoxShapeSink() = default;
};

class IXBrdStSink
{
public:
    virtual std::int32_t GetBorderStyle() = 0;
    virtual void SetBorderStyle(std::int32_t style) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXBrdStSink() = default;
};

class IXLnStSink
{
public:
    virtual std::int32_t GetLineStyle() = 0;
    virtual bool GetLineStyleFlag() = 0;
    virtual void SetLineStyle(std::int32_t style) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXLnStSink() = default;
};

class IXLnWdSink
{
public:
    /// Inches.
    virtual double GetWidth() = 0;
    virtual void SetWidth(double inches) = 0;
    /// The width the custom-width dialog gave (the same as SetWidth).
    virtual void SetCustomWidth(double inches) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXLnWdSink() = default;
};

class IXArrowSink
{
public:
    /// 0 to 6: the pair of arrowhead kinds (see CXPALnArrow).
    virtual std::int32_t GetArrowStyle() = 0;
    virtual void SetArrowStyle(std::int32_t arrows) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXArrowSink() = default;
};

class IXShadowStyleSink
{
public:
    virtual std::int32_t GetShadowStyle() = 0;
    virtual void SetShadowStyle(std::int32_t style) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXShadowStyleSink() = default;
};

class IXShdwDirSink
{
public:
    virtual void SetShdwDir(std::int32_t direction) = 0;
    virtual void Reserved() = 0;

protected:
    ~IXShdwDirSink() = default;
};

class IXTextSink
{
public:
    /// `style`'s member mask names the one member asked for: true with the member filled for
    /// an editable row, true with the mask cleared for a read-only one, false for an
    /// undetermined or disabled one (and for any other mask).
    virtual bool GetTextMember(CTextStyle &style) = 0;
    virtual void SetHorizAlign(std::uint8_t alignment) = 0;
    virtual void SetVertAlign(std::uint8_t alignment) = 0;
    virtual void SetWordWrap(std::uint8_t wrap) = 0;
    virtual void SetTextColor(std::uint32_t color) = 0;
    virtual void SetFaceName(const QString &face, std::uint8_t charSet) = 0;
    /// Points, positive.
    virtual void SetFontSize(long points) = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;
    virtual void SetStrikeOut(bool on) = 0;

protected:
    ~IXTextSink() = default;
};

} // namespace kvx
