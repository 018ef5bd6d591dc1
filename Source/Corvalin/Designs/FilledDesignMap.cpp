#include "Corvalin/Designs/FilledDesignMap.h"

#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Model/UseGuard.h"

namespace kvx {

CFilledDesignMap::CFilledDesignMap(CDataUnknown *holder, int id)
    : CDesignMap(holder, id)
{}

bool CFilledDesignMap::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDesignMap::Attach();
    pin.UnpinNoted();
    if (!attached)
        return false;
    if (design_fill::MayFill(*this))
        fill();
    return true;
}

} // namespace kvx
