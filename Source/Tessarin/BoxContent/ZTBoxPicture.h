#pragma once

// CZTBoxPicture: a picture item of a box's content: a label whose item is a picture. It is
// measured as its framed picture with the picture's shadow, keeps its framed size inside a
// wider or higher cell (placed there by its alignment), and draws its cell background and its
// picture; it has no in-place editor.

#include "Tessarin/BoxContent/ZTLabel.h"

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CZTBoxPicture : public CZTLabel
{
public:
    CZTBoxPicture(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info);

    int GetType() override { return zteBoxPicture; }
    CZTEditor *CreateEditor(CZTView *) override { return nullptr; }
    bool IsPicture() override { return true; }
    /// The framed picture and its shadow's reach; the offered width is not used.
    CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *request) override;
    /// Placed as a label; a cell wider or higher than the picture moves the picture by its
    /// alignment and keeps its size.
    void SetItemRect(const CDRect &rect) override;
    /// The cell background when the item has one, then the picture in its frame.
    void Render(zt::gfx::Canvas *canvas, CViewInfo *view) override;

    /// The picture of the layout item; none. Owned by the item.
    kvxpu::IPUPicture *GetPicture() const;
    /// The picture's size (without frame); `frame` gets it with twice the frame's width,
    /// `outer` that with the picture's shadow. With `keepShadow` the shadow's reach is kept
    /// for placing. A picture without image measures its style's size: 20 by 25 points in
    /// the auto-frame mode, else the style's rectangle.
    CDSize GetPictureFrame(CDSize *frame, CDSize *outer, bool keepShadow);
};

} // namespace kvx
