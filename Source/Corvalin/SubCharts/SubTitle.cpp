#include "Corvalin/SubCharts/SubTitle.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

namespace sub_title {

/// Auto-text tags that older files do not know: the page tags and the date tag.
/// The text-style members the formatting inside a text never sets.
constexpr std::int32_t layoutTextMembers = CTextStyle::mAlignment | CTextStyle::mWordWrap;
/// The bits of the alignment byte that an empty title's style marks as its own.
constexpr std::uint8_t emptyTitleAlignment = 0x18;

} // namespace sub_title

using namespace sub_title;
namespace support = sub_chart_support;

namespace {
const TClassCreator<CSubTitle> g_subTitleCreator(ciSubTitle, "CSubTitle");
}

CSubTitle::CSubTitle(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CSubTitle::~CSubTitle() = default;

void CSubTitle::Finalize()
{
    m_font.Release();
    m_textFmt.Release();
    m_shadow.Release();
    CDataHolded::Finalize();
}

int CSubTitle::GetClassId()
{
    return ciSubTitle;
}

void CSubTitle::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--SubTitle--"));
}

int CSubTitle::GetPropIds(const int **ids)
{
    return XGetSubChartPropIds(ids, titleType());
}

int CSubTitle::titleType() const
{
    return const_cast<CSubTitle *>(this)->CDataHolded::GetId();
}

CDataUnknown *CSubTitle::chart() const
{
    CDataUnknown *subChart = GetHolder();
    return subChart ? subChart->GetHolder() : nullptr;
}

XRichText *CSubTitle::richText() const
{
    CProjectServices *project = ProjectOf(this);
    XIFHolder *holder = project ? project->Document().Holder() : nullptr;
    return holder ? holder->getRichText() : nullptr;
}

XPtr<CDataUnknown> CSubTitle::designItem(int kind) const
{
    return support::DesignItemOf(chart(), titleType(), static_cast<EXProperty>(kind));
}

// ---- life -----------------------------------------------------------------------------------

bool CSubTitle::Attach()
{
    XPtr<CDataUnknown> keep(this);
    if (!support::IsReplaying(this)) {
        // The look a new title starts with is the design's for its type; set directly, as the
        // title is not in the chart yet and nothing is to be undone.
        CDataUnknown *owner = chart();
        const int type = titleType();
        if (XPtr<XProperty> width =
                support::DefaultsOf(owner, type, xpSubTitleStyle, CSubTitleStyle::AllMembers)) {
            if (auto *style = ExactCast<CSubTitleStyle>(width.Get());
                style && (style->m_members & CSubTitleStyle::mWidth))
                m_value = style->m_width;
        }
        if (XPtr<XProperty> text =
                support::DefaultsOf(owner, type, xpTextStyle, CTextStyle::AllMembers)) {
            text->SetMembers(CTextStyle::AllMembers);
            m_font = support::InternedFormat(this, *text, fciLogFont);
            m_textFmt = support::InternedFormat(this, *text, fciTextFmt);
        }
        if (XPtr<XProperty> shadow =
                support::DefaultsOf(owner, type, xpTextShadow, CShadowStyle::AllMembers)) {
            shadow->SetMembers(CShadowStyle::AllMembers);
            m_shadow = support::InternedFormat(this, *shadow, fciShadow);
        }
    }
    return CDataHolded::Attach();
}

// ---- records ------------------------------------------------------------------------------

int CSubTitle::changeFormat(int tag, const void *data)
{
    const int classId = tag == fontTag ? int(fciLogFont)
                                       : (tag == textFormatTag ? int(fciTextFmt) : int(fciShadow));
    XPtr<CDataUnknown> &member =
        tag == fontTag ? m_font : (tag == textFormatTag ? m_textFmt : m_shadow);
    return support::ChangeFormatReference(this, tag, classId, data, member) ? changedMask : 0;
}

int CSubTitle::changeWidth(const void *data)
{
    if (!data)
        return 0;
    double width;
    std::memcpy(&width, data, sizeof width);
    if (NearlyEqual(width, m_value))
        return 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChange(this, tagWidth, &m_value, &width, 0, 0);
    m_value = width;
    return changedMask;
}

int CSubTitle::changeText(const void *data, int count)
{
    // Taken unit by unit: a stored text is no UTF-16 stream whose first unit could be taken
    // for a byte-order mark.
    const QString text = annot::RecordText(static_cast<const char16_t *>(data), count);
    int mask = 0;
    if (text != m_text) {
        if (CDataFactory *recorder = model_services::FactoryOf(this))
            recorder->RecordChange(this, textTag, m_text.utf16(), text.utf16(),
                                   static_cast<int>(m_text.size()), static_cast<int>(text.size()));
        m_text = text;
        mask = changedMask;
    }
    // Undo and redo bring the formats back through their own records.
    if (!m_text.isEmpty() && !support::IsReplaying(this))
        alignFormatsWithText();
    return mask;
}

