#pragma once
// The colour rows of the catalogue and the box fill row, each the IXColorSink a colour gallery
// works through. A colour row holds a colour (0xFF000000: none); its kind gives the texts of
// the gallery's entries (fill effects, more colours, no colour). The box fill row holds a
// whole fill (none, a colour, a gradient, a texture or a picture): a colour set makes it
// solid, and "Fill Effects" runs over it.

#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/PropInfo/XPAType.h"
#include "Widgora/PropInfo/XPropSinks.h"

#include <cstdint>

namespace kvx {

class CXPAColorBase : public CXPAType<std::uint32_t>, public IXColorSink
{
public:
    /// The kinds of colour rows, for their gallery texts.
    enum EKind { ctBase, ctLine, ctLnColor, ctBorder, ctText, ctShadow, ctHilite };

    CXPAColorBase(std::uint32_t *member, long flag, std::uint32_t initial, EKind kind = ctBase);

    std::uint32_t GetColor() override { return m_value; }
    void GetEffectsText(QString &text) override { text.clear(); }
    void GetMoreColorsText(QString &text) override;
    void GetNoColorText(QString &text) override;
    bool IsNoColor() override { return m_value == noColor; }
    bool IsFillEffect() override { return false; }
    void SetNoColor() override { setTyped(noColor); }
    void SetColor(std::uint32_t color) override { setTyped(color); }
    void ExchangeFill(CBackground *, bool) override {}
    void RunFillEffects(int, CBackground *) override {}
    void Reserved() override {}
    bool DrawSample(QPainter &painter, QRect &rect, bool frame) override;

    /// The square of `rect` (its width cut to its height), 2 pixels in.
    static QRect sampleRect(const QRect &rect);

private:
    EKind m_kind;
};

class CXPABoxBackground final : public CXPropAttr, public IXColorSink
{
public:
    CXPABoxBackground(CBackground *member, long flag);

    void doExchange(bool load) override;
    void releaseObjects() override;
    const CBackground &fill() const { return m_value; }

    std::uint32_t GetColor() override { return m_value.m_color; }
    void GetEffectsText(QString &text) override;
    void GetMoreColorsText(QString &text) override;
    void GetNoColorText(QString &text) override;
    bool IsNoColor() override { return m_value.m_type == bkTransparent; }
    bool IsFillEffect() override { return m_value.m_type < 0 || m_value.m_type > bkSimple; }
    void SetNoColor() override;
    void SetColor(std::uint32_t color) override;
    void ExchangeFill(CBackground *fill, bool set) override;
    void RunFillEffects(int showFlags, CBackground *out) override;
    void Reserved() override {}
    bool DrawSample(QPainter &painter, QRect &rect, bool frame) override;

private:
    CBackground m_value;
    CBackground *m_member;
};

} // namespace kvx
