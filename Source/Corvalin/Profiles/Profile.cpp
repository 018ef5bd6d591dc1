#include "Corvalin/Profiles/Profile.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Profiles/ProfileLooks.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <set>

namespace kvx {

namespace profile_impl {

// Profiles hear of deleted field definitions (their items go), of deleted profiles (composites
// drop them) and of criteria made and deleted (their condition sets are told).
const int profileNoticeClasses[] = {ciProfile};
const NoticePath profileNoticePath{1, profileNoticeClasses};

class ProfileNoticeRegistration
{
public:
    ProfileNoticeRegistration()
    {
        for (int watched : {int(ciFieldDef), int(ciCriteria), int(ciProfile)})
            CDataFactory::RegisterDeletionNotice(watched, &profileNoticePath);
        CDataFactory::RegisterCreationNotice(ciCriteria, &profileNoticePath);
    }
    ~ProfileNoticeRegistration() { CDataFactory::UnregisterNotice(&profileNoticePath); }
    ProfileNoticeRegistration(const ProfileNoticeRegistration &) = delete;
    ProfileNoticeRegistration &operator=(const ProfileNoticeRegistration &) = delete;
};

using ProfileItemIterator = CListIterator<CProfileItem, std::vector<XPtr<CProfileItem>>>;
using ProfileMemberIterator = CListIterator<CProfile, std::vector<XPtr<CProfile>>>;

/// The condition set ids: the caption side's and the value side's.
constexpr int captionConditionsId = 0;
constexpr int valueConditionsId = 1;

void giveEmptyIterator(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CFakeIterator());
}

template <class T> void giveConditions(const XPtr<CDataUnknown> &set, XPtr<T> *out)
{
    if (out)
        *out = XPtr<T>(set ? dynamic_cast<T *>(set.Get()) : nullptr);
}

} // namespace profile_impl

namespace {
const TClassCreator<CProfile> g_profileCreator(ciProfile, "CProfile");
const profile_impl::ProfileNoticeRegistration g_profileNotices;
} // namespace