// The records of a sub-title, in the order they are written: the width, the font, text format
// and shadow by id (-1 for none), and the text as the file version keeps it. A change reaches
// the sub-chart that holds the title; the shadow, no shared text format, keeps its reference
// in copies.
struct CSubTitleFields
{
    using Format = XPtr<CDataUnknown> CSubTitle::*;

    static void writeWidth(const CSubTitle &title, int tag, XAction &action)
    {
        action.OnField(tag, &title.m_value, 0);
    }
    static bool readWidth(CSubTitle &title, int, const void *data, int)
    {
        return title.changeWidth(data) != 0;
    }
    template <Format Member> static void writeFormat(const CSubTitle &title, int tag,
                                                     XAction &action)
    {
        CDataUnknown *format = (title.*Member).Get();
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readFormat(CSubTitle &title, int tag, const void *data, int)
    {
        return title.changeFormat(tag, data) != 0;
    }
    template <Format Member> static XObj *namedFormat(const CSubTitle &title)
    {
        CDataUnknown *format = (title.*Member).Get();
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    template <Format Member> static void remapFormat(CSubTitle &title, XRecache &mapper)
    {
        RemapReference(mapper, title.*Member);
    }
    static void writeText(const CSubTitle &title, int tag, XAction &action)
    {
        const QString text =
            const_cast<CSubTitle &>(title).textForVersion(fieldtable::WrittenVersion(action));
        action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
    }
    static bool readText(CSubTitle &title, int, const void *data, int count)
    {
        return title.changeText(data, count) != 0;
    }

    static constexpr fieldtable::FieldRow<CSubTitle> rows[] = {
        {CSubTitle::tagWidth, 0, nullptr, &writeWidth, &readWidth,
         fieldtable::EFieldValue::Scalar, CSubTitle::changedMask, "width"},
        {CSubTitle::fontTag, 0, nullptr, &writeFormat<&CSubTitle::m_font>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubTitle::changedMask, "font",
         &namedFormat<&CSubTitle::m_font>, &remapFormat<&CSubTitle::m_font>},
        {CSubTitle::textFormatTag, 0, nullptr, &writeFormat<&CSubTitle::m_textFmt>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubTitle::changedMask, "text-format",
         &namedFormat<&CSubTitle::m_textFmt>, &remapFormat<&CSubTitle::m_textFmt>},
        {CSubTitle::shadowTag, 0, nullptr, &writeFormat<&CSubTitle::m_shadow>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubTitle::changedMask, "shadow",
         &namedFormat<&CSubTitle::m_shadow>},
        {CSubTitle::textTag, 0, nullptr, &writeText, &readText, fieldtable::EFieldValue::Codec,
         CSubTitle::changedMask, "text"},
    };
};

int CSubTitle::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (!fieldtable::ExchangeFieldRecord<CSubTitle>(CSubTitleFields::rows, *this, tag, data,
                                                    count, mask)) {
        if (const int own = CDataHolded::ExchAttr(tag, data, count))
            model_services::NoteChange(this, own);
        return 0;
    }
    if (mask)
        model_services::NoteChange(GetHolder(), mask);
    return 0;
}

ERecordFault CSubTitle::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CSubTitle>(CSubTitleFields::rows, tag, data, count);
}

void CSubTitle::alignFormatsWithText()
{
    XRichText *builder = richText();
    if (!builder)
        return;
    XPropAuto<CTextStyleProp> result(0);
    GetBaseTextStyle(result);
    // For each member, the last character that carries it wins.
    bool anyCharacter = false;
    if (builder->SetRichText(result, m_text, nullptr)) {
        XPropAuto<CTextStyleProp> character(0);
        QString glyph;
        for (int index = 0; builder->GetCharOrRelease(index, character, glyph); ++index) {
            anyCharacter = true;
            const std::int32_t carried = character.m_members & ~layoutTextMembers;
            result.CopyMemberValues(character, carried);
            result.m_members |= carried;
            character.m_members = 0;
        }
    }
    if (!anyCharacter && builder->SetRichText(result, m_text, nullptr)) {
        XPropAuto<CTextStyleProp> whole(0);
        if (builder->GetTextStyleAndRelease(whole)) {
            const std::int32_t carried = whole.m_members & ~layoutTextMembers;
            result.CopyMemberValues(whole, carried);
            result.m_members |= carried;
        }
    }
    ApplyFormatProp(&result, m_font.Get(), fontTag, fciLogFont, CLogFont::Covered);
    ApplyFormatProp(&result, m_textFmt.Get(), textFormatTag, fciTextFmt, CTextFmt::Covered);
}

