#pragma once

// What the version 6 layouts ask of the folders above them: the design defaults a new item
// takes its looks from. The designs install the answer; until then a property is given every
// member at its style's own default value. And the project's field definitions, in the
// project's order, that palettes and copies go through.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CDataUnknown;
class XObj;
class XProperty;

namespace l6services {

/// Fills `property` with the design defaults of its kind for the project of `object`; false
/// when there are none.
using DesignDefaultFn = bool (*)(CDataUnknown *object, XProperty &property);

/// Installs the design defaults (null: none); answers the one installed before.
DesignDefaultFn InstallDesignDefaults(DesignDefaultFn fn);
/// The design defaults of `property`'s kind, else every member at its default value.
void FillDefaults(CDataUnknown *object, XProperty &property);
/// The field definitions of the project of `object`, in the project's order; empty for an
/// object of no project.
std::vector<XPtr<XObj>> ProjectFieldDefs(CDataUnknown &object);

} // namespace l6services
} // namespace kvx
