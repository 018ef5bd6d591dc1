#include "Widgora/FieldDefs/ChangeTypeObjects.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"

#include <algorithm>

namespace kvx::nmChangeFldType {

namespace {

constexpr int kPictureType = 5;
constexpr std::int32_t kNameSchema = 0x702;
constexpr std::int32_t kTitleSchema = 0x601;
constexpr std::int32_t kGeneralSchema = 0x101;

/// Every object `items` gives, held.
std::vector<XPtr<XObj>> collect(XIterator *items)
{
    std::vector<XPtr<XObj>> out;
    if (!items)
        return out;
    items->Reset();
    XPtr<XObj> item;
    while (items->Next(item))
        out.push_back(item);
    return out;
}

/// The ids of the project's fields that are hyperlink fields now.
std::set<long> linkIdsOf(XObj *item)
{
    std::set<long> ids;
    XChProject *project = model_services::ChartProjectOf(item);
    if (!project)
        return ids;
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    for (const XPtr<XObj> &each : collect(fields.Get())) {
        auto *field = dynamic_cast<CFieldDef *>(each.Get());
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
        if (field && field->GetFieldDefStyle(style) && (style.m_members & CFieldDefStyle::mLink) &&
            (style.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mLink)))
            ids.insert(field->GetId());
    }
    return ids;
}

bool changed(const CCmnFieldDef *field)
{
    return field && field->GetState() == CCmnFieldDef::EState::Changed;
}

enum class ELook { None, Link, Plain };

ELook lookFor(const CCmnFieldDef &field, const std::set<long> &linkIds)
{
    const bool now = field.isLink();
    const bool was = linkIds.count(field.getID()) != 0;
    if (now && !was)
        return ELook::Link;
    if (!now && was)
        return ELook::Plain;
    return ELook::None;
}

/// The index's items: a profile object stops at the first item of the field; an index object
/// goes on after a plain look, so every item of the field turns plain.
void adaptIndex(XChIndex *index, const std::set<long> &linkIds, CCmnFieldDef *field)
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(index));
    if (!project || !index)
        return;
    XPtr<XIterator> items;
    index->GetItems(&items);
    for (const XPtr<XObj> &each : collect(items.Get())) {
        auto *item = dynamic_cast<XChIndexItem *>(each.Get());
        if (!item || item->GetId() != field->getID())
            continue;
        const ELook look = lookFor(*field, linkIds);
        if (look != ELook::None)
            ApplyLinkLook(project, each.Get(), look == ELook::Link);
        if (look == ELook::Link)
            return;
    }
}

} // namespace

bool ApplyLinkLook(XProject *project, XObj *item, bool link)
{
    if (!project || !item)
        return false;
    XPropAuto<CTextStyleProp> look(kLookMembers);
    look.m_color = link ? kLinkColor : kPlainColor;
    look.m_font.lfItalic = link ? 1 : 0;
    look.m_font.lfUnderline = link ? 1 : 0;
    CZTEditStep step(project, EZTEditAction::FieldLooks);
    const int result = step.Execute(XCommand(item, &look));
    if (result < 0 || result > 9) {
        step.Cancel();
        return false;
    }
    const int closed = step.End();
    return closed >= 0 && closed <= 9;
}

CProfileObject::CProfileObject(XChProfile *profile)
    : m_profile(profile)
    , m_linkIds(linkIdsOf(static_cast<XObj *>(profile)))
{}

void CProfileObject::OnFieldsStateChange(CCmnFieldDef *field)
{
    if (!changed(field) || !m_profile)
        return;
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_profile.Get()));
    if (!project)
        return;
    XPtr<XIterator> items;
    m_profile->GetItems(&items);
    for (const XPtr<XObj> &each : collect(items.Get())) {
        auto *item = dynamic_cast<XChProfileItem *>(each.Get());
        if (!item || item->GetId() != field->getID())
            continue;
        const ELook look = lookFor(*field, m_linkIds);
        if (look != ELook::None)
            ApplyLinkLook(project, each.Get(), look == ELook::Link);
        return;
    }
}