CProfile::CProfile(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CProfile::~CProfile() = default;

int CProfile::GetClassId()
{
    return ciProfile;
}

std::int64_t CProfile::GetKey64()
{
    return annot::KeyOf(ciProfile, GetId());
}

CDataFactory *CProfile::recorder()
{
    return model_services::FactoryOf(this);
}

bool CProfile::replaying()
{
    return model_services::IsReplayingHistory(this);
}

void CProfile::changed()
{
    model_services::NoteChange(this, 4);
}

std::int32_t CProfile::MemberWidth(int profileId) const
{
    const auto found = m_widths.find(profileId);
    return found == m_widths.end() ? 0 : found->second;
}

CProfileItem *CProfile::findItem(int id) const
{
    for (const XPtr<CProfileItem> &item : m_items) {
        if (item->GetId() == id)
            return item.Get();
    }
    return nullptr;
}

CProfile *CProfile::profileById(std::int32_t id)
{
    XPtr<XObj> found;
    if (!FindCachedObject(ciProfile, id, &found) || !found)
        return nullptr;
    return Of(found.Get());
}

bool CProfile::Contains(const CProfile *other) const
{
    // Walked with a list of profiles still to look into, so that a deep or (from damaged input)
    // looping composition neither recurses nor runs forever.
    std::vector<const CProfile *> pending{this};
    std::set<const CProfile *> seen;
    while (!pending.empty()) {
        const CProfile *profile = pending.back();
        pending.pop_back();
        if (profile == other)
            return true;
        if (!seen.insert(profile).second)
            continue;
        for (bool second : {false, true}) {
            for (const XPtr<CProfile> &member : profile->Members(second))
                pending.push_back(member.Get());
        }
    }
    return false;
}

// ---- XChProfile ----------------------------------------------------------------------------

bool CProfile::GetStyle(CProfileStyle &style)
{
    XPtr<XProperty> look = profile_looks::MakeLook(xpProfileStyle, style.m_members);
    if (!look || !GetProp(look.Get(), false)) {
        style.m_members = 0;
        return false;
    }
    profile_looks::CopyInto(style, look.Get());
    return true;
}

void CProfile::GetItems(XPtr<XIterator> *out)
{
    GetChildrenWatched(ciProfileItem, out);
}

bool CProfile::AddItem(XPtr<XChProfileItem> *out, int fieldId, XObj *before)
{
    if (out)
        out->Release();
    CDataFactory *factory = recorder();
    if (!factory)
        return false;
    CDoingScope step(ProjectOf(this));
    if (m_kind == pkComposite) {
        const std::uint8_t empty = pkEmpty;
        SetFieldValue(tagKind, &empty, 0);
    }
    XPtr<XObj> found;
    XPtr<CDataUnknown> item;
    if (fieldId != -1 && FindChild(ciProfileItem, fieldId, &found) && found)
        item = XPtr<CDataUnknown>(found->AsDataUnknown());
    if (!item) {
        const int id = fieldId == -1 ? factory->NextId(ciProfileItem) : fieldId;
        item = factory->CreateObject(this, ciProfileItem, id, nullptr);
    }
    if (!item)
        return false;
    CDataUnknown *pair[2] = {item.Get(), before ? before->AsDataUnknown() : nullptr};
    SetFieldValue(tagPlaceBefore, pair, ciProfileItem);
    auto *typed = dynamic_cast<XChProfileItem *>(item.Get());
    if (out)
        *out = XPtr<XChProfileItem>(typed);
    return typed != nullptr;
}

void CProfile::GetCompositeProfiles(bool second, XPtr<XIterator> *out, XChPosition *position)
{
    if (!out)
        return;
    if (m_kind != pkComposite) {
        profile_impl::giveEmptyIterator(out);
        return;
    }
    if (!position) {
        out->Assign(new profile_impl::ProfileMemberIterator(static_cast<XDataUnknown *>(this),
                                                            memberList(second)));
        return;
    }
    if (!profile_looks::IsRecordBox(position)) {
        profile_impl::giveEmptyIterator(out);
        return;
    }
    XPropAuto<CProfileStyleProp> hidden(CProfileStyle::mProfileType | CProfileStyle::mIdSet);
    hidden.m_profileType = m_kind;
    profile_looks::ApplyConditions(hidden, position, m_valueConditions.Get(), -1);
    const bool hides = (hidden.m_members & CProfileStyle::mIdSet) != 0;
    XPtr<CStdListIterator> shown;
    shown.Assign(new CStdListIterator);
    for (const XPtr<CProfile> &member : memberList(second)) {
        if (!hides || !hidden.m_idSet.count(member->GetId()))
            shown->append(static_cast<XDataUnknown *>(member.Get()));
    }
    shown->xiRestart();
    *out = XPtr<XIterator>(shown.Get());
}

bool CProfile::AddCompositeProfile(bool second, XObj *profile)
{
    CProfile *member = Of(profile);
    // A composite member, or one that holds this profile, would make the composition loop.
    if (!member || member->Kind() == pkComposite || member->Contains(this))
        return false;
    CDoingScope step(ProjectOf(this));
    if (m_kind == pkComposite)
        SetFieldValue(tagDropMember, static_cast<CDataUnknown *>(member), 1);
    if (m_kind != pkComposite) {
        const std::uint8_t empty = pkEmpty;
        SetFieldValue(tagKind, &empty, 0);
    }
    const std::int32_t id = member->GetId();
    SetFieldValue(second ? tagSecondaryMember : tagPrimaryMember, &id, 0);
    return true;
}

void CProfile::MoveCompositeProfile(XObj *before, XObj *profile)
{
    CDoingScope step(ProjectOf(this));
    CDataUnknown *pair[2] = {profile ? profile->AsDataUnknown() : nullptr,
                             before ? before->AsDataUnknown() : nullptr};
    SetFieldValue(tagPlaceBefore, pair, ciProfile);
}

bool CProfile::NewConditionItem(XPtr<XObj> *item, XPtr<XChBoxDesign> *design, bool flag)
{
    if (item)
        item->Release();
    if (design)
        design->Release();
    CDataFactory *factory = recorder();
    XPtr<CDataUnknown> made;
    if (!factory || !CDataHolder::CreateByClass(this, ciClampingItem, flag ? -1 : 0, &made) ||
        !made || !factory->InsertObject(made.Get()))
        return false;
    if (item)
        *item = XPtr<XObj>(static_cast<XDataUnknown *>(made.Get()));
    auto *condition = dynamic_cast<XChClampingItem *>(made.Get());
    if (design && condition)
        condition->GetBoxDesign(design);
    return true;
}

int CProfile::GetCaptionConditions(XPtr<XChClamping> *out)
{
    profile_impl::giveConditions(m_captionConditions, out);
    return m_captionConditions ? profile_impl::captionConditionsId : -1;
}

int CProfile::GetValueConditions(XPtr<XChClamping> *out)
{
    profile_impl::giveConditions(m_valueConditions, out);
    return m_valueConditions ? profile_impl::valueConditionsId : -1;
}

XPtr<XProperty> CProfile::lookFor(int kind, std::int32_t members, XChPosition *position)
{
    XPtr<XProperty> look = profile_looks::MakeLook(kind, members);
    if (!look)
        return {};
    GetProp(look.Get(), false);
    profile_looks::ApplyConditions(*look, position, m_valueConditions.Get(), -1);
    return look;
}

void CProfile::GetShadowStyle(CShadowStyle &out, XChPosition *position)
{
    profile_looks::CopyInto(out, lookFor(xpBoxShadow, 0, position).Get());
}

void CProfile::GetBoxStyle(CBoxStyle &out, XChPosition *position)
{
    profile_looks::CopyInto(out, lookFor(xpBoxStyle, 0, position).Get());
}

// ---- children ------------------------------------------------------------------------------

void CProfile::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId == ciProfileItem && m_kind == pkStandard) {
        out->Assign(
            new profile_impl::ProfileItemIterator(static_cast<XDataUnknown *>(this), m_items));
        return;
    }
    if (classId == ciClamping) {
        XPtr<CStdListIterator> sets;
        sets.Assign(new CStdListIterator);
        for (CDataUnknown *set : {m_captionConditions.Get(), m_valueConditions.Get()}) {
            if (set)
                sets->append(static_cast<XDataUnknown *>(set));
        }
        sets->xiRestart();
        *out = XPtr<XIterator>(sets.Get());
        return;
    }
    profile_impl::giveEmptyIterator(out);
}

