#pragma once
// CGalleryBoxTemplatesHandleBit: the handler of the ribbon's box-template gallery. Opened, the
// gallery shows one section "Gallery box templates" with the box templates of the user's
// template folder ("Box" below the templates folder) as thumbnails captioned with their file
// names, the one picked last current (the first on the first opening). Picking one applies the
// template to the selected boxes of the active chart view (apply mode 0) through the frame's
// host. Without the folder the gallery is empty and the next opening asks again.

#include "Panovex/ValueEntry/GalleryBehaviors.h"

namespace kvx {
class IMainFrameHost;
}

namespace kvx::nmZTUI::ToolBar {

class CGalleryBoxTemplatesHandleBit : public IGalleryRibbonHandleBit
{
public:
    /// The template kind of the box-template folder.
    static constexpr int kBoxTemplatesKind = 1;

    /// `host` gives the folder, draws the thumbnails and applies the template (none: an empty
    /// gallery).
    explicit CGalleryBoxTemplatesHandleBit(IMainFrameHost *host)
        : m_pHost(host)
    {}
    ~CGalleryBoxTemplatesHandleBit() override;

    void OnRibbonGalleryInitContent(Ribbons::CRibbonGalleryWnd &gallery,
                                    Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                    Ribbons::CRibbonButtonGallery *button) override;
    void OnRibbonGalleryItemSelEndOK(Ribbons::CRibbonGalleryWnd &gallery,
                                     Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                     Ribbons::CRibbonButtonGallery *button,
                                     Ribbons::CToolBoxItemData *item) override;

    /// The index of the template picked last (0 until one is).
    int PickedLast() const { return m_nPickedLast; }

private:
    IMainFrameHost *m_pHost;
    int m_nPickedLast = 0;
};

} // namespace kvx::nmZTUI::ToolBar
