#pragma once
// SAWrap::Utils: what the staging tree's entries share when they read and write the model:
// the project and id of a model object, a person's field values, and a command run inside the
// step the caller holds open on the project (a step "Staging Area" of its own without one).

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class XChPerson;
class XChScenario;
class XCommand;
class XObj;
class XProject;
class XVariant;

namespace SAWrap::Utils {

/// Runs `command` on `project` inside the open step; the engine's result code (-1 without a
/// project).
int Execute(XProject *project, const XCommand &command);
/// The project `object` belongs to; null for none.
XProject *ProjectOf(XObj *object);
/// The model id of `object`; -1 for none.
int IdOf(XObj *object);
/// Whether `object` is a live object of its model (not deleted).
bool IsLive(XObj *object);
/// A value of `person` into `out` (a copy of what it keeps); false for none.
bool PersonValue(XChPerson *person, int fieldDefId, XVariant &out);
/// Sets a value of `person` with one set-value command on its value object.
bool SetPersonValue(XProject *project, XChPerson *person, int fieldDefId, const XVariant &value);
/// A new person of `scenario` into `out`; false when none was made.
bool NewPerson(XChScenario *scenario, XPtr<XChPerson> *out);
/// The person as a value of a set-value command.
XVariant PersonAsValue(XChPerson *person);

} // namespace SAWrap::Utils
} // namespace kvx
