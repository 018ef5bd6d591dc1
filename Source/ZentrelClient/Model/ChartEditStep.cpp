#include "ZentrelClient/Model/ChartEditStep.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

bool CChartEditStep::Editable(const CZTModel &model)
{
    return const_cast<CZTModel &>(model).GetProject() != nullptr && !model.IsReadOnly();
}

bool CChartEditStep::Owns(const CZTModel &model, XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    XProject *project = const_cast<CZTModel &>(model).GetProject();
    return data && project && !data->IsDeleted() && data->GetProject() == project;
}

bool CChartEditStep::OwnsAll(const CZTModel &model, const CXObjList *objects)
{
    if (!objects || objects->IsEmpty())
        return false;
    for (XObj *object : objects->Objects()) {
        if (!Owns(model, object))
            return false;
    }
    return true;
}

CChartEditStep::CChartEditStep(CZTModel &model, std::uint32_t nameId, void *origin)
    : m_model(model)
    , m_step(&model, nameId ? chartStepName(nameId) : QString(), origin)
{}

CChartEditStep::~CChartEditStep()
{
    if (!m_closed)
        Finish();
}

bool CChartEditStep::RollsBack(int code)
{
    return code == kCancelledCode || IsFailureCode(code);
}

XChProject *CChartEditStep::project() const
{
    return dynamic_cast<XChProject *>(m_model.GetProject());
}

bool CChartEditStep::Ok() const
{
    XChProject *own = project();
    return !m_closed && own && !RollsBack(own->GetResult());
}

bool CChartEditStep::Run(const CZTCommand &command)
{
    if (!Ok())
        return false;
    m_model.ExecuteCommand(command);
    return Ok();
}

bool CChartEditStep::Apply(XProperty &property, XObj *target, void *context, int hint)
{
    CXPropList list;
    list.AddTail(&property);
    return Apply(list, target, context, hint);
}

bool CChartEditStep::Apply(XProperty &property, CXObjList *targets, void *context, int hint)
{
    if (!targets || targets->IsEmpty())
        return Ok();
    CXPropList list;
    list.AddTail(&property);
    return Run(CZTCommand(&list, targets, context, hint));
}

bool CChartEditStep::Apply(CXPropList &properties, XObj *target, void *context, int hint)
{
    return Run(CZTCommand(&properties, target, context, hint));
}

void CChartEditStep::Cancel()
{
    if (m_closed)
        return;
    m_closed = true;
    m_step.Cancel();
}

bool CChartEditStep::Finish(int hint)
{
    if (m_closed)
        return false;
    const bool ok = Ok();
    m_closed = true;
    const int code = m_step.End(hint);
    return ok && !RollsBack(code);
}

bool CChartEditStep::Conclude(int hint)
{
    if (Ok())
        return Finish(hint);
    Cancel();
    return false;
}

} // namespace kvx
