#pragma once

// CThumbnailFit: the sizes of the small pictures made of chart files, templates, sub-charts and
// box designs, in whole pixels. Every proportion is taken as MulDiv takes it: multiplied first,
// then divided, the result rounded to the nearest whole number. A picture or a request without
// area has no fit (the answer is false), so nothing divides by a zero side.

namespace kvx {

class CThumbnailFit
{
public:
    /// a × b / c rounded to the nearest whole number (halves away from zero); -1 when c is 0 or
    /// the result leaves the int range.
    static int MulDiv(int a, int b, int c);

    /// Where a picture lies in a thumbnail of the requested size: its drawn size, its top-left
    /// corner in the thumbnail and whether it is framed in black.
    struct SPlacement
    {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        bool framed = false;
    };
    /// The placement of a `pictureWidth` × `pictureHeight` picture of a file of `templateType`:
    /// type 3 keeps the picture's size, only shrinking it to the request with its proportions,
    /// centred and unframed; type 1 is drawn at the top, its sides raised to a third of the
    /// request's smaller side; every other type fills the request and is framed.
    static bool FitThumbnail(int pictureWidth, int pictureHeight, int templateType,
                             int requestedWidth, int requestedHeight, SPlacement &out);

    /// The largest side a bitmap preview narrower than its metafile gets.
    static constexpr int maxShrunkPreviewSide = 300;
    /// The size of the bitmap preview of a `metafileWidth` × `metafileHeight` metafile asked for
    /// at `width` × `height` (in: the request, out: the bitmap's size; unchanged when false).
    static bool FitPreviewBitmap(int metafileWidth, int metafileHeight, int &width, int &height);

    /// The largest side of the bitmap a preview control shows of a picture.
    static constexpr int maxPreviewControlSide = 176;
    /// The size of that bitmap of a `pictureWidth` × `pictureHeight` picture: the picture's own
    /// when no side is above 176, else shrunk with its proportions until it fits 176 × 176, each
    /// side taken in doubles (side × scale + 0.5, truncated) rather than as MulDiv takes it. A
    /// side is 0 for a picture without area or one too thin to keep a pixel of it.
    static void FitPreviewControl(int pictureWidth, int pictureHeight, int &width, int &height);
};

} // namespace kvx
