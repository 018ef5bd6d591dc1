#include "Corvalin/Persons/Office.h"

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

int COffice::ExchAttr(int tag, const void *data, int /*count*/)
{
    if (tag == personTag && data)
        std::memcpy(&m_personId, data, sizeof m_personId);
    return 0;
}

void COffice::WriteOwnFields(XAction &action)
{
    if (m_personId >= 0)
        action.OnField(personTag, &m_personId, 0);
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
