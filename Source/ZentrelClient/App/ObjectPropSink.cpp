#include "ZentrelClient/App/ObjectPropSink.h"

#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CObjectPropSink::CObjectPropSink(CZTModel *model, XObj *object)
    : m_model(model)
    , m_object(object)
{}

bool CObjectPropSink::ApplyPropList(CStdPropList *list)
{
    CXPropList own;
    XPtr<XObj> next;
    for (list->xiRestart(); list->Next(next);)
        if (XProperty *property = next ? next->AsProperty() : nullptr;
            property && property->GetMembers())
            own.AddTail(property);
    list->xiRestart();
    const bool done =
        !own.IsEmpty() && m_model && m_model->ApplyListToObject(m_object, &own, 0, nullptr);
    m_applied = m_applied || done;
    return done;
}

} // namespace kvx
