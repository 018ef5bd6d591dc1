#pragma once
// The icon of a file type, as lists of documents show it: the desktop's MIME type of the
// extension and its icon in the icon theme (the type's own icon name, else its generic one).

#include <QtCore/QString>

class QPixmap;

namespace kvx {

/// The icon of the file type of `extension` (with its dot, ".txt") at 32 pixels into `large`
/// and at 16 into `small` (either may be null); non-zero on success. A type the desktop does
/// not know by the extension, or one the icon theme has no icon for, answers 0 with the
/// pixmaps untouched.
int ExGetIconForExt(const QString &extension, QPixmap *large, QPixmap *small);

} // namespace kvx
