#include "Corvalin/Annotations/SummaryItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Annotations/RepTextRows.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"
#include "Smorvale/Model/XVariant.h"

#include <new>

namespace kvx {

namespace summary_item_impl {
constexpr int summaryItemPropIds[] = {58, 28, 4};
constexpr std::int32_t rowTextHeight = -8;
constexpr std::int32_t rowTextWeight = 400;
} // namespace summary_item_impl

namespace {
const TClassCreator<CSummaryItem> g_summaryItemCreator(ciSummaryItem, "CSummaryItem");
}

CSummaryItem::CSummaryItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CSummaryItem::~CSummaryItem() = default;

int CSummaryItem::GetClassId()
{
    return ciSummaryItem;
}

int CSummaryItem::GetPropIds(const int **ids)
{
    *ids = summary_item_impl::summaryItemPropIds;
    return 3;
}

void CSummaryItem::GetDisplayName(XVariant &out)
{
    repitem::DisplayNameOf(this, !NameText().isEmpty(), out);
}

void CSummaryItem::changed()
{
    repitem::ReportChange(this, 4);
}

bool CSummaryItem::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    if (property->GetPropId() == xpTextStyle)
        return m_value.Fill(property);
    if (property->GetPropId() == xpTextStyle2)
        return m_label.Fill(property);
    auto *style = ExactCast<CSummaryItemStyleProp>(property);
    if (!style)
        return CDataTNamed::GetProp(property, mode);
    const std::int32_t asked = style->m_members ? style->m_members : CSummaryItemStyle::AllMembers;
    repitem::FillBackground(m_labelFill.Get(), style->m_firstBackground);
    repitem::FillBackground(m_valueFill.Get(), style->m_secondBackground);
    style->m_rowFlag = m_merge;
    style->m_caption.SetText(m_text);
    style->m_members = asked;
    style->SetApplicableMembers(CSummaryItemStyle::AllMembers);
    return true;
}

void CSummaryItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (property->GetPropId() == xpTextStyle) {
        m_value.Apply(*this, property);
        return;
    }
    if (property->GetPropId() == xpTextStyle2) {
        m_label.Apply(*this, property);
        return;
    }
    auto *style = ExactCast<CSummaryItemStyleProp>(property);
    if (!style)
        return;
    if (style->m_members & CSummaryItemStyle::mSecondBackground)
        repitem::ApplyBackground(*this, m_valueFill.Get(), tagValueFill, style->m_secondBackground);
    if (style->m_members & CSummaryItemStyle::mFirstBackground)
        repitem::ApplyBackground(*this, m_labelFill.Get(), tagLabelFill, style->m_firstBackground);
    if (style->m_members & CSummaryItemStyle::mRowFlag) {
        const std::uint8_t merge = style->m_rowFlag ? 1 : 0;
        SetFieldValue(tagMerge, &merge, 1);
    }
    if (style->m_members & CSummaryItemStyle::mCaption) {
        const QString text =
            style->m_caption.GetKind() == xvText ? style->m_caption.GetText() : QString();
        SetFieldValue(tagText, text.utf16(), static_cast<int>(text.size()));
    }
}

// The records of a summary row, in the order they are written: the value's and the label's
// backgrounds while they are set, the label's and the value's font and text format references,
// the merge flag and the caption while there is one (counted UTF-16, read unit for unit as
// stored: a leading U+FFFE or U+FEFF is text, no byte-order mark). Files before summary records
// hold none of them. The backgrounds are named label first, as the row has always listed them;
// every reference is remapped for copies. A change is a change of the summary.
struct CSummaryItemFields
{
    static constexpr int changeMask = 4;

    /// The backgrounds, label first: listed before the rows' other references.
    static void namesFills(const CSummaryItem &item, XAction &action)
    {
        for (CDataUnknown *fill : {item.m_labelFill.Get(), item.m_valueFill.Get()}) {
            if (fill)
                action.OnReference(static_cast<XObject *>(fill));
        }
    }
    template <auto Member>
    static constexpr fieldtable::FieldRow<CSummaryItem> fill(int tag, const char *xmlName)
    {
        auto row = fieldtable::sharedReferenceWhileSet<Member, fciBckFmt>(tag, changeMask,
                                                                          xmlName);
        row.names = nullptr;
        return row;
    }

