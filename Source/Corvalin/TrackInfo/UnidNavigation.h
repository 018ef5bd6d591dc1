#pragma once

// The identities of undo data (Unid) made from and resolved to model objects: the rules by
// class (a box by its chart and own id, a field value by the box or person holding it, a
// design item by its list and map...). The operations are registered with the tracking, which
// cannot see the charts, when the engine loads.

#include "Corvalin/Tracking/Unid.h"

namespace kvx::unid_navigation {

void MakeIdentity(CDataUnknown *object, Unid &out);
CDataUnknown *ResolveIdentity(const Unid &unid, CDataUnknown *project, CUnidIndex *index);

} // namespace kvx::unid_navigation
