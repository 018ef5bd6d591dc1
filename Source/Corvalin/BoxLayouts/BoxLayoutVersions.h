#pragma once

// Box layouts across their two generations: files older than version 6 know only the version-5
// layout (class -19), later ones the version-6 layout roots (class 4010). Writing an older file
// converts each version-6 layout once per file into a version-5 layout of the project, keeping
// the pair in the writer's map; reading one converts each version-5 layout back into a new
// version-6 root. The host's backing services do the conversion itself.

#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvxls {
class ILSBoxLayout;
}
namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CDataHolder;
class CDataUnknown;
class XAction;
class XBacking;

namespace box_layout_versions {

/// The first file version that stores version-6 layouts.
inline constexpr std::int32_t firstVersion6Layouts = fileVersion6;

/// Whether `writer` writes a file older than version 6.
bool WritesVersion5Layouts(XAction &writer);

/// The version-5 layout an older file carries for `layout` (a version-6 root of `project`):
/// the one `writer` converted already, or one made and converted now and entered in the
/// writer's map. Null when the writer keeps no map, the project has no host conversion, or no
/// version-5 layout can be made.
XPtr<CDataUnknown> Version5LayoutFor(CDataHolder &project, XAction &writer,
                                     kvxl6::ILSBoxLayout *layout);

/// The id the writer's map gives for `layout`; `missing` when it gives none.
std::int32_t Version5IdOf(XAction &writer, kvxl6::ILSBoxLayout *layout, std::int32_t missing);

/// A new version-6 root of `project` converted from its version-5 layout of `id`; null when
/// there is no such layout, no host conversion, or no root can be made.
XPtr<kvxl6::ILSBoxLayout> Version6LayoutFrom(CDataHolder &project, std::int32_t id);

/// Has `backing` fill `layout6`, a version-6 root the project holds already, from `layout5`:
/// the root takes changes while the conversion runs, as while a copy fills it.
void ConvertToVersion6(XBacking &backing, kvxls::ILSBoxLayout *layout5,
                       kvxl6::ILSBoxLayout *layout6);

/// The version-6 root new designs give their boxes: the project's default version-5 layout
/// converted by the host, or an equal root the project holds already, so that designs share
/// it. Null without host conversion, a default version-5 layout or layout roots.
XPtr<kvxl6::ILSBoxLayout> DefaultVersion6Layout(CDataHolder &project);

} // namespace box_layout_versions
} // namespace kvx
