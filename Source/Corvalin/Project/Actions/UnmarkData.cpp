#include "Corvalin/Project/Actions/UnmarkData.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

void CUnmarkData::Apply(CDataUnknown *object)
{
    if (object && object->GetClassId() != ciProject)
        object->SetMark(false);
}

} // namespace kvx
