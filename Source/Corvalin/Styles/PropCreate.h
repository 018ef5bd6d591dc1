#pragma once

// Making a property by kind id. The engine keeps one creator per kind in a table that the
// style libraries fill while they load (one registrar object per kind); afterwards the table
// is only read.

#include "Smorvale/Model/XProperty.h"

#include <new>

namespace kvx {

/// Makes a new property of kind `id` (nothing defined, the class defaults, every member
/// applicable) into `*out` with one reference that the caller owns; `*out` is overwritten
/// without being released. Without `out` the property is made and destroyed at once. False,
/// and `*out` null, for an id outside 0 to 62, an id without a creator (40, 62 and the kinds
/// whose styles are not built into this engine) or when the property cannot be allocated.
bool XCreateProp(XProperty **out, EXProperty id);

/// True when XCreateProp can make kind `id`.
bool XHasPropCreator(EXProperty id);

using PropCreatorFn = XProperty *(*)();

/// Writes the creator of kind `id` into the table; false for an id outside 0 to 62 or one
/// that already has a creator. Meant for the registrars below, while libraries load.
bool XRegisterPropCreator(EXProperty id, PropCreatorFn creator);

// One static object per kind in the file that defines the kind's style class.
template <class Prop> struct XPropRegistrar
{
    XPropRegistrar() { XRegisterPropCreator(Prop::PropId, &create); }
    static XProperty *create() { return new (std::nothrow) Prop(); }
};

} // namespace kvx
