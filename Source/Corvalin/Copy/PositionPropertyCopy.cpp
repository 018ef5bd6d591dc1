#include "Corvalin/Copy/PositionPropertyCopy.h"

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

namespace kvxutils {

namespace {

std::vector<kvx::XPtr<kvx::XObj>> positionCopyListOf(kvx::XPtr<kvx::XIterator> &iterator)
{
    std::vector<kvx::XPtr<kvx::XObj>> found;
    kvx::XPtr<kvx::XObj> element;
    while (iterator && iterator->Next(element)) {
        if (element)
            found.push_back(element);
    }
    return found;
}

void positionCopyFields(kvx::CPosition &destination, kvx::CPosition &source,
                        IXFieldAssigner *assigner, kvx::IXPropSelector *selector)
{
    kvx::XPtr<kvx::XIterator> fields;
    source.GetFields(&fields);
    kvx::CPropCopier copier(selector);
    for (const kvx::XPtr<kvx::XObj> &element : positionCopyListOf(fields)) {
        kvx::XPtr<kvx::XChField> field;
        if (!kvx::QueryFrom(element.Get(), &field) || !field)
            continue;
        long id = field->GetId();
        if (assigner)
            id = assigner->GetAssoc(id);
        kvx::XPtr<kvx::XObj> target;
        if (destination.FindField(static_cast<int>(id), &target) && target)
            copier.propcpy(target.Get(), element.Get(), nullptr);
    }
}

void positionCopyLineFormats(kvx::CPosition &destination, kvx::CPosition &source,
                             kvx::IXPropSelector *selector)
{
    if (selector && !selector->hasPropId(kvx::xpLineStyle))
        return;
    kvx::XPtr<kvx::XIterator> formats;
    source.GetConnectors(&formats);
    for (const kvx::XPtr<kvx::XObj> &element : positionCopyListOf(formats)) {
        kvx::CDataUnknown *format = element->AsDataUnknown();
        kvx::XPtr<kvx::XObj> target;
        if (!format || !destination.FindConnector(format->GetId(), &target) || !target)
            continue;
        kvx::XPropAuto<kvx::CLineStyleProp> line(positionCopyLineMembers);
        if (!format->GetProp(&line, false) || line.GetMembers() == 0)
            continue;
        if (selector && !selector->preAnalyze(&line))
            continue;
        if (kvx::CDataUnknown *own = target->AsDataUnknown())
            own->SetProp(&line);
    }
}

} // namespace

void CopyPositionProperties(kvx::XChPosition *destination, kvx::XChPosition *source,
                            IXFieldAssigner *assigner, kvx::IXPropSelector *selector)
{
    auto *to = kvx::CPosition::Of(destination);
    auto *from = kvx::CPosition::Of(source);
    if (!to || !from)
        return;
    kvx::CPropCopier(selector, assigner).propcpy(static_cast<kvx::XChBox *>(to),
                                                 static_cast<kvx::XChBox *>(from), nullptr);
    positionCopyFields(*to, *from, assigner, selector);
    positionCopyLineFormats(*to, *from, selector);
}

} // namespace kvxutils
