// Reading a change description: objects and values by key, value texts, and the readable
// descriptions of its roles (cached per role while they still fit).

#include "Corvalin/TrackInfo/TrackInfo.h"

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/TrackInfo/DelHumInfo.h"
#include "Corvalin/TrackInfo/HumInfo.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"

#include <QString>

#include <new>

namespace nmTrack {

namespace model = kvx::track_info_model;

kvx::CPosition *CTrackInfo::BoxOf(int key) const
{
    if (key == ioManager) {
        kvx::CPosition *box = BoxOf(ioBox);
        kvx::CPosition *parent = box ? box->ParentBox() : nullptr;
        return parent ? model::EffectiveManager(parent) : nullptr;
    }
    for (const auto &[held, box] : m_boxes) {
        if (held == key)
            return box.Get();
    }
    return nullptr;
}

kvx::CPerson *CTrackInfo::Person() const
{
    return m_persons.empty() ? nullptr : m_persons.front().Get();
}

kvx::CFieldVal *CTrackInfo::FieldValue() const
{
    return m_fieldValues.empty() ? nullptr : m_fieldValues.front().Get();
}

bool CTrackInfo::GetValue(int key, kvx::XVariant &out) const
{
    if (key == ivOldEnteredText || key == ivOldValue) {
        for (const auto &[held, value] : m_values) {
            if (held == key) {
                out = value;
                return true;
            }
        }
        return false;
    }
    kvx::CFieldVal *field = FieldValue();
    if (!field)
        return false;
    if (key == ivEnteredText) {
        kvx::CFieldValStyle style(kvx::CFieldValStyle::mLink);
        field->GetStyle(style);
        out = style.m_link;
        return true;
    }
    if (key == ivValue) {
        field->GetValue(out);
        return true;
    }
    return false;
}

bool CTrackInfo::GetFieldValue(XPtr<kvx::XChFieldVal> *out)
{
    kvx::CFieldVal *field = FieldValue();
    if (!out || !field)
        return false;
    *out = XPtr<kvx::XChFieldVal>(field);
    return true;
}

bool CTrackInfo::HasOldEnteredText()
{
    kvx::XVariant scratch;
    return GetValue(ivOldEnteredText, scratch);
}

namespace track_info_impl {
bool textOf(const CTrackInfo &info, int key, QString &out)
{
    kvx::XVariant value;
    if (!info.GetValue(key, value))
        return false;
    if (value.GetKind() != kvx::xvText) {
        out.clear();
        return false;
    }
    out = value.GetText();
    return true;
}
} // namespace track_info_impl

bool CTrackInfo::GetOldEnteredText(QString &out)
{
    return track_info_impl::textOf(*this, ivOldEnteredText, out);
}

bool CTrackInfo::GetEnteredText(QString &out)
{
    return track_info_impl::textOf(*this, ivEnteredText, out);
}

bool CTrackInfo::GetOldValue(kvx::XVariant &out)
{
    return GetValue(ivOldValue, out);
}

bool CTrackInfo::GetNewValue(kvx::XVariant &out)
{
    return GetValue(ivValue, out);
}

bool CTrackInfo::valueText(int key, QString &out)
{
    kvx::XVariant value;
    if (!GetValue(key, value))
        return false;
    kvx::CFieldVal *field = FieldValue();
    return field && model::ShownText(field, value, out);
}

bool CTrackInfo::GetOldValueText(QString &out)
{
    return valueText(ivOldValue, out);
}

bool CTrackInfo::GetNewValueText(QString &out)
{
    return valueText(ivValue, out);
}

bool CTrackInfo::GetRoleObjects(int role, XPtr<kvx::CPerson> *person, XPtr<kvx::CPosition> *box)
{
    kvx::CPosition *foundBox = nullptr;
    kvx::CPerson *foundPerson = nullptr;
    switch (role) {
    case irSubject:
        foundBox = BoxOf(ioBox);
        if (!foundBox)
            foundPerson = Person();
        break;
    case irOldManager:
        foundBox = BoxOf(ioOldManager);
        break;
    case irAssignedBox:
        foundBox = BoxOf(ioAssignedBox);
        break;
    case irVacatedBox:
        foundBox = BoxOf(ioVacatedBox);
        break;
    default:
        break;
    }
    if (person)
        *person = XPtr<kvx::CPerson>(foundPerson);
    if (box)
        *box = XPtr<kvx::CPosition>(foundBox);
    return foundBox || foundPerson;
}

bool CTrackInfo::makeDescription(XPtr<IHumanInfo> *out, kvx::CPerson *person, kvx::CPosition *box,
                                 bool link)
{
    if (!out)
        return false;
    kvx::CDataUnknown *object = box ? static_cast<kvx::CDataUnknown *>(box) : person;
    XPtr<IHumanInfo> made;
    if (object && object->IsDeleted()) {
        made.Assign(new (std::nothrow) kvx::CTracking::CDelHumInfo(object, link));
    } else if (link) {
        if (!person && box)
            person = model::PersonOfBox(box);
        if (box || person)
            made.Assign(new (std::nothrow) CHumInfo(box, person));
    } else if (box) {
        made.Assign(new (std::nothrow) CHumInfo(box));
    } else if (person) {
        made.Assign(new (std::nothrow) CHumInfo(person));
    }
    if (!made)
        return false;
    *out = std::move(made);
    return true;
}

bool CTrackInfo::isDescriptionCurrent(IHumanInfo *cached, kvx::CPerson *person, kvx::CPosition *box,
                                      bool link)
{
    if (!cached)
        return false;
    if (link && !person && box)
        person = model::PersonOfBox(box);
    return cached->IsFor(box, person);
}

bool CTrackInfo::MakeDescription(XPtr<IHumanInfo> *out, int, kvx::CPerson *person,
                                 kvx::CPosition *box)
{
    return makeDescription(out, person, box, true);
}

bool CTrackInfo::IsDescriptionCurrent(IHumanInfo *cached, int, kvx::CPerson *person,
                                      kvx::CPosition *box)
{
    return isDescriptionCurrent(cached, person, box, true);
}

bool CTrackInfo::describe(int role, XPtr<IHumanInfo> *out)
{
    XPtr<kvx::CPerson> person;
    XPtr<kvx::CPosition> box;
    if (!GetRoleObjects(role, &person, &box))
        return false;
    XPtr<IHumanInfo> &cached = m_descriptions[role];
    if (!cached || !IsDescriptionCurrent(cached.Get(), role, person.Get(), box.Get())) {
        XPtr<IHumanInfo> made;
        if (!MakeDescription(&made, role, person.Get(), box.Get())) {
            m_descriptions.erase(role);
            return false;
        }
        cached = std::move(made);
    }
    if (out)
        *out = cached;
    return true;
}

bool CTrackInfo::GetManagerInfo(XPtr<IHumanInfo> *out)
{
    kvx::CPosition *manager = BoxOf(ioManager);
    if (!out || !manager)
        return false;
    XPtr<IHumanInfo> made;
    made.Assign(new (std::nothrow) CHumInfo(manager, model::PersonOfBox(manager)));
    if (!made)
        return false;
    *out = std::move(made);
    return true;
}

bool CTrackInfo::GetOldManagerInfo(XPtr<IHumanInfo> *out)
{
    return out && describe(irOldManager, out);
}

bool CTrackInfo::GetSubjectInfo(XPtr<IHumanInfo> *out)
{
    return out && describe(irSubject, out);
}

int CTrackInfo::GetAssignmentBoxInfo(XPtr<IHumanInfo> *out)
{
    if (!out)
        return 0;
    XPtr<IHumanInfo> assigned;
    const bool toBox = describe(irAssignedBox, &assigned);
    if (!toBox) {
        if (describe(irVacatedBox, out))
            return 1;
        return 0;
    }
    *out = std::move(assigned);
    return 2;
}

} // namespace nmTrack