CIndexObject::CIndexObject(XChIndex *index)
    : m_index(index)
    , m_linkIds(linkIdsOf(static_cast<XObj *>(index)))
{}

CIndexObject &CIndexObject::operator=(const CIndexObject &other)
{
    m_index = other.m_index;
    m_linkIds = other.m_linkIds;
    return *this;
}

void CIndexObject::OnFieldsStateChange(CCmnFieldDef *field)
{
    if (changed(field))
        adaptIndex(m_index.Get(), m_linkIds, field);
}

CDirectoryObject &CDirectoryObject::operator=(const CIndexObject &other)
{
    CIndexObject::operator=(other);
    return *this;
}

CSearchObject &CSearchObject::operator=(const CIndexObject &other)
{
    CIndexObject::operator=(other);
    return *this;
}

CTreeObject::CTreeObject(XChIndex *index)
    : CIndexObject(index)
{
    XPtr<XIterator> items;
    if (index)
        index->GetItems(&items);
    for (const XPtr<XObj> &each : collect(items.Get()))
        if (auto *item = dynamic_cast<XChIndexItem *>(each.Get()))
            m_fieldIds.push_back(item->GetId());
}

CTreeObject &CTreeObject::operator=(const CIndexObject &other)
{
    CIndexObject::operator=(other);
    if (const auto *tree = dynamic_cast<const CTreeObject *>(&other)) {
        m_fieldIds = tree->m_fieldIds;
        m_removedIds = tree->m_removedIds;
    }
    return *this;
}

void CTreeObject::OnFieldsStateChange(CCmnFieldDef *field)
{
    if (!changed(field))
        return;
    CIndexObject::OnFieldsStateChange(field);
    if (field->GetFieldType(nullptr) != kPictureType)
        return;
    const auto found = std::find(m_fieldIds.begin(), m_fieldIds.end(), field->getID());
    if (found == m_fieldIds.end())
        return;
    m_fieldIds.erase(found, m_fieldIds.end());
    m_removedIds.insert(field->getID());
    if (m_fieldIds.empty() && m_index)
        addLabelField(model_services::ChartProjectOf(static_cast<XObj *>(m_index.Get())));
}

void CTreeObject::addLabelField(XProject *project)
{
    auto *typed = dynamic_cast<XChProject *>(project);
    if (!typed)
        return;
    XPtr<XIterator> fields;
    typed->GetFieldDefs(&fields);
    long name = -1;
    long title = -1;
    long general = -1;
    for (const XPtr<XObj> &each : collect(fields.Get())) {
        XChFieldDef *field = each ? each->AsFieldDef() : nullptr;
        if (!field || m_removedIds.count(field->GetId()))
            continue;
        const std::int32_t schema = field->TypeWord() & ~CCmnFieldDef::kFormulaBit;
        if (schema == kNameSchema) {
            name = field->GetId();
            break;
        }
        if (schema == kTitleSchema)
            title = field->GetId();
        else if (schema == kGeneralSchema)
            general = field->GetId();
    }
    const long chosen = name >= 0 ? name : title >= 0 ? title : general;
    if (chosen < 0)
        return;
    CZTEditStep step(project, EZTEditAction::FieldLooks);
    XPtr<XChIndexItem> added;
    if (!m_index->AddField(&added, static_cast<int>(chosen), nullptr)) {
        step.Cancel();
        return;
    }
    m_fieldIds.push_back(chosen);
    step.End();
}

CSummaryObject::CSummaryObject(XChSummary *summary)
    : m_summary(summary)
{}

void CSummaryObject::OnFieldsStateChange(CCmnFieldDef * /*field*/) {}

CSummaryObject &CSummaryObject::operator=(const CSummaryObject &other)
{
    m_summary = other.m_summary;
    return *this;
}

} // namespace kvx::nmChangeFldType
