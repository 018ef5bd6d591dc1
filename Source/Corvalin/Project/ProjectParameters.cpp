#include "Corvalin/Project/ProjectParameters.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

std::int64_t CProjectParameters::keyOf(int classId, int id)
{
    return (static_cast<std::int64_t>(classId) << 32) | static_cast<std::uint32_t>(id);
}

void CProjectParameters::Accept(CDataUnknown *parameter)
{
    m_parameters[keyOf(parameter->GetClassId(), parameter->GetId())] =
        XPtr<CDataUnknown>(parameter);
}

bool CProjectParameters::Take(CDataUnknown *parameter)
{
    auto it = m_parameters.find(keyOf(parameter->GetClassId(), parameter->GetId()));
    if (it == m_parameters.end() || it->second.Get() != parameter)
        return false;
    m_parameters.erase(it);
    return true;
}

CDataUnknown *CProjectParameters::Find(int classId, int id) const
{
    auto it = m_parameters.find(keyOf(classId, id));
    return it == m_parameters.end() ? nullptr : it->second.Get();
}

CProjectParameters::ObjectList CProjectParameters::Children(int classId) const
{
    ObjectList children;
    for (const auto &entry : m_parameters) {
        if ((entry.first >> 32) == classId && entry.second)
            children.push_back(entry.second);
    }
    return children;
}

CProjectParameters::ObjectList CProjectParameters::All() const
{
    ObjectList all;
    for (const auto &entry : m_parameters)
        all.push_back(entry.second);
    return all;
}

CProjectParameters::ObjectList CProjectParameters::TakeAll()
{
    ObjectList taken = All();
    m_parameters.clear();
    return taken;
}

bool CProjectParameters::GetValue(int parameterId, int index, XVariant &out) const
{
    CDataUnknown *parameter = Find(parameterId, index < 0 ? 0 : index);
    if (!parameter) {
        out.Clear();
        return false;
    }
    return parameter->GetValueWatched(out);
}

bool CProjectParameters::Get(int parameterId, int index, XPtr<XObject> *out) const
{
    CDataUnknown *parameter = Find(parameterId, index < 0 ? 0 : index);
    if (out) {
        if (parameter)
            *out = XPtr<XObject>(static_cast<XObject *>(parameter));
        else
            out->Release();
    }
    return parameter != nullptr;
}

bool CProjectParameters::SetParamValue(int parameterId, int index, const XVariant &value)
{
    return m_project.SetParamValue(parameterId, index, value);
}

void CProjectParameters::RemoveParam(int parameterId, int index)
{
    m_project.RemoveParam(parameterId, index);
}

} // namespace kvx
