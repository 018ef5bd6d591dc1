#include "ZentrelClient/Model/CFItemFormats.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/PropList/StdPropList.h"

#include <algorithm>
#include <iterator>
#include "ZentrelClient/Model/ResultCode.h"

namespace kvx {

namespace {

/// The kinds a new format offers at the box level and at a field's level.
constexpr EXProperty kBoxKinds[] = {xpBoxStyle, xpBoxShadow, xpLineStyle, xpLineShadow,
                                    xpPosLayout};
constexpr EXProperty kFieldKinds[] = {xpTextStyle, xpTextShadow};

bool offered(long level, int kind)
{
    if (level == CCFItemFormats::kBoxLevel)
        return std::find(std::begin(kBoxKinds), std::end(kBoxKinds), kind) != std::end(kBoxKinds) ||
               kind == xpL6PosStyle;
    return std::find(std::begin(kFieldKinds), std::end(kFieldKinds), kind) != std::end(kFieldKinds);
}

XPtr<XProperty> emptyOf(EXProperty kind)
{
    XProperty *made = nullptr;
    if (!XCreateProp(&made, kind) || !made)
        return {};
    XPtr<XProperty> held;
    held.Attach(made);
    held->SetMembers(0);
    return held;
}

XPtr<XProperty> duplicateOf(const XProperty &property)
{
    XProperty *made = nullptr;
    if (!property.Duplicate(&made) || !made)
        return {};
    XPtr<XProperty> held;
    held.Attach(made);
    return held;
}

/// The design list of `level` of `rule`'s look; null when it has none.
XPtr<CDesignList> listOf(CClampingItem &rule, long level)
{
    XPtr<XChBoxDesign> design;
    CDesignMap *map = rule.GetBoxDesign(&design) ? CDesignMap::Of(design.Get()) : nullptr;
    XPtr<CDesignList> list;
    if (!map || !map->FindList(int(level == CCFItemFormats::kBoxLevel
                                       ? long(CDesignList::defaultListId)
                                       : level),
                               &list))
        return {};
    return list;
}

} // namespace

CCFItemFormats::CCFItemFormats(XPtr<XGroup> group)
    : m_group(std::move(group))
{}

CCFItemFormats::~CCFItemFormats() = default;

std::unique_ptr<CCFItemFormats> CCFItemFormats::NewFormats(const QString &name,
                                                           const std::vector<long> &fields)
{
    std::unique_ptr<CCFItemFormats> formats(new CCFItemFormats(XPtr<XGroup>(new XGroup)));
    formats->m_group->SetName(name);
    CStdPropList &box = formats->EnsureList(kBoxLevel);
    for (EXProperty kind : kBoxKinds)
        if (XPtr<XProperty> empty = emptyOf(kind))
            box.StoreProperty(empty.Get());
    for (long field : fields) {
        CStdPropList &list = formats->EnsureList(field);
        for (EXProperty kind : kFieldKinds)
            if (XPtr<XProperty> empty = emptyOf(kind))
                list.StoreProperty(empty.Get());
    }
    return formats;
}

std::unique_ptr<CCFItemFormats> CCFItemFormats::FromRule(CClampingItem &rule,
                                                         const std::vector<long> &fields)
{
    std::unique_ptr<CCFItemFormats> formats(
        new CCFItemFormats(XGroup::Load(static_cast<XChExpGroup *>(rule.ExpGroup()))));
    std::vector<long> levels{kBoxLevel};
    levels.insert(levels.end(), fields.begin(), fields.end());
    for (long level : levels) {
        XPtr<CDesignList> list = listOf(rule, level);
        if (!list)
            continue;
        CStdPropList &own = formats->EnsureList(level);
        // Only the kinds the dialog's sheets format are taken: the others stay as the rule
        // holds them, whatever defaults its look was made with.
        const std::vector<int> allowed = list->AllowedKinds();
        for (int kind : allowed) {
            if (!offered(level, kind))
                continue;
            XPtr<CDesignItem> item;
            XPtr<XProperty> copy;
            if (list->FindItem(kind, &item) && item && item->HeldProp())
                copy = duplicateOf(*item->HeldProp());
            else
                copy = emptyOf(EXProperty(kind));
            if (!copy)
                continue;
            // The item's own word says which of its values the format sets.
            copy->SetMembers(item ? item->HeldMembers() : 0);
            own.StoreProperty(copy.Get());
        }
    }
    return formats;
}

std::unique_ptr<CCFItemFormats> CCFItemFormats::Copy() const
{
    std::unique_ptr<CCFItemFormats> copy(new CCFItemFormats(m_group));
    for (int layer = 0; layer < 2; ++layer)
        for (const auto &[level, list] : m_layers[layer])
            copy->EnsureList(level, layer).StoreDuplicatesOf(*list);
    return copy;
}

CStdPropList *CCFItemFormats::GetList(long level, int layer) const
{
    const Layer &levels = m_layers[layer ? 1 : 0];
    auto found = levels.find(level);
    return found == levels.end() ? nullptr : found->second.get();
}

CStdPropList &CCFItemFormats::EnsureList(long level, int layer)
{
    std::unique_ptr<CStdPropList> &list = m_layers[layer ? 1 : 0][level];
    if (!list)
        list = std::make_unique<CStdPropList>();
    return *list;
}

void CCFItemFormats::ForEach(const CStdPropList &list,
                             const std::function<void(XProperty &)> &visit)
{
    for (int kind = 0; kind < propKindCount; ++kind)
        if (XProperty *property = list.Find(EXProperty(kind)))
            visit(*property);
}

bool CCFItemFormats::HasFormat() const
{
    for (const auto &[level, list] : m_layers[0]) {
        bool sets = false;
        ForEach(*list, [&sets](XProperty &property) { sets = sets || property.GetMembers() != 0; });
        if (sets)
            return true;
    }
    return false;
}

bool CCFItemFormats::ApplyTo(XProject &project, CClampingItem &rule) const
{
    bool ok = true;
    for (const auto &[level, own] : m_layers[0]) {
        XPtr<CDesignList> list = listOf(rule, level);
        if (!list)
            continue; // a level the rule's look does not hold
        ForEach(*own, [&](XProperty &given) {
            XProperty *property = &given;
            XPtr<CDesignItem> item;
            if (!list->FindItem(property->GetPropId(), &item) || !item || !item->HeldProp())
                return;
            const std::int32_t mask = property->GetMembers() & item->HeldProp()->GetAllMembers();
            if (mask == item->HeldMembers() &&
                (mask == 0 || [&] {
                    XPtr<XProperty> held = duplicateOf(*item->HeldProp());
                    if (!held)
                        return false;
                    held->SetMembers(mask);
                    return held->IsEqual(*property);
                }()))
                return; // the rule sets this already
            auto *target = static_cast<XObj *>(static_cast<XChEasyDesign *>(item.Get()));
            XPropAuto<CDesignItemStyleProp> head(CDesignItemStyle::mPropKind |
                                                 CDesignItemStyle::mMemberMask);
            head.m_propKind = property->GetPropId();
            head.m_memberMask = mask;
            ok = IsCommandDone(project.ExecuteCommand(XCommand::ForValue(target, &head))) && ok;
            if (mask != 0)
                ok = IsCommandDone(project.ExecuteCommand(XCommand::ForValue(target, property))) && ok;
        });
    }
    return ok;
}

} // namespace kvx
