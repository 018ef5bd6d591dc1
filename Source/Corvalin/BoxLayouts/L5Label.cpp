#include "Corvalin/BoxLayouts/L5Label.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5RecordRows.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <span>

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
const int g_l5LabelKinds[] = {xpTextShadow, xpTextStyle, xpLSItemStyle, xpLSHorzLine, xpLSVertLine};
constexpr L5ItemTags g_l5LabelTags = {tagLabelFirstLine,     tagLabelSecondLine,    tagLabelSize,
                                      tagLabelPictureRecord, tagLabelPictureNumber, tagLabelFlags};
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
    // The place names the layout the item's holders lead to, as Layout() would.
    const CL5Element::Place place = CL5Element::PlaceUnder(holder);
    XPtr<CItemLabel> made(new (place) CItemLabel(holder, id));
    if (!made)
        return {};
    made->TakeDefaults(true, place.layout);
    if (CBoxLayout *layout = place.layout) {
        const CBoxLayout::ElementDefaults &defaults = layout->Defaults();
        made->m_shadow = defaults.shadow;
        made->m_font = defaults.font;
        made->m_textFormat = defaults.textFormat;
        return made;
    }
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
    CItemLabel *label = Of(other ? other->AsDataUnknown() : nullptr);
    return label && EqualCommon(*label) && label->m_shadow.Get() == m_shadow.Get() &&
           label->m_font.Get() == m_font.Get() && label->m_textFormat.Get() == m_textFormat.Get() &&
           label->m_text == m_text;
}

bool CItemLabel::CopyFrom(XObj *other)
{
    CItemLabel *label = Of(other ? other->AsDataUnknown() : nullptr);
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

bool CItemLabel::GetFirstLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLSHorzLine, style);
}

bool CItemLabel::GetSecondLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLSVertLine, style);
}

bool CItemLabel::GetItemStyle(CLSItemStyle &style)
{
    return AskItemStyle(style);
}

bool CItemLabel::GetShadowStyle(CShadowStyle &style)
{
    return AskShadowStyle(style);
}

bool CItemLabel::GetTextStyle(CTextStyle &style)
{
    return AskTextStyle(style);
}

void CItemLabel::GetText(XVariant &out)
{
    out.Clear();
    out.SetText(m_text.c_str(), static_cast<std::uint32_t>(m_text.size()));
}

bool CItemLabel::GetOwnerRow(kvxls::ILSItemsRow **out)
{
    return HandOut(OwnerRow(), out);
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

// The records of a label, in the order they are written: its two line records, its font,
// text format and shadow records, its weight in a proportional row, its text while it has one
// (a text of count 0 runs to its terminator), the size pair, the picture's source or number
// and the flags. The objects they name are listed as they always were: the lines, the
// picture's source, then the font, text format and shadow.
struct CItemLabelFields
{
    using Shared = CL5ItemRows<CItemLabel>;
    using Row = fieldtable::FieldRow<CItemLabel>;

    static void writeText(const CItemLabel &label, int tag, XAction &action)
    {
        if (!label.m_text.empty())
            action.OnField(tag, label.m_text.data(), static_cast<int>(label.m_text.size()));
    }
    static bool readText(CItemLabel &label, int, const void *data, int count)
    {
        const auto *text = static_cast<const char16_t *>(data);
        std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0;
        if (count <= 0) {
            while (text[length])
                ++length;
        }
        label.m_text.assign(text, length);
        return true;
    }
    static constexpr Row textRow()
    {
        return {tagLabelText,       0,         nullptr,
                &writeText,         &readText, fieldtable::EFieldValue::Text,
                l5rows::changeMask, "text"};
    }

    static const Row rows[];
    /// Where the rows of the lines, the looks and the picture's source begin and end.
    static constexpr std::size_t looksAt = 2, looksEnd = 5, pictureAt = 8;
};

// Defined in the class's scope, which may name the item's members.
const CItemLabelFields::Row CItemLabelFields::rows[] = {
    Shared::firstLine(tagLabelFirstLine),
    Shared::secondLine(tagLabelSecondLine),
    l5rows::record<CItemLabel, &CItemLabel::m_font, fciLogFont>(tagLabelFont, "font"),
    l5rows::record<CItemLabel, &CItemLabel::m_textFormat, fciTextFmt>(tagLabelTextFormat,
                                                                      "text-format"),
    l5rows::record<CItemLabel, &CItemLabel::m_shadow, fciShadow>(tagLabelShadow, "shadow"),
    Shared::weight(),
    textRow(),
    Shared::size(tagLabelSize),
    Shared::pictureRecord(tagLabelPictureRecord),
    Shared::pictureNumber(tagLabelPictureNumber),
    Shared::flags(tagLabelFlags),
};

void CItemLabel::WriteHeader(XAction &action)
{
    using F = CItemLabelFields;
    const std::span<const F::Row> rows(F::rows);
    fieldtable::ListFieldReferences<CItemLabel>(rows.first(F::looksAt), *this, action);
    fieldtable::ListFieldReferences<CItemLabel>(rows.subspan(F::pictureAt, 1), *this, action);
    fieldtable::ListFieldReferences<CItemLabel>(rows.subspan(F::looksAt, F::looksEnd - F::looksAt),
                                                *this, action);
}

void CItemLabel::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CItemLabel>(CItemLabelFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
}

int CItemLabel::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CItemLabel>(CItemLabelFields::rows, *this, tag, data, count,
                                                    mask))
        return mask;
    return CL5Item::ExchAttr(tag, data, count);
}

ERecordFault CItemLabel::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CItemLabel>(CItemLabelFields::rows, tag))
        return fieldtable::CheckFieldRecord<CItemLabel>(CItemLabelFields::rows, tag, data, count);
    return CL5Item::CheckField(tag, data, count);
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
