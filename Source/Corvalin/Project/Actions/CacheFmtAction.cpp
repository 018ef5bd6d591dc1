#include "Corvalin/Project/Actions/CacheFmtAction.h"

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace cache_fmt_action {

// The style each merged class is compared through and the members that take part.
struct CMergedClass
{
    int classId;
    EXProperty kind;
    std::int32_t members;
};

constexpr CMergedClass mergedClasses[] = {
    {fciTextFmt, xpTextStyle, 0x3BE},
    {fciLogFont, xpTextStyle, 0x41},
    {fciMoneyFmt, xpMoneyStyle, 0x1FF},
    {fciAmountFmt, xpAmountStyle, 0x7F},
};

const CMergedClass *mergedClassOf(int classId)
{
    for (const CMergedClass &merged : mergedClasses) {
        if (merged.classId == classId)
            return &merged;
    }
    return nullptr;
}

/// Older files: any word wrap is the one word wrap, any leading-digits setting the default.
void normalise(XProperty &style, int classId)
{
    if (auto *text = ExactCast<CTextStyle>(&style); text && classId == fciTextFmt) {
        if (text->m_wordWrap != 0)
            text->m_wordWrap = 1;
    } else if (auto *money = ExactCast<CMoneyStyle>(&style)) {
        if (money->m_leadingDigits != 0)
            money->m_leadingDigits = -1;
    } else if (auto *amount = ExactCast<CAmountStyle>(&style)) {
        if (amount->m_leadingDigits != 0)
            amount->m_leadingDigits = -1;
    }
}

} // namespace cache_fmt_action

CCacheFmtAction::CCacheFmtAction(std::int32_t version)
    : m_version(version)
{}

CCacheFmtAction::~CCacheFmtAction() = default;

void CCacheFmtAction::Apply(CDataUnknown *object)
{
    if (object)
        object->RemapRefs(*this);
}

XDataUnknown *CCacheFmtAction::Recache(XDataUnknown *cached)
{
    CDataUnknown *object = cached ? cached->AsDataUnknown() : nullptr;
    if (!object || !cache_fmt_action::mergedClassOf(object->GetClassId()))
        return cached;
    CDataUnknown *kept = merge(*object);
    return kept ? kept : cached;
}

std::size_t CCacheFmtAction::UniqueCount(int classId) const
{
    auto found = m_unique.find(classId);
    return found == m_unique.end() ? 0 : found->second.size();
}

CDataUnknown *CCacheFmtAction::merge(CDataUnknown &format)
{
    if (auto met = m_met.find(&format); met != m_met.end())
        return met->second.Get();
    const int classId = format.GetClassId();
    const cache_fmt_action::CMergedClass &merged = *cache_fmt_action::mergedClassOf(classId);
    XPtr<XProperty> style;
    if (!XCreateProp(&style, merged.kind) || !style)
        return nullptr;
    style->SetMembers(merged.members);
    XVariant value;
    value.SetObject(style.Get());
    if (!format.GetValue(value))
        return nullptr;
    const bool normalised = m_version < normalisedBelow && classId != fciLogFont;
    if (normalised)
        cache_fmt_action::normalise(*style, classId);

    m_held.emplace_back(&format);
    std::vector<XPtr<CDataUnknown>> &unique = m_unique[classId];
    for (const XPtr<CDataUnknown> &candidate : unique) {
        CDataCached *cachedCandidate = candidate ? candidate->AsCached() : nullptr;
        if (cachedCandidate && cachedCandidate->IsEqual(style.Get())) {
            m_met[&format] = candidate;
            return candidate.Get();
        }
    }
    XPtr<CDataUnknown> kept(&format);
    if (normalised) {
        // The object keeps the value as stored; the one kept holds the normalised value.
        CDataHolder *factory = format.GetFactory();
        XPtr<CDataUnknown> made =
            factory ? factory->GetCached(style.Get(), classId) : XPtr<CDataUnknown>();
        if (made)
            kept = made;
    }
    unique.push_back(kept);
    m_met[&format] = kept;
    return kept.Get();
}

} // namespace kvx
