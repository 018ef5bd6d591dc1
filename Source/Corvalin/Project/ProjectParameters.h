#pragma once

// CProjectParameters: the project's parameters, kept by parameter id (their class) and index.
// A negative index given by a caller counts as index 0.

#include "Corvalin/Model/IProjectParameters.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataUnknown;
class CProject;
class XObject;
class XVariant;

class CProjectParameters final : public IProjectParameters
{
public:
    explicit CProjectParameters(CProject &project)
        : m_project(project)
    {}

    using ObjectList = std::vector<XPtr<CDataUnknown>>;

    /// Files a parameter under its class and id (an existing one of that key is replaced).
    void Accept(CDataUnknown *parameter);
    /// Takes the parameter out; false when it was not filed.
    bool Take(CDataUnknown *parameter);
    /// The parameter of that class and id, or null.
    CDataUnknown *Find(int classId, int id) const;
    /// The parameters of one class, in index order.
    ObjectList Children(int classId) const;
    /// Every parameter, by class and then index.
    ObjectList All() const;
    std::size_t Count() const { return m_parameters.size(); }
    /// Empties the parameters, handing them out.
    ObjectList TakeAll();

    /// The value of the parameter (id, index) into `out`; false and empty when it is absent.
    bool GetValue(int parameterId, int index, XVariant &out) const;
    /// The parameter (id, index) into `out` (may be null); false and null when it is absent.
    bool Get(int parameterId, int index, XPtr<XObject> *out) const;

    // IProjectParameters: the reads above; a change is one step through the project's commands.
    bool GetParamValue(int parameterId, int index, XVariant &out) const override
    {
        return GetValue(parameterId, index, out);
    }
    bool GetParam(int parameterId, int index, XPtr<XObject> *out) const override
    {
        return Get(parameterId, index, out);
    }
    bool SetParamValue(int parameterId, int index, const XVariant &value) override;
    void RemoveParam(int parameterId, int index) override;

private:
    static std::int64_t keyOf(int classId, int id);

    CProject &m_project;
    std::map<std::int64_t, XPtr<CDataUnknown>> m_parameters; ///< class << 32 | index
};

} // namespace kvx
