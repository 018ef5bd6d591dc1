// The person of a position: the one its record shows.

#include "Sharvel/View/PersonToDeleteList.h"

#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

void CPersonToDeleteList::AddPosition(XChPosition *position)
{
    auto *box = dynamic_cast<XChRecordBox *>(position);
    XPtr<XChRecord> record;
    if (!box || !box->GetRecord(&record) || !record)
        return;
    XPtr<XChPerson> person;
    if (record->GetPerson(&person) && person)
        m_persons.AddTail(person.Get());
}

} // namespace kvx
