#pragma once
// IMapedFieldsEdit: how the Reports panel has the host identify the chart's fields (which of
// its fields hold the name, the title and the other meanings reports read): the host's field
// mapping dialog for the active view's document, one undo step. The panel finds it among the
// application's services; without one, Identify Fields stays off.

namespace kvx {

class XProject;

class IMapedFieldsEdit
{
public:
    /// Opens the field mapping of the active view's document (`project` is the panel's);
    /// true when the user stored a mapping.
    virtual bool MapFields(XProject *project) = 0;

protected:
    ~IMapedFieldsEdit() = default;
};

} // namespace kvx
