#include "Panovex/Panels/PanelObjects.h"

#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

QString PanelObjectName(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named)
        return {};
    XVariant name;
    named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

bool PanelObjectIsGone(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return !element || element->IsDeleted();
}

} // namespace kvx
