#include "Corvalin/Drawings/DrawingLegendItem.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/LegendEditScope.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"

#include <cstring>

namespace kvx {

namespace legend_item {

struct LegendFormatSlot
{
    int tag;
    int classId;
};

constexpr LegendFormatSlot legendFormatSlots[CDrawingLegendItem::fmCount] = {
    {CDrawingLegendItem::tagFont, fciLogFont},      {CDrawingLegendItem::tagTextFormat, fciTextFmt},
    {CDrawingLegendItem::tagTextShadow, fciShadow}, {CDrawingLegendItem::tagBackground, fciBckFmt},
    {CDrawingLegendItem::tagBoxFormat, fciBoxFmt},  {CDrawingLegendItem::tagBoxShadow, fciShadow},
};

int legendSlotOf(int tag)
{
    for (int slot = 0; slot < CDrawingLegendItem::fmCount; ++slot) {
        if (legendFormatSlots[slot].tag == tag)
            return slot;
    }
    return -1;
}

} // namespace legend_item

using namespace legend_item;

CDrawingLegendItem::CDrawingLegendItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CDrawingLegendItem::~CDrawingLegendItem() = default;

XPtr<CDrawingLegendItem> CDrawingLegendItem::Make(CDataUnknown *legend)
{
    XPtr<CDrawingLegendItem> made;
    made.Assign(new CDrawingLegendItem(legend, -1));
    return made;
}

CDataFactory *CDrawingLegendItem::recorder()
{
    return model_services::FactoryOf(this);
}

bool CDrawingLegendItem::replaying()
{
    return model_services::IsReplayingHistory(this);
}

CDrawingLegend *CDrawingLegendItem::Legend() const
{
    return ExactCast<CDrawingLegend>(GetHolder());
}

CDrawing *CDrawingLegendItem::owningDrawing() const
{
    return drawing_formats::OwningDrawing(this);
}

void CDrawingLegendItem::notifyDrawing()
{
    drawing_formats::NotifyOwningDrawing(this);
}

CDataUnknown *CDrawingLegendItem::ruleSet() const
{
    CDrawing *drawing = owningDrawing();
    CDataUnknown *chart = drawing ? drawing->GetHolder() : nullptr;
    XPtr<XObj> found;
    if (!chart || !chart->FindChild(ciClamping, 0, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

void CDrawingLegendItem::GetDisplayName(XVariant &out)
{
    if (m_rule && (m_ruleFlags & ruleName)) {
        m_rule->GetDisplayName(out);
        return;
    }
    CDataTNamed::GetDisplayName(out);
}

void CDrawingLegendItem::GetDisplayText(XVariant &out)
{
    GetDisplayName(out);
}

// ---- records -------------------------------------------------------------------------------

int CDrawingLegendItem::applyFormat(int tag, std::int32_t id)
{
    const int slot = legendSlotOf(tag);
    drawing_formats::ReplaceReference(
        this, tag, m_formats[static_cast<std::size_t>(slot)],
        drawing_formats::ProjectObject(this, legendFormatSlots[slot].classId, id));
    return 0;
}

int CDrawingLegendItem::applyRuleFlags(std::uint32_t flags)
{
    if (flags == m_ruleFlags)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagRuleFlags, &m_ruleFlags, &flags, 0, 0);
    m_ruleFlags = flags;
    notifyDrawing();
    return 0;
}

int CDrawingLegendItem::applyRule(std::int32_t id)
{
    XPtr<CDataUnknown> rule;
    XPtr<XObj> found;
    if (CDataUnknown *rules = ruleSet();
        rules && rules->QueryNotified(ciClampingItem, id, &found) && found)
        rule = XPtr<CDataUnknown>(found->AsDataUnknown());
    drawing_formats::ReplaceReference(this, tagRule, m_rule, rule.Get());
    return 0;
}

// The records of a legend entry, in the order they are written: which parts of its look come
// from its rule, the rule it stands for while it stands for one (a rule of the chart, looked
// up there by id: no object the entry names), then the references of its six looks, -1 for
// none, in the order of their slots. A record without data changes nothing; each apply step
// records its change for undo and tells the drawing. A copy repoints every look.
struct CDrawingLegendItemFields
{
    using Item = CDrawingLegendItem;
    using Row = fieldtable::FieldRow<Item>;
    using V = fieldtable::EFieldValue;

    static std::int32_t valueOf(const void *data)
    {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    static void writeRuleFlags(const Item &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_ruleFlags, 0);
    }
    static bool readRuleFlags(Item &item, int, const void *data, int)
    {
        if (data)
            item.applyRuleFlags(static_cast<std::uint32_t>(valueOf(data)));
        return false;
    }
    static void writeRule(const Item &item, int tag, XAction &action)
    {
        if (CDataUnknown *rule = item.m_rule.Get()) {
            const std::int32_t id = rule->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    static bool readRule(Item &item, int, const void *data, int)
    {
        if (data)
            item.applyRule(valueOf(data));
        return false;
    }
    template <int Slot> static void writeFormat(const Item &item, int tag, XAction &action)
    {
        // A reference cleared by a record naming no format is written as none.
        CDataUnknown *format = item.m_formats[Slot].Get();
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readFormat(Item &item, int tag, const void *data, int)
    {
        if (data)
            item.applyFormat(tag, valueOf(data));
        return false;
    }
    template <int Slot> static XObj *namedFormat(const Item &item)
    {
        CDataUnknown *format = item.m_formats[Slot].Get();
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    template <int Slot> static void remapFormat(Item &item, XRecache &mapper)
    {
        RemapReference(mapper, item.m_formats[Slot]);
    }
    template <int Slot> static constexpr Row format(const char *xmlName)
    {
        return {legendFormatSlots[Slot].tag, 0, nullptr, &writeFormat<Slot>, &readFormat,
                V::ObjectId, 0, xmlName, &namedFormat<Slot>, &remapFormat<Slot>};
    }

    static const Row rows[];
};

const CDrawingLegendItemFields::Row CDrawingLegendItemFields::rows[] = {
    {CDrawingLegendItem::tagRuleFlags, 0, nullptr, &writeRuleFlags, &readRuleFlags, V::Scalar, 0,
     "rule-flags"},
    {CDrawingLegendItem::tagRule, 0, nullptr, &writeRule, &readRule, V::ObjectId, 0, "rule"},
    format<CDrawingLegendItem::fmFont>("font"),
    format<CDrawingLegendItem::fmTextFormat>("text-format"),
    format<CDrawingLegendItem::fmTextShadow>("text-shadow"),
    format<CDrawingLegendItem::fmBackground>("background"),
    format<CDrawingLegendItem::fmBoxFormat>("box-format"),
    format<CDrawingLegendItem::fmBoxShadow>("box-shadow"),
};

int CDrawingLegendItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CDrawingLegendItem>(CDrawingLegendItemFields::rows, *this,
                                                            tag, data, count, mask))
        return 0;
    if (CDataTNamed::ExchAttr(tag, data, count))
        notifyDrawing();
    return 0;
}

ERecordFault CDrawingLegendItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CDrawingLegendItem>(CDrawingLegendItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CDrawingLegendItem>(CDrawingLegendItemFields::rows,
                                                                tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CDrawingLegendItem::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CDrawingLegendItem>(CDrawingLegendItemFields::rows, *this,
                                                        action);
    CDataTNamed::WriteHeader(action);
}

void CDrawingLegendItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDrawingLegendItem>(CDrawingLegendItemFields::rows, *this,
                                                      action, fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CDrawingLegendItem::SetValue(const XVariant &value)
{
    CDrawingLegend *legend = Legend();
    CLegendEditScope scope(this, legend && legend->IsEditCopy());
    CDataTNamed::SetValue(value);
}

// ---- lifecycle -----------------------------------------------------------------------------

void CDrawingLegendItem::takeDefaults()
{
    struct DefaultSource
    {
        EXProperty kind;
        EFormat slot;
        std::int32_t members;
    };
    const DefaultSource sources[] = {
        {xpTextStyle, fmFont, CLogFont::Covered},
        {xpTextStyle, fmTextFormat, CTextFmt::Covered},
        {xpTextShadow, fmTextShadow, CShadow::Covered},
        {xpBoxStyle, fmBackground, 0x02},
        {xpBoxStyle, fmBoxFormat, CBoxFmt::BoxCovered},
        {xpBoxShadow, fmBoxShadow, CShadow::Covered},
    };
    for (const DefaultSource &source : sources)
        m_formats[source.slot] =
            drawing_formats::DefaultFormat(this, drawing_formats::freeTextDefaults, source.kind,
                                           source.members, legendFormatSlots[source.slot].classId);
}

void CDrawingLegendItem::applyDefaultLook()
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    CDrawing *drawing = owningDrawing();
    const bool filled =
        drawing && drawing->GetProp(&look, false) && (look.GetMembers() & CBoxStyle::mBackground);
    // The entry stands out from the drawing it lies on: the inverse of a plain fill, else black.
    std::uint32_t colour = 0;
    if (filled && look.m_background.m_type == bkSimple)
        colour = ~look.m_background.m_color & 0xFFFFFFu;
    XPropAuto<CBoxStyleProp> fresh(CBoxStyle::AllMembers);
    look = fresh;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = colour;
    look.m_shape = 1;
    look.m_borderStyle = 0;
    look.m_borderColor = colour;
    look.m_borderPattern = lsSolid;
    look.m_outerFigure = 0;
    look.SetMembers(CBoxStyle::AllMembers);
    SetProp(&look);
}

bool CDrawingLegendItem::Attach()
{
    if (!replaying()) {
        m_ruleFlags = 0;
        takeDefaults();
        applyDefaultLook();
    }
    return CDataTNamed::Attach();
}

void CDrawingLegendItem::RecordLeaving()
{
    if (replaying())
        return;
    // Undo items, so that undoing the deletion restores flags, rule and place. Recorded before
    // the deletion itself, they are undone after the item is back in its legend.
    {
        const std::int32_t none = 0;
        const std::int32_t noRule = -1;
        SetFieldValue(tagRuleFlags, &none, 0);
        SetFieldValue(tagRule, &noRule, 0);
        if (CDataUnknown *legend = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            legend->SetFieldValue(CDrawingLegend::tagPlaceBefore, pair, classId);
        }
    }
}

void CDrawingLegendItem::Detach()
{
    RecordLeaving(); // deleted by someone else than its legend: nothing is left to record
    CDataTNamed::Detach();
}

void CDrawingLegendItem::RemapRefs(XRecache &mapper)
{
    // Every look: a copy into another project brings each and pairs it with the target's own,
    // and a reference the mapper does not repoint would stay in the source project.
    fieldtable::RemapFieldReferences<CDrawingLegendItem>(CDrawingLegendItemFields::rows, *this,
                                                         mapper);
}

} // namespace kvx