bool CProfile::FindChild(int classId, int id, XPtr<XObj> *out)
{
    CDataUnknown *found = nullptr;
    if (classId == ciProfileItem && m_kind == pkStandard)
        found = findItem(id);
    else if (classId == ciClamping && id == profile_impl::captionConditionsId)
        found = m_captionConditions.Get();
    else if (classId == ciClamping && id == profile_impl::valueConditionsId)
        found = m_valueConditions.Get();
    if (out)
        *out = XPtr<XObj>(found ? static_cast<XDataUnknown *>(found) : nullptr);
    return found != nullptr;
}

bool CProfile::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    switch (child->GetClassId()) {
    case ciProfileItem: {
        auto *item = ExactCast<CProfileItem>(child);
        if (!item)
            return false;
        if (m_kind == pkHtml) {
            SetFieldValue(tagHtml, u"", 0);
            const std::uint8_t empty = pkEmpty;
            SetFieldValue(tagKind, &empty, 0);
        }
        if (m_kind == pkEmpty) {
            const std::uint8_t standard = pkStandard;
            SetFieldValue(tagKind, &standard, 0);
        }
        if (findItem(item->GetId()))
            return false;
        m_items.emplace_back(item);
        if (!replaying())
            tellConditions(true, child);
        return true;
    }
    case ciClampingItem:
        m_conditionItem = XPtr<CDataUnknown>(child);
        return true;
    case ciClamping:
        if (child->GetId() == profile_impl::captionConditionsId) {
            m_captionConditions = XPtr<CDataUnknown>(child);
            return true;
        }
        if (child->GetId() == profile_impl::valueConditionsId) {
            m_valueConditions = XPtr<CDataUnknown>(child);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CProfile::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> held(child);
    switch (child->GetClassId()) {
    case ciProfileItem:
        if (!replaying())
            tellConditions(false, child);
        std::erase_if(m_items, [child](const XPtr<CProfileItem> &item) {
            return static_cast<CDataUnknown *>(item.Get()) == child;
        });
        break;
    case ciClampingItem:
    case ciClamping:
        for (XPtr<CDataUnknown> *member :
             {&m_conditionItem, &m_captionConditions, &m_valueConditions}) {
            if (member->Get() == child)
                member->Release();
        }
        break;
    default:
        break;
    }
}

void CProfile::tellConditions(bool created, XDataUnknown *subject)
{
    for (const XPtr<CDataUnknown> &set : {m_captionConditions, m_valueConditions}) {
        if (!set)
            continue;
        if (created)
            set->OnObjectCreated(subject);
        else
            set->OnObjectDeleted(subject);
    }
}

// ---- lifecycle -----------------------------------------------------------------------------

bool CProfile::Attach()
{
    XPtr<CDataUnknown> keep(this);
    if (!replaying() && CDataHolder::FindCreator(ciClamping)) {
        CDataFactory *factory = recorder();
        for (int id : {profile_impl::captionConditionsId, profile_impl::valueConditionsId}) {
            XPtr<CDataUnknown> set;
            if (factory && CDataHolder::CreateByClass(this, ciClamping, id, &set) && set)
                factory->InsertObject(set.Get());
        }
    }
    if (!replaying())
        takeDefaults();
    return CDataTNamed::Attach();
}

void CProfile::Detach()
{
    XPtr<CDataUnknown> keep(this);
    if (!replaying()) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(tagPlaceBefore, pair, ciProfile);
        }
        if (m_kind == pkComposite) {
            for (bool second : {false, true}) {
                std::vector<XPtr<CProfile>> &list = memberList(second);
                while (!list.empty()) {
                    XPtr<CProfile> last = list.back();
                    SetFieldValue(tagDropMember, static_cast<CDataUnknown *>(last.Get()), 1);
                    if (!list.empty() && list.back() == last)
                        list.pop_back(); // a drop that changed nothing must not loop
                }
            }
        } else {
            model_services::DeleteEachChild(this, [this]() -> CDataUnknown * {
                return m_items.empty() ? nullptr : m_items.back().Get();
            });
        }
        CDataFactory *factory = recorder();
        for (XPtr<CDataUnknown> *set : {&m_valueConditions, &m_captionConditions}) {
            XPtr<CDataUnknown> doomed = *set;
            if (doomed && factory)
                factory->DeleteObject(doomed.Get());
        }
    }
    CDataTNamed::Detach();
}

