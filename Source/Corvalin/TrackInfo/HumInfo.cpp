#include "Corvalin/TrackInfo/HumInfo.h"

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace nmTrack {

namespace model = kvx::track_info_model;

CHumInfo::CHumInfo(kvx::CPosition *box)
    : m_box(box)
{}

CHumInfo::CHumInfo(kvx::CPerson *person)
    : m_person(person)
{}

CHumInfo::CHumInfo(kvx::CPosition *box, kvx::CPerson *person)
    : m_person(person)
    , m_box(box)
{
    if (m_box && !m_person)
        m_person = XPtr<kvx::CPerson>(model::PersonOfBox(m_box.Get()));
}

CHumInfo::~CHumInfo() = default;

kvx::XChPosition *CHumInfo::GetBox(kvx::XObj *context)
{
    if (m_box)
        return m_box.Get();
    return m_person ? model::BoxOfPerson(m_person.Get(), context) : nullptr;
}

int CHumInfo::GetPersonId()
{
    return m_person ? m_person->GetId() : -1;
}

bool CHumInfo::IsFor(kvx::XChPosition *box, kvx::XChPerson *person)
{
    const kvx::XChPosition *ownBox = m_box.Get();
    const kvx::XChPerson *ownPerson = m_person.Get();
    return box == ownBox && person == ownPerson && !(m_box && m_box->IsDeleted()) &&
           !(m_person && m_person->IsDeleted());
}

bool CHumInfo::findValue(int fieldId, XPtr<kvx::CFieldVal> *out)
{
    if (m_person && model::PersonFieldValue(m_person.Get(), fieldId, out))
        return true;
    return m_box && model::BoxFieldValue(m_box.Get(), fieldId, out);
}

bool CHumInfo::FindFieldValue(int fieldId, XPtr<kvx::XChFieldVal> *out)
{
    XPtr<kvx::CFieldVal> value;
    if (!findValue(fieldId, &value))
        return false;
    if (out)
        *out = XPtr<kvx::XChFieldVal>(value.Get());
    return true;
}

bool CHumInfo::GetFieldText(int fieldId, QString &out)
{
    XPtr<kvx::CFieldVal> value;
    if (!findValue(fieldId, &value))
        return false;
    return model::DisplayTextOf(value.Get(), out);
}

bool CHumInfo::GetFieldVariant(int fieldId, kvx::XVariant &out)
{
    XPtr<kvx::CFieldVal> value;
    if (!findValue(fieldId, &value) || !value)
        return false;
    value->GetValue(out);
    return true;
}

bool CHumInfo::GetCommentText(QString &out)
{
    if (m_box)
        return model::CommentOfBox(m_box.Get(), out);
    if (!m_person || m_person->Records().empty() || !m_person->Records().front())
        return false;
    kvx::CRecord *record = m_person->OwnRecordAt(0);
    if (!record || record->Positions().empty())
        return false;
    kvx::CPosition *box = record->Positions().front().own;
    return box && model::CommentOfBox(box, out);
}

void CHumInfo::GetPersonName(QString &out)
{
    if (!m_person) {
        out = QStringLiteral("--invalid name--");
        return;
    }
    kvx::XVariant name;
    m_person->GetDisplayName(name);
    out = name.GetText();
}

} // namespace nmTrack
