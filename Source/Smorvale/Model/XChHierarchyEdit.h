#pragma once

// XChHierarchyEdit: the edits of a hierarchy that reattach positions. A hierarchy applies each
// of them to every chart that shows the positions.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChPosition;

class XChHierarchyEdit : public virtual XObj
{
public:
    /// Attaches `position` with its branch to `reference` in `mode` (1 and 2 and the other
    /// modes as the hierarchy defines them).
    virtual void AttachPosition(XChPosition *position, XChPosition *reference, int mode) = 0;
    /// Attaches the group that `group` heads to `reference` in `mode`.
    virtual void AttachGroup(XChPosition *group, XChPosition *reference, int mode) = 0;
};

} // namespace kvx
