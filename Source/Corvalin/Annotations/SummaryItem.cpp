#include "Corvalin/Annotations/SummaryItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Factory/ObjectFactory.h"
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

int CSummaryItem::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagLabelFill:
        if (repitem::TakeBackground(*this, m_labelFill, tag, data))
            changed();
        return 0;
    case tagValueFill:
        if (repitem::TakeBackground(*this, m_valueFill, tag, data))
            changed();
        return 0;
    case tagLabelFont:
    case tagLabelTextFormat:
        if (m_label.Take(*this, tag, data))
            changed();
        return 0;
    case tagValueFont:
    case tagValueTextFormat:
        if (m_value.Take(*this, tag, data))
            changed();
        return 0;
    case tagMerge:
        if (repitem::TakeByte(this, tag, m_merge, data))
            changed();
        return 0;
    case tagText: {
        // Unit for unit as stored: a leading U+FFFE or U+FEFF is text, no byte-order mark.
        const QString text = annot::RecordText(static_cast<const char16_t *>(data), count);
        if (text == m_text)
            return 0;
        if (CDataFactory *factory = model_services::FactoryOf(this)) {
            factory->RecordChange(this, tag, m_text.utf16(), text.utf16(),
                                  static_cast<int>(m_text.size()), static_cast<int>(text.size()));
        }
        m_text = text;
        changed();
        return 0;
    }
    default:
        if (CDataTNamed::ExchAttr(tag, data, count) != 0)
            changed();
        return 0;
    }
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
    for (CDataUnknown *fill : {m_labelFill.Get(), m_valueFill.Get()}) {
        if (fill)
            action.OnReference(static_cast<XObject *>(fill));
    }
    m_label.Announce(action);
    m_value.Announce(action);
    CDataTNamed::WriteHeader(action);
}

void CSummaryItem::WriteOwnFields(XAction &action)
{
    // Older files hold no records of summary rows, not even the name.
    if (annot::TargetVersion(action) < CSummary::versionSummaryRecords)
        return;
    for (const auto &[tag, fill] : {std::pair{int(tagValueFill), m_valueFill.Get()},
                                    std::pair{int(tagLabelFill), m_labelFill.Get()}}) {
        if (fill) {
            const std::int32_t id = fill->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    m_label.Write(action);
    m_value.Write(action);
    action.OnField(tagMerge, &m_merge, 1);
    if (!m_text.isEmpty())
        action.OnField(tagText, m_text.utf16(), static_cast<int>(m_text.size()));
    CDataTNamed::WriteOwnFields(action);
}

void CSummaryItem::RemapRefs(XRecache &mapper)
{
    m_label.Remap(mapper);
    m_value.Remap(mapper);
}

} // namespace kvx
