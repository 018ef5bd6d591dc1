#include "ZentrelClient/App/XPropPreview.h"

#include "Smorvale/Model/XProject.h"

namespace kvx {

CXPropPreview::CXPropPreview(XProject *project)
    : m_project(project)
{}

CXPropPreview::~CXPropPreview() = default;

} // namespace kvx