// ---- value and styles ---------------------------------------------------------------------

bool CSubTitle::GetValue(XVariant &out)
{
    if (support::InDesignMode(this)) {
        if (XPtr<CDataUnknown> entry = support::DesignEntryOf(chart(), titleType()))
            return entry->GetValue(out);
        out.SetText(QString());
        return true;
    }
    out.SetText(m_text);
    return true;
}

void CSubTitle::SetValue(const XVariant &value)
{
    if (support::InDesignMode(this)) {
        if (XPtr<CDataUnknown> entry = support::DesignEntryOf(chart(), titleType()))
            entry->SetValue(value);
        return;
    }
    const QString text = value.GetKind() == xvText ? value.GetText() : QString();
    SetFieldValue(textTag, text.utf16(), static_cast<int>(text.size()));
}

bool CSubTitle::GetBaseTextStyle(CTextStyle &style)
{
    const std::int32_t requested = style.m_members ? style.m_members : CTextStyle::AllMembers;
    style.m_members = 0;
    XPropAuto<CTextStyleProp> answer(requested);
    if (support::InDesignMode(this)) {
        XPtr<CDataUnknown> item = designItem(xpTextStyle);
        if (!item || !item->GetProp(&answer, false))
            answer.m_members = 0;
    } else {
        answer.SetMembers(requested & CLogFont::Covered);
        const std::int32_t fontMembers = support::FillFromFormat(m_font.Get(), &answer);
        answer.SetMembers(requested & CTextFmt::Covered);
        const std::int32_t formatMembers = support::FillFromFormat(m_textFmt.Get(), &answer);
        answer.m_members = (fontMembers & CLogFont::Covered) | (formatMembers & CTextFmt::Covered);
    }
    style = answer;
    return true;
}

void CSubTitle::applyTextStyle(XProperty *property)
{
    auto *style = ExactCast<CTextStyle>(property);
    if (!style)
        return;
    const std::int32_t requested = style->m_members ? style->m_members : CTextStyle::AllMembers;
    XVariant value;
    GetValue(value);
    const QString text = value.GetKind() == xvText ? value.GetText() : QString();
    XPropAuto<CTextStyleProp> base(requested);
    GetBaseTextStyle(base);
    *style = base;
    if (text.isEmpty()) {
        if (style->m_members & CTextStyle::mAlignment)
            style->m_alignment |= emptyTitleAlignment;
    } else if (XRichText *builder = richText();
               builder && builder->SetRichText(base, text, nullptr)) {
        // The word-wrap member is the title's, never the text's.
        XPropAuto<CTextStyleProp> inText(0);
        if (builder->GetTextStyleAndRelease(inText)) {
            const std::int32_t carried = inText.m_members & requested & ~CTextStyle::mWordWrap;
            style->CopyMemberValues(inText, carried);
            style->m_members |= carried;
        }
    }
    property->SetApplicableMembers(CTextStyle::AllMembers);
}

bool CSubTitle::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    const int kind = property->GetPropId();
    if (kind == xpTextStyle) {
        applyTextStyle(property);
        return true;
    }
    if (support::InDesignMode(this)) {
        XPtr<CDataUnknown> item = designItem(kind);
        if (item && item->GetProp(property, mode))
            return true;
        property->SetMembers(0);
        return false;
    }
    const std::int32_t asked = property->GetMembers();
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    switch (kind) {
    case xpTextShadow:
        property->SetMembers((asked ? asked : CShadowStyle::AllMembers) & CShadowStyle::AllMembers);
        property->SetMembers(support::FillFromFormat(m_shadow.Get(), property));
        return true;
    case xpSubTitleStyle: {
        auto *style = ExactCast<CSubTitleStyle>(property);
        if (!style)
            return false;
        if (!asked || (asked & CSubTitleStyle::mWidth)) {
            style->m_width = m_value;
            style->m_members = CSubTitleStyle::mWidth;
        }
        // The title holds its width itself only when its design lets it.
        XPropAuto<CSubTitleStyleProp> design(CSubTitleStyle::AllMembers);
        XPtr<CDataUnknown> item = designItem(xpSubTitleStyle);
        property->SetApplicableMembers(item && item->GetProp(&design, false)
                                           ? design.GetApplicableMembers()
                                           : CSubTitleStyle::AllMembers);
        return true;
    }
    default:
        return false;
    }
}

