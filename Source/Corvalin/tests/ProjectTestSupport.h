#pragma once
// Helpers the engine's project tests share: an attached project and what it holds.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class CDataUnknown;
class CProject;
class XIFHolder;
} // namespace kvx

namespace kvx::test {

/// A new project, attached (the attach is checked); `holder` is the application that holds
/// it, null for none.
XPtr<CProject> AttachedProject(XIFHolder *holder = nullptr);

/// How many steps the project's undo list holds.
long UndoSteps(CProject &project);

/// Whether `holder` (the project or another object) holds a child of that class and id.
bool Holds(CDataUnknown &holder, int classId, int id);

} // namespace kvx::test
