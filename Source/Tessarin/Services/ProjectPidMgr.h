#pragma once

// CProjectPidMgr: a parameter store over a project's stored parameters: a block is the
// project's byte-block parameter (id, index), and storing one is a step of the project.

#include "Tessarin/Services/IPidMgr.h"

namespace kvx {

class XProject;

class CProjectPidMgr final : public IPidMgr
{
public:
    /// Over the parameters of `project` (not counted; null: a store that holds nothing).
    explicit CProjectPidMgr(XProject *project);

    long GetParamBinary(long id, long size, unsigned char *buffer, long index) const override;
    bool PutParamBinary(long id, long size, const unsigned char *data, long index) override;

private:
    XProject *m_project;
};

} // namespace kvx