void CProfile::Finalize()
{
    m_items.clear();
    m_primary.clear();
    m_secondary.clear();
    m_conditionItem.Release();
    m_captionConditions.Release();
    m_valueConditions.Release();
    for (XPtr<CDataUnknown> &format : m_formats)
        format.Release();
    CDataTNamed::Finalize();
}

// ---- notices -------------------------------------------------------------------------------

void CProfile::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (!object)
        return;
    switch (object->GetClassId()) {
    case ciFieldDef: {
        // Also while the profile is of another kind: its items would come back listed with
        // a field that is gone.
        XPtr<CDataUnknown> item(findItem(object->GetId()));
        if (item) {
            if (CDataFactory *factory = recorder())
                factory->DeleteObject(item.Get());
        }
        const std::vector<XPtr<CProfileItem>> items = m_items;
        for (const XPtr<CProfileItem> &each : items)
            each->OnObjectDeleted(subject);
        break;
    }
    case ciProfile: {
        // Any deleted member leaves, composite or not: a listed member must stay valid.
        CProfile *member = object ? object->AsProfile() : nullptr;
        if (m_kind == pkComposite && member && member != this)
            SetFieldValue(tagDropMember, object, 1);
        break;
    }
    case ciCriteria:
        tellConditions(false, subject);
        break;
    default:
        break;
    }
}

void CProfile::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == ciCriteria)
        tellConditions(true, subject);
}

void CProfile::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    CDataUnknown *definition = fieldDef ? fieldDef->AsDataUnknown() : nullptr;
    CProfileItem *item = definition ? findItem(definition->GetId()) : nullptr;
    if (!item)
        return;
    XPtr<CDataUnknown> keep(item);
    for (const XPtr<CDataUnknown> &set : {m_captionConditions, m_valueConditions}) {
        if (set)
            set->OnFieldTypeChanged(fieldDef, oldType);
    }
    item->OnFieldTypeChanged(fieldDef, oldType);
}

} // namespace kvx
