#pragma once
// nmMCV::CModel: what a chart window edits, as its viewport and controllers see it: the
// document's chart model derives from it. The viewport hands it to every controller it makes;
// neither owns it.

namespace kvx::nmMCV {

class CModel
{
public:
    virtual ~CModel() = default;
    /// Nothing here; a model that wants to hear of a new controller overrides it.
    virtual void OnControllerChanged() {}
};

} // namespace kvx::nmMCV
