#pragma once

// The value-format tests' properties: a box border, a picture frame, an amount, a money and a
// page property with the members each format takes, and a shared format seen as its class.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

#include <cstdint>

namespace kvx::test::ValueFormatSupport {

inline XPropAuto<CBoxStyleProp> boxOf(std::int32_t shape, std::int32_t pattern,
                                      std::uint8_t outer = 0)
{
    XPropAuto<CBoxStyleProp> box(CBoxFmt::BoxCovered);
    box.m_shape = shape;
    box.m_borderStyle = brDouble;
    box.m_borderColor = 0x204060;
    box.m_borderPattern = pattern;
    box.m_outerFigure = outer;
    return box;
}

inline XPropAuto<CImageStyleProp> frameOf(std::int32_t style, std::uint32_t color,
                                          std::int32_t pattern)
{
    XPropAuto<CImageStyleProp> image(CBoxFmt::ImageCovered);
    image.m_frameStyle = style;
    image.m_frameColor = color;
    image.m_framePattern = pattern;
    return image;
}

inline XPropAuto<CAmountStyleProp> amountOf(std::int16_t leadingDigits,
                                            std::int16_t trailingZeros = 1)
{
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    amount.m_grouping = 3;
    amount.m_thousandsSeparator = {u'\'', 0, 0, 0};
    amount.m_decimals = 2;
    amount.m_decimalSeparator = {u'.', 0, 0, 0};
    amount.m_trailingZeros = trailingZeros;
    amount.m_negativeFormat = 4;
    amount.m_leadingDigits = leadingDigits;
    return amount;
}

inline XPropAuto<CMoneyStyleProp> moneyOf(std::int16_t leadingDigits)
{
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    money.m_grouping = 3;
    money.m_thousandsSeparator = {u'.', 0, 0, 0};
    money.m_decimals = 2;
    money.m_decimalSeparator = {u',', 0, 0, 0};
    money.m_trailingZeros = 2;
    money.m_negativeFormat = 8;
    money.m_positiveFormat = 3;
    money.m_currencySymbol = {u'E', u'U', u'R', 0, 0, 0, 0};
    money.m_leadingDigits = leadingDigits;
    return money;
}

inline XPropAuto<CSubChartStyleProp> pageOf(std::int32_t paperCode)
{
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::AllMembers);
    page.m_pageFlags = CSubChartStyle::pfCentreVert | CSubChartStyle::pfScaled |
                       CSubChartStyle::pfCommentsAsDisplayed;
    page.m_margins = {0.25, 0.5, 0.75, 1.0};
    page.m_pageSize = {14.0, 8.5};
    page.m_orientation = CSubChartStyle::orientLandscape;
    page.m_paperCode = paperCode;
    page.m_paperSize = paperCode == 0 ? std::array<double, 2>{14.0, 8.5} : std::array<double, 2>{};
    page.m_pageMargins = {0.1, 0.1, 0.2, 0.2};
    page.m_overlap = 1.0 / 6;
    page.m_pagesAcross = 3;
    page.m_pagesDown = 2;
    page.m_printScale = 75;
    page.m_masterScale = 60;
    return page;
}

template <class T> T &as(CDataCached &format)
{
    return dynamic_cast<T &>(format);
}

} // namespace kvx::test::ValueFormatSupport
