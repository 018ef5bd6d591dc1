#include "Corvalin/Persons/Office.h"

#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

COffice::COffice(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_officeId(id)
    , m_officeHolder(holder)
{}

COffice::~COffice() = default;

XPtr<COffice> COffice::Make(CDataUnknown *holder, int id)
{
    XPtr<COffice> office;
    office.Assign(new COffice(holder, id));
    return office;
}

void COffice::Init(CDataUnknown *holder, int id)
{
    m_officeHolder = holder;
    m_officeId = id;
    m_personId = -1;
}

int COffice::GetClassId()
{
    return ciOffice;
}

// The one record of an office: the person's id, written while a person is linked. It is
// taken as it comes, with no change recorded or reported.
struct COfficeFields
{
    static bool linked(const COffice &office) { return office.m_personId >= 0; }
    static void writePerson(const COffice &office, int tag, XAction &action)
    {
        if (linked(office))
            action.OnField(tag, &office.m_personId, 0);
    }
    static bool readPerson(COffice &office, int, const void *data, int)
    {
        if (data)
            std::memcpy(&office.m_personId, data, sizeof office.m_personId);
        return false;
    }
    static constexpr fieldtable::FieldRow<COffice> rows[] = {
        {COffice::personTag, 0, nullptr, &writePerson, &readPerson,
         fieldtable::EFieldValue::ObjectId, 0, "person"},
    };
};

int COffice::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    fieldtable::ExchangeFieldRecord<COffice>(COfficeFields::rows, *this, tag, data, count,
                                             changed);
    return 0;
}

ERecordFault COffice::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<COffice>(COfficeFields::rows, tag, data, count);
}

void COffice::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<COffice>(COfficeFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
