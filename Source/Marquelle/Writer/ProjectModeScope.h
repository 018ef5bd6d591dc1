#pragma once
// ProjectModeScope: switches the document mode of a model object's project for the life of the
// scope (the writers read the titles' texts in the design mode) and puts the previous mode back
// however the scope ends. It holds the project while it lives; an object without a project
// changes nothing.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class CDataUnknown;
class IDocumentState;
}

namespace ZT4 {

class ProjectModeScope
{
public:
    ProjectModeScope(kvx::XObj *object, int mode);
    ~ProjectModeScope();
    ProjectModeScope(const ProjectModeScope &) = delete;
    ProjectModeScope &operator=(const ProjectModeScope &) = delete;

    /// Whether a project was found (and its mode switched).
    bool HasProject() const { return m_document != nullptr; }

private:
    kvx::XPtr<kvx::CDataUnknown> m_project;
    kvx::IDocumentState *m_document = nullptr;
    int m_previous = 0;
};

} // namespace ZT4
