#pragma once

// The readers of a tracked doing's information about the objects its step touched (the
// doing's field 81): one applies it to the project, one brings deleted objects back from it
// through a handler of the load replay. They live with the deleted-object information and
// register here, as does the writer of that information; without them a doing's information
// is kept and written, never read, and none is made.

#include <QByteArray>

#include <vector>

namespace kvx {

class CDataUnknown;

/// Receives the objects a resurrection brings back.
class ITrackResurrectHandler
{
public:
    virtual void OnResurrected(CDataUnknown *object) = 0;
    /// Before the object `id` of class `classId` is made again under `holder`.
    virtual void BeginObject(int /*id*/, int /*classId*/, CDataUnknown * /*holder*/) {}
    /// After it was made (or its making failed: then `holder` does not hold it).
    virtual void EndObject(int /*id*/, int /*classId*/, CDataUnknown * /*holder*/) {}

protected:
    ~ITrackResurrectHandler() = default;
};

namespace track_information {

using ApplyFn = bool (*)(const QByteArray &information, CDataUnknown *project);
using ResurrectFn = bool (*)(const QByteArray &information, CDataUnknown *project,
                             ITrackResurrectHandler &handler);

void RegisterReaders(ApplyFn apply, ResurrectFn resurrect);
ApplyFn Applier();
ResurrectFn Resurrector();

/// Writes the information about `objects` (each with everything below it) into one buffer;
/// empty when nothing could be written.
using CollectFn = QByteArray (*)(const std::vector<CDataUnknown *> &objects);
void RegisterCollector(CollectFn collect);
CollectFn Collector();

} // namespace track_information
} // namespace kvx
