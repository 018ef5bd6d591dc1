// The profile kinds of a design. A profile item keeps its two backgrounds as shared formats
// and carries its flags, its value and its two sources (a picture, or a field definition) as
// records; its texts and backgrounds do not travel as records. A profile carries the set of
// profile ids it shows.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <vector>

namespace kvx::design_kind_table {

namespace design_profile_kinds {

using namespace design_records;

constexpr int itemFlagTag = 532;
constexpr int itemValueTag = 548;
constexpr int lastFlagTag = 640;
constexpr int idSetTag = 661;
/// The profile item's members a design may change: the two sources and the last flag.
constexpr std::int32_t profileItemApplicable = CProfileItemStyle::mFirstSource |
                                               CProfileItemStyle::mSecondSource |
                                               CProfileItemStyle::mLastFlag;

/// One source of a profile item: the record of a picture and the record of a field definition.
struct SourceRecords
{
    std::int32_t member;
    XPtr<XObj> CProfileItemStyle::*source;
    int pictureTag;
    int fieldTag;
};
constexpr SourceRecords sourceRecords[] = {
    {CProfileItemStyle::mFirstSource, &CProfileItemStyle::m_firstSource, 580, 596},
    {CProfileItemStyle::mSecondSource, &CProfileItemStyle::m_secondSource, 612, 628}};

bool isPicture(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->GetClassId() == fciPictureUrl;
}

bool isField(XObj *object)
{
    return object && object->AsFieldDef();
}

void initProfileItem(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    if (auto *style = heldStyle<CProfileItemStyle>(item)) {
        initBackgroundRef(item, 0, style->m_firstBackground);
        initBackgroundRef(item, 1, style->m_secondBackground);
    }
    item.OwnProp()->SetApplicableMembers(profileItemApplicable);
}

void setProfileItem(CDesignItem &item, XProperty &given)
{
    auto *style = ExactCast<CProfileItemStyle>(&given);
    if (!style)
        return;
    const std::int32_t word = style->m_members;
    if (word & CProfileItemStyle::mItemFlag)
        feedValue<std::int32_t>(item, itemFlagTag, style->m_itemFlag ? 1 : 0);
    if (word & CProfileItemStyle::mItemValue)
        feedValue<std::int32_t>(item, itemValueTag, style->m_itemValue);
    for (const SourceRecords &record : sourceRecords) {
        if (!(word & record.member))
            continue;
        XObj *source = (style->*record.source).Get();
        if (isPicture(source))
            feedValue<std::int32_t>(item, record.pictureTag, localPictureId(item, source));
        else
            feedValue<std::int32_t>(item, record.fieldTag, idOf(source));
    }
    if (word & CProfileItemStyle::mLastFlag)
        feedValue<std::uint8_t>(item, lastFlagTag, style->m_lastFlag ? 1 : 0);
}

void writeProfileItem(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *own = readStyle<CProfileItemStyle>(item);
    if (!own)
        return;
    const std::int32_t word = own->m_members;
    if (word & CProfileItemStyle::mItemFlag)
        writeValue<std::int32_t>(writer, itemFlagTag, own->m_itemFlag ? 1 : 0);
    if (word & CProfileItemStyle::mItemValue)
        writeValue<std::int32_t>(writer, itemValueTag, own->m_itemValue);
    if (word & CProfileItemStyle::mLastFlag)
        writeValue<std::uint8_t>(writer, lastFlagTag, own->m_lastFlag ? 1 : 0);
    for (const SourceRecords &record : sourceRecords) {
        if (!(word & record.member))
            continue;
        XObj *source = (own->*record.source).Get();
        writeValue<std::int32_t>(writer, isPicture(source) ? record.pictureTag : record.fieldTag,
                                 idOf(source));
    }
}

int readSource(CDesignItem &item, CProfileItemStyle &own, const SourceRecords &record, int tag,
               const void *data)
{
    const bool pictureRecord = tag == record.pictureTag;
    XPtr<XObj> found;
    item.FindCachedObject(pictureRecord ? static_cast<int>(fciPictureUrl)
                                        : static_cast<int>(ciFieldDef),
                          scalarOf<std::int32_t>(data), &found);
    XPtr<XObj> &source = own.*record.source;
    if (found.Get() == source.Get())
        return 0;
    CDataUnknown *present = source ? source->AsDataUnknown() : nullptr;
    CDataUnknown *given = found ? found->AsDataUnknown() : nullptr;
    if (CDataFactory *factory = factoryOf(item)) {
        if (pictureRecord ? isPicture(source.Get()) : isField(source.Get())) {
            factory->RecordChangeShort(&item, tag, present, given);
        } else {
            // The source changes sort: undo gives the old one back through its own record.
            factory->RecordRefChangeOld(&item, pictureRecord ? record.fieldTag : record.pictureTag,
                                        present);
            factory->RecordRefChangeNew(&item, tag, given);
        }
    }
    source = found;
    return changedMask;
}

int readFlag(CDesignItem &item, int tag, std::uint8_t &member, std::int32_t given)
{
    std::int32_t present = member;
    const std::int32_t flag = given != 0 ? 1 : 0;
    const int answer = readValue<std::int32_t>(item, tag, present, &flag);
    member = static_cast<std::uint8_t>(present);
    return answer;
}

int readProfileItem(CDesignItem &item, int tag, const void *data, int)
{
    auto *own = heldStyle<CProfileItemStyle>(item);
    if (!own || !data)
        return 0;
    switch (tag) {
    case itemFlagTag:
        return readFlag(item, tag, own->m_itemFlag, scalarOf<std::int32_t>(data));
    case itemValueTag:
        return readValue<std::int32_t>(item, tag, own->m_itemValue, data);
    case lastFlagTag: {
        const std::uint8_t flag = scalarOf<std::uint8_t>(data) != 0 ? 1 : 0;
        return readValue<std::uint8_t>(item, tag, own->m_lastFlag, &flag);
    }
    default:
        for (const SourceRecords &record : sourceRecords) {
            if (tag == record.pictureTag || tag == record.fieldTag)
                return readSource(item, *own, record, tag, data);
        }
        return 0;
    }
}

void writeProfileItemReferences(CDesignItem &item, XAction &writer)
{
    auto *own = readStyle<CProfileItemStyle>(item);
    if (!own)
        return;
    for (const SourceRecords &record : sourceRecords) {
        XObj *source = (own->*record.source).Get();
        if (isPicture(source))
            writer.OnReference(source);
    }
}

// Profiles: the id set travels as an array of ids in the set's order.
std::vector<std::int32_t> idsOf(const CProfileStyle &style)
{
    return {style.m_idSet.begin(), style.m_idSet.end()};
}

void setProfile(CDesignItem &item, XProperty &given)
{
    auto *style = ExactCast<CProfileStyle>(&given);
    if (!style || !(style->m_members & CProfileStyle::mIdSet))
        return;
    const std::vector<std::int32_t> ids = idsOf(*style);
    item.SetFieldValue(idSetTag, ids.data(), static_cast<int>(ids.size()));
}

void writeProfile(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *own = readStyle<CProfileStyle>(item);
    if (!own || !(own->m_members & CProfileStyle::mIdSet))
        return;
    const std::vector<std::int32_t> ids = idsOf(*own);
    writer.OnField(idSetTag, ids.data(), static_cast<int>(ids.size()));
}

int readProfile(CDesignItem &item, int tag, const void *data, int count)
{
    auto *own = heldStyle<CProfileStyle>(item);
    if (!own || tag != idSetTag || count < 0 || (count > 0 && !data))
        return 0;
    std::vector<std::int32_t> given(static_cast<std::size_t>(count));
    if (count > 0)
        std::memcpy(given.data(), data, given.size() * sizeof(std::int32_t));
    const std::vector<std::int32_t> present = idsOf(*own);
    if (given == present)
        return 0;
    recordChange(item, tag, present.data(), given.data(), static_cast<int>(present.size()), count);
    // Only ids of the project's profiles enter the set: its users read every entry's profile.
    own->m_idSet.clear();
    CProjectServices *project = ProjectOf(&item);
    for (std::int32_t id : given) {
        XPtr<XChProfile> profile;
        if (project && project->Project().GetProfile(id, &profile) && profile)
            own->m_idSet.insert(id);
    }
    return changedMask;
}

} // namespace design_profile_kinds

void AddProfileKinds(KindTable &table)
{
    using namespace design_profile_kinds;
    table[xpProfileItemStyle] = {&initProfileItem, &setProfileItem, &writeProfileItem,
                                 &readProfileItem, &writeProfileItemReferences};
    table[xpProfileStyle] = {&InitPlainly, &setProfile, &writeProfile, &readProfile};
}

} // namespace kvx::design_kind_table
