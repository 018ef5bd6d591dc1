#pragma once
// IZTModelView: a chart view that shows a chart of a chart model and names that model. An
// editable chart whose last such view lets it go asks the view for its model and has the
// model delete it.

namespace kvx {

class CZTModel;

class IZTModelView
{
public:
    /// The chart model of the view's document; null when it has none.
    virtual CZTModel *GetModel() = 0;

protected:
    ~IZTModelView() = default;
};

} // namespace kvx
