#include "Widgora/PropInfo/XPCText.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropInfo/XPAColorRows.h"
#include "Widgora/PropInfo/XPATextRows.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <memory>

namespace kvx {

CXPCText::CXPCText(XProperty *property)
    : CXPropCtgr(property)
{}

CXPCText::~CXPCText() = default;

CXPCText *CXPCText::Build(CXPropInfo &info, XProperty *property)
{
    auto *style = dynamic_cast<CTextStyle *>(property);
    if (!style)
        return nullptr;
    auto *text = static_cast<CXPCText *>(info.addCtgr(std::make_unique<CXPCText>(property)));
    if (!text)
        return nullptr;
    auto &font = style->m_font;
    std::unique_ptr<CXPropAttr> rows[rowCount] = {
        std::make_unique<CXPAByteBits>(&style->m_alignment, CTextStyle::alignHorzMask,
                                       CTextStyle::mAlignment),
        std::make_unique<CXPAByteBits>(&style->m_alignment, CTextStyle::alignVertMask,
                                       CTextStyle::mAlignment),
        std::make_unique<CXPAType<std::uint8_t>>(&style->m_wordWrap, CTextStyle::mWordWrap),
        std::make_unique<CXPAColorBase>(&style->m_color, CTextStyle::mColor, 0x00FF00u,
                                        CXPAColorBase::ctText),
        std::make_unique<CXPAFontFaceName>(*style, CTextStyle::mFaceName | CTextStyle::mCharSet),
        std::make_unique<CXPAFontSize>(*style, CTextStyle::mHeight),
        std::make_unique<CXPABool>(&font.lfWeight, CXPABool::bkWeight, CTextStyle::mWeight),
        std::make_unique<CXPABool>(&font.lfItalic, CXPABool::bkByte, CTextStyle::mItalic),
        std::make_unique<CXPABool>(&font.lfUnderline, CXPABool::bkByte, CTextStyle::mUnderline),
        std::make_unique<CXPABool>(&font.lfStrikeOut, CXPABool::bkByte, CTextStyle::mStrikeOut),
    };
    for (int index = 0; index < rowCount; ++index) {
        text->m_rows[index] = &info.keepAttr(std::move(rows[index]));
        *text + *text->m_rows[index];
    }
    return text;
}

CXPropAttr *CXPCText::row(int which) const
{
    return which >= 0 && which < rowCount ? m_rows[which] : nullptr;
}

bool CXPCText::GetTextMember(CTextStyle &style)
{
    int which = -1;
    switch (style.m_members) {
    case CTextStyle::mFaceName: which = rFace; break;
    case CTextStyle::mHeight: which = rSize; break;
    case CTextStyle::mWeight: which = rBold; break;
    case CTextStyle::mItalic: which = rItalic; break;
    case CTextStyle::mUnderline: which = rUnderline; break;
    case CTextStyle::mStrikeOut: which = rStrikeOut; break;
    case CTextStyle::mColor: which = rColor; break;
    case CTextStyle::mAlignment: which = rHorizAlign; break;
    case CTextStyle::mWordWrap: which = rWordWrap; break;
    default: return false;
    }
    CXPropAttr *attr = row(which);
    if (!attr)
        return false;
    switch (attr->getState()) {
    case stEditable: break;
    case stReadOnly: style.m_members = 0; return true;
    default: return false;
    }
    switch (which) {
    case rFace: {
        auto *face = static_cast<CXPAFontFaceName *>(attr);
        style.SetFaceName(face->face());
        style.m_font.lfCharSet = face->charSet();
        break;
    }
    case rSize: style.m_font.lfHeight = -static_cast<CXPAFontSize *>(attr)->value(); break;
    case rBold:
        style.m_font.lfWeight = static_cast<CXPABool *>(attr)->value() == 1 ? 700 : 400;
        break;
    case rItalic: style.m_font.lfItalic = std::uint8_t(static_cast<CXPABool *>(attr)->value()); break;
    case rUnderline:
        style.m_font.lfUnderline = std::uint8_t(static_cast<CXPABool *>(attr)->value());
        break;
    case rStrikeOut:
        style.m_font.lfStrikeOut = std::uint8_t(static_cast<CXPABool *>(attr)->value());
        break;
    case rColor: style.m_color = static_cast<CXPAColorBase *>(attr)->GetColor(); break;
    case rHorizAlign:
        style.m_alignment = std::uint8_t(static_cast<CXPAByteBits *>(row(rHorizAlign))->value() |
                                         static_cast<CXPAByteBits *>(row(rVertAlign))->value());
        break;
    case rWordWrap:
        style.m_wordWrap = static_cast<CXPAType<std::uint8_t> *>(attr)->value() == 1 ? 1 : 0;
        break;
    default: break;
    }
    return true;
}

void CXPCText::SetHorizAlign(std::uint8_t alignment)
{
    if (auto *attr = static_cast<CXPAByteBits *>(row(rHorizAlign)))
        attr->setTyped(alignment);
}

void CXPCText::SetVertAlign(std::uint8_t alignment)
{
    if (auto *attr = static_cast<CXPAByteBits *>(row(rVertAlign)))
        attr->setTyped(alignment);
}

void CXPCText::SetWordWrap(std::uint8_t wrap)
{
    if (auto *attr = static_cast<CXPAType<std::uint8_t> *>(row(rWordWrap)))
        attr->setTyped(wrap);
}

void CXPCText::SetTextColor(std::uint32_t color)
{
    if (auto *attr = static_cast<CXPAColorBase *>(row(rColor)))
        attr->SetColor(color);
}

void CXPCText::SetFaceName(const QString &face, std::uint8_t charSet)
{
    if (auto *attr = static_cast<CXPAFontFaceName *>(row(rFace)))
        attr->setFace(face, charSet);
}

void CXPCText::SetFontSize(long points)
{
    if (auto *attr = static_cast<CXPAFontSize *>(row(rSize)))
        attr->setTyped(points);
}

void CXPCText::SetBold(bool on)
{
    if (auto *attr = static_cast<CXPABool *>(row(rBold)))
        attr->setTyped(on);
}

void CXPCText::SetItalic(bool on)
{
    if (auto *attr = static_cast<CXPABool *>(row(rItalic)))
        attr->setTyped(on);
}

void CXPCText::SetUnderline(bool on)
{
    if (auto *attr = static_cast<CXPABool *>(row(rUnderline)))
        attr->setTyped(on);
}

void CXPCText::SetStrikeOut(bool on)
{
    if (auto *attr = static_cast<CXPABool *>(row(rStrikeOut)))
        attr->setTyped(on);
}

} // namespace kvx
