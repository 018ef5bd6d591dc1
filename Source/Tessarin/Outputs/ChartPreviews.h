#pragma once

// CChartPreviews: the pictures the host hands out of charts without opening a view on them —
// the thumbnails of chart and template files for the template lists and galleries
// (ChartThumbnails.cpp), the previews of box designs and sub-charts, and the sample of a box
// design drawn for design pickers (ChartPreviews.cpp). Only static members and no state: the
// chart object derives from it, so that a caller may also name them through CTessarin.

#include <memory>

class QString;

namespace zt {
enum EImgType : int;
}

namespace zt::gfx {
class GdiDc;
}

namespace zt::platform {
struct Rect;
struct Size;
} // namespace zt::platform

namespace kvx {

class CZTBitmap;
class CZTPicture;
class XChBoxDesign;
class XIFHolder;
class XObj;

class CChartPreviews
{
public:
    /// The thumbnail of a chart or template file, `size` pixels, from `picture` when given
    /// (taken over), else from the preview the file stores: drawn on the host's template
    /// background colour, by `templateType` (3: at most its own size, centred; 1: at the top,
    /// at least a third of the smaller side; 0 and 2: the whole thumbnail, framed in black).
    /// `templateType` 2 with `open` reads the file's preview from the opened file. Null when the
    /// file cannot be read, is not of that template type (-1: a chart file), stores no preview
    /// or the picture has no pixel. The bitmap is the caller's.
    static std::unique_ptr<CZTBitmap> createThumbnail(XIFHolder *host, const QString &path,
                                                      int templateType, zt::platform::Size size,
                                                      bool open,
                                                      std::unique_ptr<CZTPicture> picture);
    /// The preview of a box design or a sub-chart: an old-format metafile with a placeable
    /// header when it fits `bufferSize` (its size in pixels into `width` and `height`), else
    /// the 8-bit bitmap file (CPreviewBitmapFile) fitted to the `width` × `height` asked for.
    /// `bufferSize` says how many bytes the answer took. With `bufferSize` 0, `buffer` is the
    /// address of a pointer that receives a new buffer holding the metafile, which the caller
    /// frees with std::free. Nothing is written and eImgUnknown answered for any other object,
    /// a design without a sample position, a picture without area, or a buffer too small for
    /// both forms.
    static zt::EImgType createPreview(void *buffer, long &bufferSize, int &width, int &height,
                                      XObj *object);
    /// The sample box of `design` fitted into `rect` of `dc`; nothing without a design or
    /// without its sample position.
    static void DrawBoxDesign(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect,
                              XChBoxDesign *design);

protected:
    CChartPreviews() = default;
};

} // namespace kvx
