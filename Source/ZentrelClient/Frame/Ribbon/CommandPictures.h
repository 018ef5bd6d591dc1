#pragma once
// The 16 x 16 pictures of the main frame's commands: eleven strips of pictures of ours
// (":/zentrel/bitmaps/<strip>.png", one 16-pixel square per command, light grey (192, 192,
// 192) the mask colour, made transparent), each with its list of commands (0 a separator,
// which takes no square). Registering gives every listed command's action its picture unless
// it has one already (the ribbon's own picture stays).

#include <QtGui/QImage>

#include <span>
#include <vector>

namespace kvx::nmZTUI::Commands {
class CCommandManager;
}

namespace kvx::nmZTUI::DataFilling {

struct SCommandStrip
{
    int resourceId;
    std::span<const unsigned> commands;
};

class CCommandPictures
{
public:
    static constexpr int kPictureSize = 16;

    /// The pictures of the ribbon and of the strips are the library's resources: registered
    /// once on the first call.
    static void EnsureResources();
    /// The strips in the order they are registered.
    static std::span<const SCommandStrip> Strips();
    /// The picture of `commandId` in the first strip that lists it; empty for none.
    static QImage PictureOf(unsigned commandId);
    /// Every command of the strips (separators left out), in strip order, once each.
    static std::vector<unsigned> Commands();
    /// Gives each listed command's action (made when missing) its picture, unless the action
    /// has one; the number of pictures given.
    static int Register(Commands::CCommandManager &manager);
};

} // namespace kvx::nmZTUI::DataFilling
