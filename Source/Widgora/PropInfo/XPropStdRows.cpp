#include "Widgora/PropInfo/XPropStdRows.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/SysData/SysData.h"
#include "Widgora/PropInfo/XPAColorRows.h"
#include "Widgora/PropInfo/XPALayoutRows.h"
#include "Widgora/PropInfo/XPALineRows.h"
#include "Widgora/PropInfo/XPAShadowRows.h"
#include "Widgora/PropInfo/XPAStyleRows.h"
#include "Widgora/PropInfo/XPCText.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx {
namespace {

/// The member groups of a kind's attribute rows, in row order.
std::vector<long> memberRows(EXProperty kind, const XProperty &property)
{
    switch (kind) {
    case xpBoxStyle:
        return {CBoxStyle::mShape, CBoxStyle::mBackground, CBoxStyle::mBorderStyle,
                CBoxStyle::mBorderColor, CBoxStyle::mBorderPattern, CBoxStyle::mOuterFigure};
    case xpLineStyle:
        return {CLineStyle::mPattern, CLineStyle::mColor, CLineStyle::mWidth,
                CLineStyle::mStartArrow | CLineStyle::mEndArrow, CLineStyle::mDirection,
                CLineStyle::mConnectorCode};
    case xpTextShadow:
    case xpBoxShadow:
    case xpLineShadow:
    case xpPictureShadow:
        return {CShadowStyle::mStyle, CShadowStyle::mDirection, CShadowStyle::mColor,
                CShadowStyle::mHighlight, CShadowStyle::mOffsetX, CShadowStyle::mOffsetY};
    case xpTextStyle:
        return {CTextStyle::mFaceName | CTextStyle::mCharSet, CTextStyle::mHeight,
                CTextStyle::mWeight | CTextStyle::mItalic | CTextStyle::mUnderline |
                    CTextStyle::mStrikeOut,
                CTextStyle::mColor, CTextStyle::mAlignment, CTextStyle::mWordWrap};
    case xpPictureStyle:
        return {CPictureStyle::mScaleMode, CPictureStyle::mStretched,
                CPictureStyle::mFrameUnlocked, CPictureStyle::mAlignment,
                CPictureStyle::mAlignment,   CPictureStyle::mSize,
                CPictureStyle::mSize};
    case xpPosLayout:
        return {CPosLayout::mHidden,     CPosLayout::mFixedSize, CPosLayout::mAutoWidth,
                CPosLayout::mAutoHeight, CPosLayout::mPictureHidden, CPosLayout::mOffset,
                CPosLayout::mOffset,     CPosLayout::mBoxSize,   CPosLayout::mBoxSize};
    case xpSpacingStyle:
        return {CSpacingStyle::mTop, CSpacingStyle::mBottom, CSpacingStyle::mHorizontal,
                CSpacingStyle::mVertical, CSpacingStyle::mGroupDistance};
    case xpL6PosStyle:
        return {0x03}; // the box layout: a state row only
    case xpAuxLineStyle:
        return {0x1000}; // the auxiliary line's layout: a state row only
    case xpLineLabelStyle:
    case xpImageStyle:
        return {}; // no attribute rows
    default:
        break;
    }
    std::vector<long> rows;
    const auto all = static_cast<std::uint32_t>(property.GetAllMembers());
    for (int bit = 0; bit < 32; ++bit)
        if (all & (1u << bit))
            rows.push_back(long(1u << bit));
    return rows;
}

/// The picture format's, position layout's and spacing's row `index` (in row order) of
/// `members`; none for another kind.
std::unique_ptr<CXPropAttr> layoutRow(EXProperty kind, XProperty &property, long members,
                                      int index)
{
    if (auto *picture = dynamic_cast<CPictureStyle *>(&property);
        picture && kind == xpPictureStyle) {
        std::uint32_t *word = &picture->m_picture;
        switch (index) {
        case 0: return std::make_unique<CXPAFlag>(word, CPictureStyle::bitScaleMode, members);
        case 1: // distortion allowed: the stretched bit clear
            return std::make_unique<CXPAFlag>(word, CPictureStyle::bitStretched, members, true);
        case 2: return std::make_unique<CXPAFlag>(word, CPictureStyle::bitFrameUnlocked, members);
        case 3: return std::make_unique<CXPAWordBits>(word, 0x06, members);
        case 4: return std::make_unique<CXPAWordBits>(word, 0x18, members);
        case 5: return std::make_unique<CXPAType<double>>(&picture->m_sizeY, members);
        default: return std::make_unique<CXPAType<double>>(&picture->m_sizeX, members);
        }
    }
    if (auto *layout = dynamic_cast<CPosLayout *>(&property); layout && kind == xpPosLayout) {
        std::uint32_t *word = &layout->m_options;
        switch (index) {
        case 0: return std::make_unique<CXPAFlag>(word, poHidden, members);
        case 1: return std::make_unique<CXPAFlag>(word, poFixedSize, members);
        case 2: return std::make_unique<CXPAFlag>(word, poAutoWidth, members);
        case 3: return std::make_unique<CXPAFlag>(word, poAutoHeight, members);
        case 4: return std::make_unique<CXPAFlag>(word, poPictureHidden, members);
        case 5: return std::make_unique<CXPAType<double>>(&layout->m_offset.x, members);
        case 6: return std::make_unique<CXPAType<double>>(&layout->m_offset.y, members);
        case 7: return std::make_unique<CXPAType<double>>(&layout->m_boxSize.cx, members);
        default: return std::make_unique<CXPAType<double>>(&layout->m_boxSize.cy, members);
        }
    }
    if (auto *spacing = dynamic_cast<CSpacingStyle *>(&property);
        spacing && kind == xpSpacingStyle) {
        double *distances[] = {&spacing->m_top, &spacing->m_bottom, &spacing->m_horizontal,
                               &spacing->m_vertical, &spacing->m_groupDistance};
        return std::make_unique<CXPAType<double>>(distances[std::min(index, 4)], members);
    }
    return nullptr;
}

/// The row of `members` of a style: the typed rows that the galleries edit through their
/// interfaces, a plain row for the others.
std::unique_ptr<CXPropAttr> typedRow(EXProperty kind, XProperty &property, long members,
                                     int index)
{
    if (std::unique_ptr<CXPropAttr> row = layoutRow(kind, property, members, index))
        return row;
    if (auto *box = dynamic_cast<CBoxStyle *>(&property); box && kind == xpBoxStyle) {
        if (members == CBoxStyle::mShape)
            return std::make_unique<CXPABoxShape>(&box->m_shape, members);
        if (members == CBoxStyle::mBorderStyle)
            return std::make_unique<CXPABorderStyle>(&box->m_borderStyle, members);
        if (members == CBoxStyle::mBorderPattern)
            return std::make_unique<CXPALnStyle>(&box->m_borderPattern, members);
        if (members == CBoxStyle::mBackground)
            return std::make_unique<CXPABoxBackground>(&box->m_background, members);
        if (members == CBoxStyle::mBorderColor)
            return std::make_unique<CXPAColorBase>(&box->m_borderColor, members, 0u,
                                                   CXPAColorBase::ctBorder);
    }
    if (auto *line = dynamic_cast<CLineStyle *>(&property); line && kind == xpLineStyle) {
        if (members == CLineStyle::mPattern)
            return std::make_unique<CXPALnStyle>(&line->m_pattern, members);
        if (members == CLineStyle::mColor)
            return std::make_unique<CXPAColorBase>(&line->m_color, members, 0xFF0000u,
                                                   CXPAColorBase::ctLnColor);
        if (members == CLineStyle::mWidth)
            return std::make_unique<CXPALnWidth>(&line->m_width, members);
        if (members == (CLineStyle::mStartArrow | CLineStyle::mEndArrow))
            return std::make_unique<CXPALnArrow>(*line, members);
    }
    if (auto *shadow = dynamic_cast<CShadowStyle *>(&property)) {
        if (members == CShadowStyle::mStyle)
            return std::make_unique<CXPAShadowStyle>(&shadow->m_style, members);
        if (members == CShadowStyle::mDirection)
            return std::make_unique<CXPAShadowDir>(&shadow->m_direction, members);
        if (members == CShadowStyle::mOffsetX)
            return std::make_unique<CXPAShadowOffset>(&shadow->m_offsetX, members);
        if (members == CShadowStyle::mOffsetY)
            return std::make_unique<CXPAShadowOffset>(&shadow->m_offsetY, members);
        // The shadow and highlight colours start as the desktop's button shadow and
        // highlight colours.
        const sm::TSysData &desktop = sm::TSysData::GetSigletonSysData();
        if (members == CShadowStyle::mColor)
            return std::make_unique<CXPAColorBase>(&shadow->m_color, members,
                                                   desktop.m_clrBtnShadow & 0xFFFFFFu,
                                                   CXPAColorBase::ctShadow);
        if (members == CShadowStyle::mHighlight)
            return std::make_unique<CXPAColorBase>(&shadow->m_highlight, members,
                                                   desktop.m_clrBtnHilight & 0xFFFFFFu,
                                                   CXPAColorBase::ctHilite);
    }
    return std::make_unique<CXPropAttr>(members);
}

} // namespace

