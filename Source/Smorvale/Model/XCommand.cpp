#include "Smorvale/Model/XCommand.h"

#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

#include <QString>

namespace kvx {

XCommand::XCommand(std::int32_t kind, XObj *value, XObj *target)
    : m_kind(kind)
    , m_target(target)
{
    m_value.SetObject(value);
}

XCommand::XCommand(XObj *target, std::int32_t classId, std::int32_t id)
    : m_kind(ckCreate)
    , m_target(target)
{
    m_value.SetInt64((static_cast<std::int64_t>(classId) << 32) | static_cast<std::uint32_t>(id));
}

XCommand::XCommand(XObj *target)
    : m_kind(ckDelete)
    , m_target(target)
{}

XCommand::XCommand(XObj *target, const XVariant &value)
    : m_kind(ckSetValue)
    , m_value(value)
    , m_target(target)
{}

XCommand::XCommand(XObj *target, XProperty *property)
    : XCommand(ckSetProperty, static_cast<XObj *>(property), target)
{}

XCommand::XCommand(XObj *target, XCompare *comparer)
    : XCommand(ckSort, static_cast<XObj *>(comparer), target)
{}

XCommand::XCommand(XIterator *targets, std::int32_t branchStyle)
    : m_kind(ckBranchStyle)
    , m_target(static_cast<XObj *>(targets))
{
    m_value.SetInt(branchStyle);
}

XCommand::XCommand(XObj *target, XObj *reference, std::int32_t mode)
    : m_kind(ckAttach)
    , m_target(target)
{
    m_value.SetTaggedObject(reference, mode);
}

XCommand XCommand::ForText(XObj *target, const QString &text)
{
    XVariant value;
    value.SetText(text);
    return XCommand(target, value);
}

XCommand XCommand::ForInteger(std::int32_t kind, std::int32_t value, XObj *target)
{
    XCommand command;
    command.m_kind = kind;
    command.m_value.SetInt(value);
    command.m_target = target;
    return command;
}

XCommand::XCommand(const XCommand &other)
    : m_kind(other.m_kind)
    , m_value(other.m_value)
    , m_target(other.m_target)
{}

XCommand &XCommand::operator=(const XCommand &other)
{
    if (this != &other) {
        m_kind = other.m_kind;
        m_value = other.m_value;
        m_target = other.m_target;
    }
    return *this;
}

XCommand::~XCommand()
{
    m_value.Clear();
    m_target.Release();
}

} // namespace kvx
