#pragma once
// The two makers of ribbon nodes the main program uses for its quick access and right-hand
// buttons and for groups of its own: texts are strings of the main program's string table
// (`library`), pictures its bitmaps, both by id, -1 meaning none.

#include <QtCore/QChar>
#include <QtCore/QString>

#include <memory>

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode;

/// A button with both command ids `commandId`, the flags, the text `textId` as its menu text,
/// `keyTip` as its key tip, a screen tip when either tip id is given (its text also the
/// extended menu text), and its small and large images with magenta transparent.
std::unique_ptr<CRibbonNode> CreateSimpleNode(const QString &library, int textId, int tipCaptionId,
                                              unsigned commandId, QChar keyTip, unsigned flags,
                                              int smallBitmapId, int largeBitmapId, int tipTextId);

/// A group with the command id, the key tip, the large image and the text `textId`.
std::unique_ptr<CRibbonNode> CreateGroupNode(const QString &library, unsigned commandId, int textId,
                                             QChar keyTip, int bitmapId);

} // namespace kvx::nmZTUI::Ribbons
