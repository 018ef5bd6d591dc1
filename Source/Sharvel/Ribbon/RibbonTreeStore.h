#pragma once
// CRibbonTreeStore: the customised command tree of the main frame's ribbon kept in a file of
// the user's settings folder (beside the user's profile), in the tree's stored form. A save
// writes the file whole or not at all (a half-written file never replaces a good one); a load
// gives the tree, none without a file, or none and the reason for a file that does not read.
// A stored tree applies to a ribbon only when its parts (the file menu, the quick access
// toolbar, the right-hand buttons, the tab pages) are those of the ribbon as shipped, in the
// same order; its pictures, which are not stored, come from the shipped tree by command.

#include <QtCore/QString>

#include <memory>

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode;

class CRibbonTreeStore
{
public:
    /// The largest file read as a tree.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    /// The file of the user's customised ribbon.
    static QString DefaultPath();
    /// Writes `root` to `path` in one step; false, and the file as it was, with the reason.
    static bool Save(CRibbonNode &root, const QString &path, QString *error = nullptr);
    /// The tree stored at `path`; none without a file (no reason), none with the reason for
    /// a file that does not read.
    static std::unique_ptr<CRibbonNode> Load(const QString &path, QString *error = nullptr);
    /// Whether `stored` has the parts of `shipped`, each of the same kind and command.
    static bool Applies(const CRibbonNode &stored, const CRibbonNode &shipped);
    /// Gives every node of `stored` without pictures those of the first node of `shipped`
    /// with the same kind and commands (and the picture of its screen tip).
    static void TakePictures(CRibbonNode &stored, const CRibbonNode &shipped);
};

} // namespace kvx::nmZTUI::Ribbons
