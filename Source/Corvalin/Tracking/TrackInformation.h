#pragma once

// The readers of a tracked doing's information about the objects its step touched (the
// doing's field 81): one applies it to the project, one brings deleted objects back from it
// through a handler of the load replay. They live with the deleted-object information and
// register here; without them a doing's information is kept and written, never read.

#include <QByteArray>

namespace kvx {

class CDataUnknown;

/// Receives the objects a resurrection brings back.
class ITrackResurrectHandler
{
public:
    virtual void OnResurrected(CDataUnknown *object) = 0;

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

} // namespace track_information
} // namespace kvx