void CSubTitle::SetProp(XProperty *property)
{
    if (!property)
        return;
    const int kind = property->GetPropId();
    if (support::InDesignMode(this)) {
        // Without a design entry of the kind the title keeps the change itself.
        if (XPtr<CDataUnknown> item = designItem(kind)) {
            item->SetProp(property);
            return;
        }
    }
    switch (kind) {
    case xpTextStyle:
        ApplyFormatProp(property, m_font.Get(), fontTag, fciLogFont, CLogFont::Covered);
        ApplyFormatProp(property, m_textFmt.Get(), textFormatTag, fciTextFmt, CTextFmt::Covered);
        break;
    case xpTextShadow:
        ApplyFormatProp(property, m_shadow.Get(), shadowTag, fciShadow, CShadow::Covered);
        break;
    case xpSubTitleStyle: {
        const auto *style = dynamic_cast<const CSubTitleStyle *>(property);
        if (!style || !(style->m_members & CSubTitleStyle::mWidth))
            break;
        XPropAuto<CSubTitleStyleProp> design(CSubTitleStyle::AllMembers);
        XPtr<CDataUnknown> item = designItem(xpSubTitleStyle);
        const bool owned = !item || !item->GetProp(&design, false) ||
                           (design.GetApplicableMembers() & CSubTitleStyle::mWidth);
        if (owned)
            SetFieldValue(tagWidth, &style->m_width, 0);
        break;
    }
    default:
        break;
    }
}

bool CSubTitle::GetSubTitleStyle(CSubTitleStyle &style)
{
    return chart_access::GetTypedStyle<CSubTitleStyleProp>(this, style);
}

bool CSubTitle::GetShadowStyle(CShadowStyle &style)
{
    return chart_access::GetTypedStyle<CTextShadowProp>(this, style);
}

bool CSubTitle::GetTextStyle(CTextStyle &style)
{
    return chart_access::GetTypedStyle<CTextStyleProp>(this, style);
}

XRichText *CSubTitle::loadedText(XObj *subChart)
{
    XVariant value;
    GetValue(value);
    const QString text = value.GetKind() == xvText ? value.GetText() : QString();
    XRichText *builder = text.isEmpty() ? nullptr : richText();
    if (!builder)
        return nullptr;
    XPropAuto<CTextStyleProp> base(0);
    GetBaseTextStyle(base);
    return builder->SetRichText(base, text, subChart) ? builder : nullptr;
}

QString CSubTitle::builtText(bool forSubChart, bool rich)
{
    XObj *subChart = forSubChart ? static_cast<XDataUnknown *>(GetHolder()) : nullptr;
    XRichText *builder = loadedText(subChart);
    QString result;
    if (!builder)
        return result;
    if (rich) {
        XPropAuto<CTextStyleProp> style(0);
        builder->GetRichTextAndRelease(style, result);
    } else if (!builder->GetTextAndRelease(result)) {
        result.clear();
    }
    return result;
}

void CSubTitle::GetRichText(XVariant &out, bool forSubChart)
{
    out.SetText(builtText(forSubChart, true));
}

void CSubTitle::GetPlainText(XVariant &out, bool forSubChart)
{
    out.SetText(builtText(forSubChart, false));
}

void CSubTitle::GetSaveText(XVariant &out, std::span<const int> kept, bool forSubChart)
{
    // Loaded without the sub-chart, so that the kept fields are still fields when they are
    // named; the builder puts the values of the others in.
    XRichText *builder = loadedText(nullptr);
    QString result;
    if (builder && !builder->GetSavedTextAndRelease(
                       kept, forSubChart ? static_cast<XDataUnknown *>(GetHolder()) : nullptr,
                       result))
        result.clear();
    out.SetText(result);
}

// ---- writing ------------------------------------------------------------------------------

void CSubTitle::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CSubTitle>(CSubTitleFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

QString CSubTitle::textForVersion(int version)
{
    XRichText *builder = richText();
    if (version >= dateTagVersion || m_text.isEmpty() || !builder)
        return m_text;
    XPropAuto<CTextStyleProp> base(0);
    GetBaseTextStyle(base);
    return annot::TextWithoutAutoTags(*builder, base, m_text,
                                      static_cast<XDataUnknown *>(GetHolder()),
                                      version < pageTagsVersion);
}

void CSubTitle::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CSubTitle>(CSubTitleFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CSubTitle::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CSubTitle>(CSubTitleFields::rows, *this, mapper);
}

} // namespace kvx
