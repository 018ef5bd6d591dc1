#pragma once
// The bitmap a preview control of the file dialogs shows of a picture held in a block of bytes
// (such as the preview a chart file stores), and the drawing of a picture at a point of a
// device context, as a Graphics made on that context would draw it.

#include <QtCore/QByteArray>

#include <memory>

namespace zt::gfx {
class GdiDc;
}

namespace zt::platform {
struct Point;
}

namespace kvx {

class CZTBitmap;
class CZTPicture;

/// The picture file in `block` (any format CZTPicture reads; no header of ours) on white, at
/// most 176 × 176 pixels with its proportions kept (CThumbnailFit::FitPreviewControl), drawn one
/// pixel larger each way so that it reaches the right and bottom edges. Bytes that hold no
/// picture, or a picture too thin to keep a pixel of a side, give a one-pixel white bitmap.
/// Null only when memory runs out. The block stays the caller's, unchanged. The bitmap is the
/// caller's.
std::unique_ptr<CZTBitmap> ExCreatePreviewBitmapOnHGlobal(const QByteArray &block);

/// `image` at its own size in pixels with its top-left corner at `point` (device pixels) of
/// `dc`'s canvas, under the canvas's clip; the canvas's state is as before afterwards. Nothing
/// for a null image.
void ExDrawImage(zt::gfx::GdiDc &dc, const CZTPicture *image, zt::platform::Point point);

} // namespace kvx
