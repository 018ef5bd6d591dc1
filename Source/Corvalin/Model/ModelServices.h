#pragma once

// What model objects ask of the project around them: its factory with the recording fronts,
// and whether the history is being replayed (an undo or redo brings objects back by itself
// then, so they must not be made or deleted again).

namespace kvx {

class CDataFactory;
class CDataUnknown;

namespace model_services {

/// The recording factory of `object`'s project; null for an object without one.
CDataFactory *FactoryOf(CDataUnknown *object);
/// True while `object`'s project applies an undo or a redo.
bool IsReplayingHistory(CDataUnknown *object);
/// The next number of the project's serial counter; 0 for an object without a project.
int NextSerialNumber(CDataUnknown *object);
/// Notes a change of `object` with `mask` at its factory; nothing without a factory.
void NoteChange(CDataUnknown *object, int mask);

} // namespace model_services
} // namespace kvx
