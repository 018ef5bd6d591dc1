#include "Corvalin/TrackInfo/HumInfo.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace nmTrack {

namespace model = kvx::track_info_model;

CHumInfo::CHumInfo(kvx::XChPosition *box)
    : m_box(box)
{}

CHumInfo::CHumInfo(kvx::XChPerson *person)
    : m_person(person)
{}

CHumInfo::CHumInfo(kvx::XChPosition *box, kvx::XChPerson *person)
    : m_person(person)
    , m_box(box)
{
    if (m_box && !m_person)
        m_person = XPtr<kvx::XChPerson>(model::PersonOfBox(m_box.Get()));
}

kvx::XChPosition *CHumInfo::GetBox(kvx::XObj *context)
{
    if (m_box)
        return m_box.Get();
    return m_person ? model::BoxOfPerson(m_person.Get(), context) : nullptr;
}

int CHumInfo::GetPersonId()
{
    return m_person ? model::IdOf(m_person.Get()) : -1;
}

bool CHumInfo::IsFor(kvx::XChPosition *box, kvx::XChPerson *person)
{
    return box == m_box.Get() && person == m_person.Get() &&
           !model::IsDeletedObject(m_box.Get()) && !model::IsDeletedObject(m_person.Get());
}

bool CHumInfo::FindFieldValue(int fieldId, XPtr<kvx::XChFieldVal> *out)
{
    if (m_person && model::PersonFieldValue(m_person.Get(), fieldId, out))
        return true;
    return m_box && model::BoxFieldValue(m_box.Get(), fieldId, out);
}

bool CHumInfo::GetFieldText(int fieldId, QString &out)
{
    XPtr<kvx::XChFieldVal> value;
    if (!FindFieldValue(fieldId, &value))
        return false;
    return model::DisplayTextOf(value.Get(), out);
}

bool CHumInfo::GetFieldVariant(int fieldId, kvx::XVariant &out)
{
    XPtr<kvx::XChFieldVal> value;
    if (!FindFieldValue(fieldId, &value) || !value->AsDataUnknown())
        return false;
    value->AsDataUnknown()->GetValue(out);
    return true;
}

bool CHumInfo::GetCommentText(QString &out)
{
    if (m_box)
        return model::CommentOfBox(m_box.Get(), out);
    kvx::CDataUnknown *data = m_person ? m_person->AsDataUnknown() : nullptr;
    kvx::CPerson *person = data ? data->AsPerson() : nullptr;
    if (!person || person->Records().empty() || !person->Records().front())
        return false;
    kvx::CRecord *record = person->OwnRecordAt(0);
    kvx::XChPosition *box = nullptr;
    if (record) {
        for (const kvx::CRecord::ShownBox &shown : record->Positions()) {
            box = shown.box;
            break;
        }
    }
    return box && model::CommentOfBox(box, out);
}

void CHumInfo::GetPersonName(QString &out)
{
    kvx::CDataUnknown *person = m_person ? m_person->AsDataUnknown() : nullptr;
    if (!person) {
        out = QStringLiteral("--invalid name--");
        return;
    }
    kvx::XVariant name;
    person->GetDisplayName(name);
    out = name.GetText();
}

} // namespace nmTrack
