#include "ZentrelClient/Frame/Ribbon/CommandPictures.h"

#include "Sharvel/Commands/CommandManager.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <algorithm>

// The pictures are compiled into the library, which is static: their registration is asked
// for once here.
static void ztInitRibbonPictureResources()
{
    Q_INIT_RESOURCE(RibbonPictures);
}

namespace kvx::nmZTUI::DataFilling {

namespace {

constexpr unsigned kStrip128[] = {33033, 57601, 57603, 0, 57635, 57634, 57637, 0,     57607, 57609,
                                  32898, 57612, 33280, 0, 32899, 32900, 33092, 33093, 33095, 397};
constexpr unsigned kStrip243[] = {32775, 32776, 32777, 32778, 32779,
                                  32800, 33243, 32801, 183,   33009};
constexpr unsigned kStrip244[] = {251, 341, 346, 0, 186, 246, 247, 188, 185, 0,
                                  249, 248, 250, 0, 195, 252, 253, 254, 199, 33181};
constexpr unsigned kStrip384[] = {382,   383,   0,     279,   471,   0,    32902, 32903,
                                  32904, 32905, 32906, 0,     32907, 205,  294,   0,
                                  531,   293,   292,   33008, 138,   33139};
constexpr unsigned kStrip274[] = {32802, 32803, 32804, 32805, 32806, 32807,
                                  32808, 32809, 32810, 32813, 33235, 33236};
constexpr unsigned kStrip316[] = {166,   172,   198,   33248, 205, 210,   135,   279,  150,
                                  32911, 32912, 57600, 32923, 319, 33038, 32871, 33240};
constexpr unsigned kStrip323[] = {32858, 33013, 33017, 33018, 32845};
constexpr unsigned kStrip405[] = {70, 71, 76, 72, 73, 74, 75, 85, 79,
                                  80, 78, 83, 81, 84, 77, 82, 86};
constexpr unsigned kStrip481[] = {399, 400, 0,   401, 402, 0,     310, 131, 133,
                                  0,   302, 303, 304, 307, 32874, 305, 306};
constexpr unsigned kStrip535[] = {264, 266, 265, 267, 33016, 33090, 33185, 33186, 33188, 834, 878};
constexpr unsigned kStrip534[] = {1589};

constexpr SCommandStrip kStrips[] = {
    {128, kStrip128}, {243, kStrip243}, {244, kStrip244}, {384, kStrip384},
    {274, kStrip274}, {316, kStrip316}, {323, kStrip323}, {405, kStrip405},
    {481, kStrip481}, {535, kStrip535}, {534, kStrip534},
};

constexpr QRgb kMaskColour = 0xC0C0C0u;

QImage loadStrip(int resourceId)
{
    CCommandPictures::EnsureResources();
    QImage strip(QStringLiteral(":/zentrel/bitmaps/%1.png").arg(resourceId));
    if (strip.isNull())
        return {};
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == kMaskColour)
                line[x] = 0;
    }
    return strip;
}

/// The square of the `index`th command (separators not counted) of the strip.
QImage squareOf(const QImage &strip, int index)
{
    const int size = CCommandPictures::kPictureSize;
    if (strip.isNull() || (index + 1) * size > strip.width() || strip.height() < size)
        return {};
    return strip.copy(index * size, 0, size, size);
}

} // namespace

void CCommandPictures::EnsureResources()
{
    static const bool registered = (ztInitRibbonPictureResources(), true);
    (void)registered;
}

std::span<const SCommandStrip> CCommandPictures::Strips()
{
    return kStrips;
}

QImage CCommandPictures::PictureOf(unsigned commandId)
{
    for (const SCommandStrip &strip : kStrips) {
        int index = 0;
        for (unsigned id : strip.commands) {
            if (id == 0)
                continue;
            if (id == commandId)
                return squareOf(loadStrip(strip.resourceId), index);
            ++index;
        }
    }
    return {};
}

std::vector<unsigned> CCommandPictures::Commands()
{
    std::vector<unsigned> commands;
    for (const SCommandStrip &strip : kStrips)
        for (unsigned id : strip.commands)
            if (id != 0 && std::find(commands.begin(), commands.end(), id) == commands.end())
                commands.push_back(id);
    return commands;
}

int CCommandPictures::Register(Commands::CCommandManager &manager)
{
    int given = 0;
    for (const SCommandStrip &strip : kStrips) {
        const QImage pictures = loadStrip(strip.resourceId);
        int index = 0;
        for (unsigned id : strip.commands) {
            if (id == 0)
                continue;
            const QImage square = squareOf(pictures, index++);
            QAction *action = manager.Action(id);
            if (square.isNull() || !action->icon().isNull())
                continue;
            action->setIcon(QIcon(QPixmap::fromImage(square)));
            ++given;
        }
    }
    return given;
}

} // namespace kvx::nmZTUI::DataFilling
