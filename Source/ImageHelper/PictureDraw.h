#pragma once
// Drawing a picture file, a loaded picture or a resource picture into a rectangle of a
// painter, stretched or with its proportions kept.

#include <QtCore/QString>

#include <cstdint>

class QPainter;

namespace zt {

class CXImgConvHelper;
class ResName;

namespace platform {
struct Rect;
}

/// Draws the helper's picture. Keeping the aspect, a picture that fits is drawn at its
/// own pixel size, centred; a larger one is scaled down to fit, centred. False when
/// there is no picture or no painter.
bool g_fnDrawImage(const CXImgConvHelper *helper, QPainter *dc, const platform::Rect &rect,
                   bool keepAspect);
/// Loads a picture file as `CXImgConvHelper` does and draws it as `g_fnDrawImage`.
bool g_fnDrawLocalImage(const QString &fileName, QPainter *dc, const platform::Rect &rect,
                        bool keepAspect);
/// Loads a resource picture (see ResLoader.h) and draws it, keeping the aspect by
/// scaling it to fit the rectangle, centred. False when it does not load.
bool g_fnDrawResImage(uint32_t resId, QPainter *dc, const platform::Rect &rect,
                      const ResName &resType, const QString &module, bool keepAspect);

} // namespace zt
