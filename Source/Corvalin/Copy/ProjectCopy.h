#pragma once

// CProjectCopy: a whole project copied into another (emptied) project, with the content of
// the objects that the project still reaches only. A mark pass marks what the project and its
// roots reach; a marked copy then brings every attribute of the project and every marked
// object with its content; an unmarked object under a copied one comes over empty (its class
// and id only).

#include "Corvalin/Copy/FullCopy.h"

namespace kvx {

class XProject;

class CProjectCopy : public CFullCopy
{
public:
    explicit CProjectCopy(XObj *targetProject);

    /// Marks the source project's reachable objects and copies them into the target.
    void CopyFromProject(XProject *source);
};

} // namespace kvx
