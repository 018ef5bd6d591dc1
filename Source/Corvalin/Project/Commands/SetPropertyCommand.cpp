#include "Corvalin/Project/Commands/SetPropertyCommand.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx {

void CSetPropertyCommand::Run(CCommandContext &context) const
{
    context.OpenStep();
    std::vector<XPtr<XProperty>> properties;
    const XVariant &value = context.Value();
    XObj *carrier = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    if (value.GetKind() != xvObject) {
        context.Fail(prWrongArgument);
    } else if (!carrier) {
        context.Fail(prValueMissing);
    } else if (XProperty *property = carrier->AsProperty()) {
        properties.emplace_back(property);
    } else if (carrier->AsIterator()) {
        for (XPtr<XObj> &element : CCommandContext::TargetsOf(carrier)) {
            if (XProperty *property = element->AsProperty())
                properties.emplace_back(property);
        }
    } else {
        context.Fail(prWrongArgument);
    }
    if (!properties.empty()) {
        for (const XPtr<XObj> &target : context.Targets()) {
            CDataUnknown *object = context.Own(target.Get());
            if (!object)
                continue;
            for (const XPtr<XProperty> &property : properties) {
                if (context.Failed())
                    break;
                object->ReadNotified(property.Get());
            }
            if (context.Failed())
                break;
        }
    }
    context.CloseStep();
}

} // namespace kvx
