#pragma once
// ISearchDataHolders: where the Search panel finds the store of its state that the document of
// a project keeps (ISearchDataHolder). The program registers it with the application's services;
// without it the panel keeps no state per document.

namespace kvx {

class ISearchDataHolder;
class XProject;

class ISearchDataHolders
{
public:
    /// The store of the open document of `project`; null when no open document shows it.
    virtual ISearchDataHolder *HolderOfProject(XProject *project) = 0;

protected:
    ~ISearchDataHolders() = default;
};

} // namespace kvx
