#include "Panovex/Persons/XFieldVal.h"

#include "Smorvale/Model/XChFieldDef.h"

namespace kvx {

CXFieldVal::CXFieldVal(XChFieldDef *definition)
    : m_definition(definition)
{}

CXFieldVal::~CXFieldVal() = default;

CXFieldVal::CXFieldVal(const CXFieldVal &other) = default;

CXFieldVal &CXFieldVal::operator=(const CXFieldVal &other) = default;

void CXFieldVal::changeValue(const XVariant &value)
{
    m_value = value;
    m_dirty |= dirtyValue;
}

void CXFieldVal::changeLink(const QString &link)
{
    m_link = link;
    m_dirty |= dirtyLink;
}

CXFieldValVector::CXFieldValVector() = default;

CXFieldValVector::~CXFieldValVector()
{
    // The last value goes first.
    while (!m_values.empty())
        m_values.pop_back();
}

CXFieldVal *CXFieldValVector::Add(XChFieldDef *definition)
{
    m_values.push_back(std::make_unique<CXFieldVal>(definition));
    return m_values.back().get();
}

} // namespace kvx
