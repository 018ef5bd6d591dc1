#include "Corvalin/BoxLayouts/L5Label.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

using namespace l5records;

class CItemLabel::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciItemLabel, sizeof(CItemLabel), "CItemLabel")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CItemLabel> made = CItemLabel::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CItemLabel::Creator g_l5LabelCreator;
const int g_l5LabelKinds[] = {xpTextShadow, xpTextStyle, xpLSItemStyle, xpLSHorzLine,
                              xpLSVertLine};
constexpr L5ItemTags g_l5LabelTags = {tagLabelFirstLine,     tagLabelSecondLine,
                                      tagLabelSize,          tagLabelPictureRecord,
                                      tagLabelPictureNumber, tagLabelFlags};
// The text-style members the font record keeps; the text-format record keeps the rest.
constexpr std::int32_t g_l5FontMembers = 0x041;
constexpr std::int32_t g_l5TextFormatMembers = 0x3BE;
constexpr std::int32_t g_l5ShadowMembers = 0x3F;

} // namespace

CItemLabel::CItemLabel(CDataUnknown *holder, int id)
    : CL5Item(holder, id)
{}

CItemLabel::~CItemLabel() = default;

const L5ItemTags &CItemLabel::Tags() const
{
    return g_l5LabelTags;
}

XPtr<CItemLabel> CItemLabel::Make(CDataUnknown *holder, int id)
{
    XPtr<CItemLabel> made(new CItemLabel(holder, id));
    if (!made)
        return {};
    made->TakeDefaults(true);
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    l6services::FillDefaults(made.Get(), shadow);
    made->CachedIdOf(&shadow, fciShadow, &made->m_shadow);
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    l6services::FillDefaults(made.Get(), text);
    made->CachedIdOf(&text, fciLogFont, &made->m_font);
    made->CachedIdOf(&text, fciTextFmt, &made->m_textFormat);
    return made;
}

int CItemLabel::GetClassId()
{
    return ciItemLabel;
}

bool CItemLabel::IsEqual(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *label = data && data->GetClassId() == ciItemLabel ? static_cast<CItemLabel *>(data)
                                                            : nullptr;
    return label && EqualCommon(*label) && label->m_shadow.Get() == m_shadow.Get() &&
           label->m_font.Get() == m_font.Get() &&
           label->m_textFormat.Get() == m_textFormat.Get() && label->m_text == m_text;
}

bool CItemLabel::CopyFrom(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *label = data && data->GetClassId() == ciItemLabel ? static_cast<CItemLabel *>(data)
                                                            : nullptr;
    if (!label)
        return false;
    if (label != this) {
        CopyCommon(*label);
        m_shadow = label->m_shadow;
        m_font = label->m_font;
        m_textFormat = label->m_textFormat;
        m_text = label->m_text;
    }
    return true;
}

