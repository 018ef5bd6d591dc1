#pragma once
// The ribbon's command tree stored in the class library's archive and loaded again, as the
// customised tree is kept: a version, then each node as its class name, its schema, its own
// fields and its children, depth first. The classes are the plain node, the node kept off the
// quick access toolbar and the node of a custom style (whose style identifier follows its
// fields). Loading gives the tree, or none with the reason for bytes cut short, an unknown
// class or version, a field out of its range or a tree nested deeper than any ribbon.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace zt::platform {
class Archive;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode;

/// The version of a stored tree (the one written; every version from 1 loads).
inline constexpr std::uint32_t kRibbonTreeVersion = 2;
/// The deepest tree loaded.
inline constexpr int kRibbonTreeMaxDepth = 32;

/// Raises the archive's exception when the device refuses the bytes.
void SaveRibbonTree(zt::platform::Archive &archive, CRibbonNode &root);
std::unique_ptr<CRibbonNode> LoadRibbonTree(zt::platform::Archive &archive,
                                            QString *error = nullptr);

} // namespace kvx::nmZTUI::Ribbons