    static void writeText(const CSummaryItem &item, int tag, XAction &action)
    {
        if (!item.m_text.isEmpty())
            action.OnField(tag, item.m_text.utf16(), static_cast<int>(item.m_text.size()));
    }
    static bool readText(CSummaryItem &item, int tag, const void *data, int count)
    {
        const QString text = annot::RecordText(static_cast<const char16_t *>(data), count);
        if (text == item.m_text)
            return false;
        if (CDataFactory *factory = model_services::FactoryOf(&item)) {
            factory->RecordChange(&item, tag, item.m_text.utf16(), text.utf16(),
                                  static_cast<int>(item.m_text.size()),
                                  static_cast<int>(text.size()));
        }
        item.m_text = text;
        return true;
    }
    static constexpr fieldtable::FieldRow<CSummaryItem> textRow()
    {
        fieldtable::FieldRow<CSummaryItem> row{CSummaryItem::tagText, 0, nullptr, &writeText,
                                               &readText};
        row.value = fieldtable::EFieldValue::Text;
        row.changeMask = changeMask;
        row.xmlName = "caption";
        return row;
    }

    static const fieldtable::FieldRow<CSummaryItem> rows[];
};

// Defined in the class's scope, which may name the row's members.
const fieldtable::FieldRow<CSummaryItem> CSummaryItemFields::rows[] = {
    fill<&CSummaryItem::m_valueFill>(CSummaryItem::tagValueFill, "value-background"),
    fill<&CSummaryItem::m_labelFill>(CSummaryItem::tagLabelFill, "label-background"),
    repitem::textReference<&CSummaryItem::m_label, CSummaryItem::tagLabelFont>(changeMask,
                                                                               "label-font"),
    repitem::textReference<&CSummaryItem::m_label, CSummaryItem::tagLabelTextFormat>(
        changeMask, "label-text-format"),
    repitem::textReference<&CSummaryItem::m_value, CSummaryItem::tagValueFont>(changeMask,
                                                                               "value-font"),
    repitem::textReference<&CSummaryItem::m_value, CSummaryItem::tagValueTextFormat>(
        changeMask, "value-text-format"),
    fieldtable::recorded<&CSummaryItem::m_merge, 1, true>(CSummaryItem::tagMerge, changeMask,
                                                          "merge"),
    textRow(),
};

int CSummaryItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    const bool change =
        fieldtable::ExchangeFieldRecord<CSummaryItem>(CSummaryItemFields::rows, *this, tag, data,
                                                      count, mask)
            ? mask != 0
            : CDataTNamed::ExchAttr(tag, data, count) != 0;
    if (change)
        changed();
    return 0;
}

ERecordFault CSummaryItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CSummaryItem>(CSummaryItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CSummaryItem>(CSummaryItemFields::rows, tag, data,
                                                          count);
    return CDataTNamed::CheckField(tag, data, count);
}

bool CSummaryItem::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        XPtr<CSummaryItemStyleProp> defaults;
        defaults.Assign(new (std::nothrow) CSummaryItemStyleProp());
        if (defaults)
            defaults->SetNewItemValues();
        CDataHolder *holder = GetFactory();
        CDataUnknown *project = holder ? holder->GetRoot() : nullptr;
        if (defaults && project)
            project->GetProp(defaults.Get(), false);
        if (defaults) {
            XPtr<CBoxStyleProp> box;
            box.Assign(new (std::nothrow) CBoxStyleProp());
            if (box) {
                box->m_members = CBoxStyle::mBackground;
                box->m_background = defaults->m_firstBackground;
                CachedIdOf(box.Get(), fciBckFmt, &m_labelFill);
                box->m_background = defaults->m_secondBackground;
                CachedIdOf(box.Get(), fciBckFmt, &m_valueFill);
            }
            m_merge = defaults->m_rowFlag;
        }
        m_label.SetDefault(*this, summary_item_impl::rowTextHeight,
                           summary_item_impl::rowTextWeight);
        m_value.SetDefault(*this, summary_item_impl::rowTextHeight,
                           summary_item_impl::rowTextWeight);
    }
    return CDataTNamed::Attach();
}

void CSummaryItem::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *summary = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            summary->SetFieldValue(repitem::tagMoveBefore, pair, ciSummaryItem);
        }
    }
    CDataTNamed::Detach();
}

void CSummaryItem::WriteHeader(XAction &action)
{
    repitem::AnnounceFieldDef(this, action);
    CSummaryItemFields::namesFills(*this, action);
    fieldtable::ListFieldReferences<CSummaryItem>(CSummaryItemFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CSummaryItem::WriteOwnFields(XAction &action)
{
    // Older files hold no records of summary rows, not even the name.
    const int version = fieldtable::WrittenVersion(action);
    if (version < CSummary::versionSummaryRecords)
        return;
    fieldtable::WriteFieldRecords<CSummaryItem>(CSummaryItemFields::rows, *this, action, version);
    CDataTNamed::WriteOwnFields(action);
}

void CSummaryItem::RemapRefs(XRecache &mapper)
{
    // The backgrounds too: a background copied into another project is the mapper's answer.
    fieldtable::RemapFieldReferences<CSummaryItem>(CSummaryItemFields::rows, *this, mapper);
}

} // namespace kvx
