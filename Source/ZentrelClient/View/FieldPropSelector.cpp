#include "ZentrelClient/View/FieldPropSelector.h"

namespace kvx {

int CFieldPropSelector::getPropIds(const EXProperty *&ids)
{
    ids = nullptr;
    return 0;
}

bool CFieldPropSelector::hasPropId(EXProperty id)
{
    return id == xpBoxStyle || id == xpBoxShadow;
}

} // namespace kvx
