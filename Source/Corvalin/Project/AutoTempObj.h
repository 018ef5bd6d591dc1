#pragma once

// CAutoTempObj: the scope of a temporary model object. Made from any object of a project, it
// switches the project into temporary work (nothing is recorded) and opens a step; the object
// that the caller (or an operation handed the guard) stores in it is deleted when the scope
// ends, the step is closed and the former temporary-work setting comes back. Made from an
// object without a project, it does nothing.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class XChProject;

class CAutoTempObj
{
public:
    explicit CAutoTempObj(XObj *object);
    ~CAutoTempObj();

    CAutoTempObj(const CAutoTempObj &) = delete;
    CAutoTempObj &operator=(const CAutoTempObj &) = delete;

    /// Takes over `object` (of the guard's project) as the object deleted when the scope ends;
    /// an object stored before is deleted at once. False, nothing kept, without a project or
    /// for an object of another project.
    bool SetTempObject(CDataUnknown *object);
    CDataUnknown *GetTempObject() const { return m_temporary.Get(); }
    /// The project the guard works on; null when the object had none.
    XChProject *GetProject() const { return m_project.Get(); }

private:
    void deleteTemporary();

    XPtr<XChProject> m_project;
    bool m_savedFlag = false;
    XPtr<CDataUnknown> m_temporary;
};

} // namespace kvx