void CXPropStdRows::Build(CXPropInfo &info)
{
    for (const EXProperty kind : kKinds) {
        XPtr<XProperty> made;
        if (!XCreateProp(&made, kind) || !made)
            continue;
        if (kind == xpTextStyle) {
            if (CXPCText *text = CXPCText::Build(info, made.Get()))
                text->setPassive(true);
            continue;
        }
        CXPropCtgr *ctgr = info.addCtgr(std::make_unique<CXPropCtgr>(made.Get()));
        if (!ctgr)
            continue;
        int index = 0;
        for (const long members : memberRows(kind, *made))
            *ctgr + info.keepAttr(typedRow(kind, *made, members, index++));
        ctgr->setPassive(true);
    }
}

QString CXPropStdRows::KindName(EXProperty kind)
{
    switch (kind) {
    case xpTextStyle: return QStringLiteral("text");
    case xpTextShadow: return QStringLiteral("textshadow");
    case xpBoxStyle: return QStringLiteral("box");
    case xpBoxShadow: return QStringLiteral("boxshadow");
    case xpLineStyle: return QStringLiteral("line");
    case xpLineShadow: return QStringLiteral("lineshadow");
    case xpPictureShadow: return QStringLiteral("pictureshadow");
    case xpPictureStyle: return QStringLiteral("picture");
    case xpImageStyle: return QStringLiteral("image");
    case xpSpacingStyle: return QStringLiteral("spacing");
    case xpPosLayout: return QStringLiteral("poslayout");
    case xpL6PosStyle: return QStringLiteral("boxlayout");
    case xpAuxLineStyle: return QStringLiteral("auxline");
    case xpLineLabelStyle: return QStringLiteral("linelabel");
    default: return QString::number(int(kind));
    }
}

} // namespace kvx
