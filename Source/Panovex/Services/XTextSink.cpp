#include "Panovex/Services/XTextSink.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropAgent.h"
#include "Corvalin/Styles/StyleKinds.h"

namespace kvx {
namespace {

/// Gathers the text styles the agent hands out, intersected (each one copied: the agent's
/// properties are its own).
class CTextStyleGatherer final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        const auto *style = dynamic_cast<const CTextStyleProp *>(property);
        if (!style || property->GetPropId() != xpTextStyle)
            return false;
        if (!m_found) {
            m_style = *style;
            m_style.m_members = style->m_members;
            m_found = true;
        } else {
            m_style.IntersectMembers(*style);
        }
        return true;
    }
    bool Found() const { return m_found; }
    const CTextStyle &Style() const { return m_style; }

private:
    CTextStyle m_style{0};
    bool m_found = false;
};

/// Asks the agent for its text styles alone.
class CTextStyleOnly final : public IXPropSelector, public CObj
{
public:
    int getPropIds(const EXProperty *&ids) override
    {
        static constexpr EXProperty text[] = {xpTextStyle};
        ids = text;
        return 1;
    }
};

unsigned g_textSinkChanges = 0;

} // namespace

unsigned CXTextSink::ChangeCount()
{
    return g_textSinkChanges;
}

void CXTextSink::SetKnownStyle(const CTextStyle *style)
{
    m_known = true;
    m_knownFound = style != nullptr;
    if (style) {
        m_knownStyle = *style;
        m_knownStyle.m_members = style->m_members;
    }
}

bool CXTextSink::ReadStyle(CTextStyle &style) const
{
    if (m_known) {
        if (m_knownFound) {
            style = m_knownStyle;
            style.m_members = m_knownStyle.m_members;
        }
        return m_knownFound;
    }
    if (!m_pAgent)
        return false;
    CTextStyleGatherer gatherer;
    XPtr<CTextStyleOnly> textOnly(new CTextStyleOnly);
    m_pAgent->EnumProps(&gatherer, textOnly.Get());
    if (!gatherer.Found())
        return false;
    style = gatherer.Style();
    style.m_members = gatherer.Style().m_members;
    return true;
}

bool CXTextSink::Query(std::int32_t member, CTextStyle &style) const
{
    return ReadStyle(style) && (style.m_members & member) == member;
}

bool CXTextSink::SetBold(bool on)
{
    CTextStyle style(CTextStyle::mWeight);
    style.m_font.lfWeight = on ? 700 : 400;
    return Apply(style);
}

bool CXTextSink::SetItalic(bool on)
{
    CTextStyle style(CTextStyle::mItalic);
    style.m_font.lfItalic = on ? 1 : 0;
    return Apply(style);
}

bool CXTextSink::SetUnderline(bool on)
{
    CTextStyle style(CTextStyle::mUnderline);
    style.m_font.lfUnderline = on ? 1 : 0;
    return Apply(style);
}

bool CXTextSink::SetStrikeOut(bool on)
{
    CTextStyle style(CTextStyle::mStrikeOut);
    style.m_font.lfStrikeOut = on ? 1 : 0;
    return Apply(style);
}

bool CXTextSink::SetFaceName(const QString &face, std::uint8_t charSet)
{
    if (face.trimmed().isEmpty())
        return false;
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mCharSet);
    style.SetFaceName(face);
    style.m_font.lfCharSet = charSet;
    return Apply(style);
}

bool CXTextSink::SetPointSize(int points)
{
    if (points < 1 || points > kMaxPoints)
        return false;
    CTextStyle style(CTextStyle::mHeight);
    style.m_font.lfHeight = -points;
    return Apply(style);
}

bool CXTextSink::SetHorzAlign(std::uint8_t alignment)
{
    if (alignment != CTextStyle::alignLeft && alignment != CTextStyle::alignCenter &&
        alignment != CTextStyle::alignRight)
        return false;
    // The vertical part of the alignment stays each text's own: a uniform one is kept.
    CTextStyle now(0);
    std::uint8_t vertical = 0;
    if (ReadStyle(now) && (now.m_members & CTextStyle::mAlignment))
        vertical = now.m_alignment & CTextStyle::alignVertMask;
    CTextStyle style(CTextStyle::mAlignment);
    style.m_alignment = std::uint8_t(alignment | vertical);
    return Apply(style);
}

bool CXTextSink::SetColor(std::uint32_t color)
{
    CTextStyle style(CTextStyle::mColor);
    style.m_color = color & 0xffffffu;
    return Apply(style);
}

bool CXTextSink::SetStyle(const CTextStyle &style)
{
    if (style.m_members == 0)
        return false;
    CTextStyle copy(style);
    copy.m_members = style.m_members;
    return Apply(copy);
}

bool CXTextSink::Apply(CTextStyle &style)
{
    if (!m_pAgent)
        return false;
    ++g_textSinkChanges;
    m_known = false;
    XPropAuto<CTextStyleProp> property(style.m_members);
    static_cast<CTextStyle &>(property) = style;
    property.m_members = style.m_members;
    return m_pAgent->SetXProp(&property);
}

} // namespace kvx