namespace {

template <class Style, class Prop> bool l5LabelGet(CItemLabel &label, Style &style)
{
    XPropAuto<Prop> property(style.m_members);
    if (!label.GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

} // namespace

bool CItemLabel::GetFirstLineStyle(CLineStyle &style)
{
    return l5LabelGet<CLineStyle, CLSHorzLineProp>(*this, style);
}

bool CItemLabel::GetSecondLineStyle(CLineStyle &style)
{
    return l5LabelGet<CLineStyle, CLSVertLineProp>(*this, style);
}

bool CItemLabel::GetItemStyle(CLSItemStyle &style)
{
    return l5LabelGet<CLSItemStyle, CLSItemStyleProp>(*this, style);
}

bool CItemLabel::GetShadowStyle(CShadowStyle &style)
{
    return l5LabelGet<CShadowStyle, CTextShadowProp>(*this, style);
}

bool CItemLabel::GetTextStyle(CTextStyle &style)
{
    return l5LabelGet<CTextStyle, CTextStyleProp>(*this, style);
}

void CItemLabel::GetText(XVariant &out)
{
    out.Clear();
    out.SetText(m_text.c_str(), static_cast<std::uint32_t>(m_text.size()));
}

bool CItemLabel::GetOwnerRow(kvxls::ILSItemsRow **out)
{
    CItemsRow *row = OwnerRow();
    if (out) {
        if (*out)
            (*out)->Release();
        *out = row;
        if (row)
            row->AddRef();
    }
    return row != nullptr;
}

bool CItemLabel::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    bool answered = false;
    if (OwnerRow()) {
        switch (property->GetPropId()) {
        case xpLSItemStyle:
            if (auto *item = dynamic_cast<CLSItemStyle *>(property)) {
                ReadItemStyle(*item, true);
                property->SetApplicableMembers(0xFD);
                answered = true;
            }
            break;
        case xpLSHorzLine:
        case xpLSVertLine:
            answered = ReadLineProp(*property);
            break;
        case xpTextStyle: {
            const std::int32_t asked =
                property->GetMembers() == 0 ? CTextStyle::AllMembers : property->GetMembers();
            XPropAuto<CTextStyleProp> font(asked & g_l5FontMembers);
            XPropAuto<CTextStyleProp> format(asked & g_l5TextFormatMembers);
            answered = ReadRecord(m_font.Get(), font) && ReadRecord(m_textFormat.Get(), format);
            if (answered) {
                property->SetMembers(0);
                property->CompleteFrom(font, asked & g_l5FontMembers);
                property->CompleteFrom(format, asked & g_l5TextFormatMembers);
            }
            break;
        }
        case xpTextShadow:
            answered = ReadRecord(m_shadow.Get(), *property);
            break;
        default:
            break;
        }
    }
    if (!answered)
        property->SetMembers(0);
    return answered;
}

void CItemLabel::SetProp(XProperty *property)
{
    if (!property || !IsChangeable())
        return;
    const std::int32_t members = property->GetMembers();
    switch (property->GetPropId()) {
    case xpLSItemStyle:
        if (auto *item = dynamic_cast<CLSItemStyle *>(property))
            ApplyItemStyle(*item, true);
        return;
    case xpLSHorzLine:
        ApplyLineProp(*property, tagLabelFirstLine);
        return;
    case xpLSVertLine:
        ApplyLineProp(*property, tagLabelSecondLine);
        return;
    case xpTextStyle:
        ApplyFormatProp(property, m_font.Get(), tagLabelFont, fciLogFont,
                        members & g_l5FontMembers);
        ApplyFormatProp(property, m_textFormat.Get(), tagLabelTextFormat, fciTextFmt,
                        members & g_l5TextFormatMembers);
        return;
    case xpTextShadow:
        ApplyFormatProp(property, m_shadow.Get(), tagLabelShadow, fciShadow,
                        members & g_l5ShadowMembers);
        return;
    default:
        return;
    }
}

bool CItemLabel::GetValue(XVariant &out)
{
    out.SetText(m_text.c_str(), static_cast<std::uint32_t>(m_text.size()));
    return true;
}

void CItemLabel::SetValue(const XVariant &value)
{
    if (!IsChangeable())
        return;
    if (value.GetKind() == xvText) {
        SetFieldValue(tagLabelText, value.GetTextData(), static_cast<int>(value.GetTextLength()));
    } else {
        static const char16_t empty = 0;
        SetFieldValue(tagLabelText, &empty, 0);
    }
}

int CItemLabel::GetPropIds(const int **ids)
{
    *ids = g_l5LabelKinds;
    return 5;
}

void CItemLabel::WriteHeader(XAction &action)
{
    WriteCommonHeader(action);
    for (CDataUnknown *record : {m_font.Get(), m_textFormat.Get(), m_shadow.Get()}) {
        if (record)
            action.OnReference(static_cast<XObject *>(record));
    }
}

void CItemLabel::WriteOwnFields(XAction &action)
{
    WriteLines(action);
    const std::int32_t font = m_font ? m_font->GetId() : -1;
    const std::int32_t format = m_textFormat ? m_textFormat->GetId() : -1;
    const std::int32_t shadow = m_shadow ? m_shadow->GetId() : -1;
    action.OnField(tagLabelFont, &font, 0);
    action.OnField(tagLabelTextFormat, &format, 0);
    action.OnField(tagLabelShadow, &shadow, 0);
    WriteWeight(action);
    if (!m_text.empty())
        action.OnField(tagLabelText, m_text.data(), static_cast<int>(m_text.size()));
    WriteSizePictureFlags(action);
}

int CItemLabel::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    if (ReadCommon(tag, data, count))
        return 4;
    std::int32_t id = 0;
    switch (tag) {
    case tagLabelText: {
        const auto *text = static_cast<const char16_t *>(data);
        std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0;
        if (count <= 0) {
            while (text[length])
                ++length;
        }
        m_text.assign(text, length);
        return 4;
    }
    case tagLabelFont:
    case tagLabelTextFormat:
    case tagLabelShadow: {
        std::memcpy(&id, data, sizeof id);
        const int classId =
            tag == tagLabelFont ? fciLogFont : (tag == tagLabelShadow ? fciShadow : fciTextFmt);
        XPtr<CDataUnknown> &slot =
            tag == tagLabelFont ? m_font : (tag == tagLabelShadow ? m_shadow : m_textFormat);
        if (CDataUnknown *record = FindRecord(classId, id))
            slot = XPtr<CDataUnknown>(record);
        return 4;
    }
    default:
        return CL5Item::ExchAttr(tag, data, count);
    }
}

void CItemLabel::Finalize()
{
    ReleaseCommon();
    m_shadow.Release();
    m_font.Release();
    m_textFormat.Release();
    CL5Item::Finalize();
}

} // namespace kvx
