#include "ZentrelClient/Model/ZTCommand.h"

#include "Panovex/ChartView/XObjList.h"
#include "ZentrelClient/Model/XPropList.h"

namespace kvx {

namespace {

XObj *ZTCommandListObject(XIterator *list)
{
    return list ? static_cast<XObj *>(list) : nullptr;
}

} // namespace

CZTCommand::CZTCommand(CXPropList *properties, CXObjList *targets, void *context, int endHint)
    : XCommand(ckSetProperty, ZTCommandListObject(properties), ZTCommandListObject(targets))
    , m_pContext(context)
    , m_nEndHint(endHint)
{
    EmptyNullValue();
}

CZTCommand::CZTCommand(CXPropList *properties, XObj *target, void *context, int endHint)
    : XCommand(ckSetProperty, ZTCommandListObject(properties), target)
    , m_pContext(context)
    , m_nEndHint(endHint)
{
    EmptyNullValue();
}

CZTCommand::CZTCommand(XObj *value, CXObjList *targets, void *context, int endHint)
    : XCommand(ckSetProperty, value, ZTCommandListObject(targets))
    , m_pContext(context)
    , m_nEndHint(endHint)
{
    EmptyNullValue();
}

CZTCommand::CZTCommand(XObj *value, XObj *target, void *context, int endHint)
    : XCommand(ckSetProperty, value, target)
    , m_pContext(context)
    , m_nEndHint(endHint)
{
    EmptyNullValue();
}

CZTCommand::CZTCommand(XIterator *targets, void *context, int endHint)
    : XCommand(ckNone, nullptr, ZTCommandListObject(targets))
    , m_pContext(context)
    , m_nEndHint(endHint)
{
    m_value.Clear();
}

CZTCommand::CZTCommand(const XVariant *value, XObj *target, void *context, int endHint)
    : XCommand(target, value ? *value : XVariant())
    , m_pContext(context)
    , m_nEndHint(endHint)
{}

CZTCommand::CZTCommand(const XCommand *command, void *context, int endHint)
    : XCommand(command ? *command : XCommand())
    , m_pContext(context)
    , m_nEndHint(endHint)
{}

CZTCommand::~CZTCommand() = default;

void CZTCommand::EmptyNullValue()
{
    if (m_value.GetKind() == xvObject && !m_value.GetObject())
        m_value.Clear();
}

XVariant CZTCommand::IntegerValue(int value)
{
    XVariant variant;
    variant.SetInt(value);
    return variant;
}

} // namespace kvx
