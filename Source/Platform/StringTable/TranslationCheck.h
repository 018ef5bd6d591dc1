#pragma once
// The structure check of a Qt translation file (.qm) before QTranslator sees it. QTranslator
// trusts the offsets and lengths inside the file when it looks a text up: a damaged or hostile
// file makes it read far outside the file (or divide by zero), and a file that names other
// translation files makes it open them. The check walks every block, every message the hash
// table points to and every chain of the context table within the file's bounds.

#include <QtCore/QByteArrayView>

namespace zt::platform {

/// True when every lookup QTranslator can make in the file stays inside it and the file names
/// no other files: the magic number, blocks that fit, hash entries that point into the message
/// block, messages whose items fit, a context table whose chains fit, and no dependency block.
bool isSoundTranslationFile(QByteArrayView bytes);

} // namespace zt::platform
