#pragma once

// ProjectObject: the project object itself behind one of its model interfaces, for the entry
// points and builders that are handed a project as XProject or XObj and need the engine's
// class. It finds nothing for any other object (the project an object belongs to is
// ProjectOf(object), Model/ProjectServices.h).

namespace kvx {

class CProject;
class XObj;

/// `object` as the engine's project; null for a null object and for any object that is not one.
CProject *ProjectObject(XObj *object);

} // namespace kvx
