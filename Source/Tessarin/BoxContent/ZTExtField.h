#pragma once

// CZTExtField: a field whose looks are supplied from outside (a layout request that asks for
// external fields): side styles, text, shadow and picture looks and a picture. Its looks start
// from the field's own; for a smart field the supplied conditional looks are laid over them,
// then the plain supplied looks. Laying a look over another replaces the properties the laid
// one has and keeps the rest. Every supplied look starts with no property present.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/BoxContent/ZTField.h"

#include <array>

namespace kvx {

class CZTExtField : public CZTField
{
public:
    CZTExtField(CZTContentBox *box, kvxl6::ILSField *item, CZTBoxLayoutInfo *info,
                XChField *field = nullptr);

    // CZTLabel, CZTField
    void GetTextStyle(CTextStyle &style) override;
    void GetTextShadow(CShadowStyle &style) override;
    /// Answers true: an external field always has a picture look.
    bool GetImageStyle(CZtImageStyle &style) override;
    void GetImageShadow(CShadowStyle &style) override;
    /// The supplied picture; the field's own without one.
    kvxpu::IPUPicture *GetPicture() override;

    /// Copies four side styles: left, top, right, bottom.
    void SetSideStyles(const CBoxStyle *styles);
    void SetTextFormat(const CTextStyle &style) { m_textFormat = style; }
    void SetShadowFormat(const CShadowStyle &style) { m_shadowFormat = style; }
    void SetImageStyle(const CZtImageStyle &style) { m_imageStyle = style; }
    void SetImageShadow(const CShadowStyle &style) { m_imageShadow = style; }
    /// Not owned: the supplier keeps it alive while the field shows it.
    void SetPicture(kvxpu::IPUPicture *picture) { m_picture = picture; }
    void SetSmartField(bool on) { m_smartField = on; }
    bool IsSmartField() const { return m_smartField; }
    void SetCondSideStyles(const CBoxStyle *styles);
    void SetCondTextFormat(const CTextStyle &style) { m_condTextFormat = style; }
    void SetCondShadowFormat(const CShadowStyle &style) { m_condShadowFormat = style; }
    void SetCondImageStyle(const CZtImageStyle &style) { m_condImageStyle = style; }
    void SetCondImageShadow(const CShadowStyle &style) { m_condImageShadow = style; }
    const std::array<CBoxStyle, 4> &GetSideStyles() const { return m_sideStyles; }
    const std::array<CBoxStyle, 4> &GetCondSideStyles() const { return m_condSideStyles; }

private:
    template <class Style>
    void layOverOwn(Style &style, const Style &conditional, const Style &plain);

    std::array<CBoxStyle, 4> m_sideStyles{CBoxStyle(0), CBoxStyle(0), CBoxStyle(0), CBoxStyle(0)};
    CTextStyle m_textFormat{0};
    CShadowStyle m_shadowFormat{0};
    CZtImageStyle m_imageStyle{0};
    CShadowStyle m_imageShadow{0};
    kvxpu::IPUPicture *m_picture = nullptr;
    bool m_smartField = false;
    std::array<CBoxStyle, 4> m_condSideStyles{CBoxStyle(0), CBoxStyle(0), CBoxStyle(0),
                                              CBoxStyle(0)};
    CTextStyle m_condTextFormat{0};
    CShadowStyle m_condShadowFormat{0};
    CZtImageStyle m_condImageStyle{0};
    CShadowStyle m_condImageShadow{0};
};

} // namespace kvx
