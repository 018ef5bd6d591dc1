#pragma once
// IZTModel: how other parts of the program reach the project of a chart model without
// knowing the model itself.

namespace kvx {

class XProject;

class IZTModel
{
public:
    /// The held project (not counted for the caller); null before one is attached.
    virtual XProject *GetProject() = 0;

protected:
    ~IZTModel() = default;
};

} // namespace kvx
