#pragma once

// CProjectFieldDefHolder: resolves the field definitions and chart constants of a stored
// expression against the project an object belongs to while the expression is read.

#include "Smorvale/Expression/ExprResolvers.h"

namespace kvx {

class CDataUnknown;

class CProjectFieldDefHolder final : public expression::IFieldDefHolder
{
public:
    /// Resolves through the project of `object`; nothing resolves for an object outside one.
    explicit CProjectFieldDefHolder(CDataUnknown *object);

    bool LookupFieldDef(long id, XObj **out) override;
    bool LookupConstant(long id, XObj **out) override;

private:
    bool lookup(int classId, long id, XObj **out);

    CDataUnknown *m_project; ///< not counted: the caller's object keeps its project alive
};

} // namespace kvx
