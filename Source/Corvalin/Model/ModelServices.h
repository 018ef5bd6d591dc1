#pragma once

// What model objects ask of the project around them: its factory with the recording fronts,
// and whether the history is being replayed (an undo or redo brings objects back by itself
// then, so they must not be made or deleted again). Declared here for every folder; the factory
// (Factory/) answers them.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <functional>

namespace kvx {

class CDataFactory;
class CDataUnknown;
class XChProject;
class XObj;

namespace model_services {

/// The project `object` belongs to as its chart model interface: the one its project's
/// services name (no run-time cast), else what its factory answers when the factory serves no
/// project services; null for an object of no project (or of a project of another kind).
XChProject *ChartProjectOf(CDataUnknown *object);
/// The same for any model object: a persistent object as above, another one (a model element
/// outside the engine's objects) by the project it answers.
XChProject *ChartProjectOf(XObj *object);

/// The recording factory of `object`'s project; null for an object without one.
CDataFactory *FactoryOf(CDataUnknown *object);
/// True while `object`'s project applies an undo or a redo, or replays tracked changes.
bool IsReplayingHistory(CDataUnknown *object);
/// The next number of the project's serial counter; 0 for an object without a project.
int NextSerialNumber(CDataUnknown *object);
/// Notes a change of `object` with `mask` at its factory; nothing without a factory.
void NoteChange(CDataUnknown *object, int mask);
/// True when `object` has a recording factory and its recording is on.
bool IsRecording(CDataUnknown *object);
/// Records one attribute change of `object` (old and new sides, either may be empty) for undo;
/// nothing without a recording factory or while recording is off.
void RecordChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                  int oldCount, int newCount);
/// The action of a callback record, as the factory calls it: code 1024 when recorded, then 2
/// redo, 1 undo, 0 when the record is freed.
using UndoCallbackFn = std::intptr_t (*)(int code, CDataUnknown *object, std::int32_t context,
                                         std::intptr_t data);
/// Records a callback for undo and redo; nothing while recording is off.
void RecordCallback(CDataUnknown *object, std::int32_t context, UndoCallbackFn fn,
                    std::intptr_t data);
/// Notes for undo that `object` was attached to (or is detaching from) its holder; nothing
/// without a recording factory.
void NoteAttached(CDataUnknown *object);
void NoteDetaching(CDataUnknown *object);
/// Makes `field` of `owner` refer to `now` as one undoable reference change of record `tag`;
/// false, nothing recorded, when it referred to `now` already.
bool ReplaceReference(CDataUnknown *owner, int tag, XPtr<CDataUnknown> &field, CDataUnknown *now);
/// A new child of `holder` of that class under the class's next free id, made as one undo
/// step (or as part of the step already open); null when nothing was made.
XPtr<CDataUnknown> CreateChildInStep(CDataUnknown *holder, int classId);
/// The same under the id `id` the caller chose.
XPtr<CDataUnknown> CreateChildInStep(CDataUnknown *holder, int classId, int id);
/// Deletes the child `first` answers, each deletion one undo item, until it answers null. A
/// child that does not leave ends the loop rather than holding it.
void DeleteEachChild(CDataUnknown *holder, const std::function<CDataUnknown *()> &first);

} // namespace model_services
} // namespace kvx
