#pragma once
// CFieldPropSelector: what the general format sheet may change of selected fields: the box
// look (kind 0) and the shadow (kind 1) of the field's frame, every property offered accepted
// as it is.

#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

class CFieldPropSelector final : public IXPropSelector, public CObj
{
public:
    int getPropIds(const EXProperty *&ids) override;
    bool preAnalyze(XProperty *) override { return true; }
    bool hasPropId(EXProperty id) override;
};

} // namespace kvx
