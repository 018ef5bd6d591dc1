#pragma once
// The ribbon's galleries as the data holders' map dispatches them: IGalleryRibbonHandleBit
// fills a gallery and hears the item chosen in it; IGalleryBehaviors adds the handler of the
// galleries that have none of their own. The gallery types are the ribbon's; they are only
// named here.

namespace kvx::nmZTUI::Ribbons {
class CRibbonGalleryWnd;
class CRibbonGalleryPopupMenuWnd;
class CRibbonButtonGallery;
struct CToolBoxItemData;
} // namespace kvx::nmZTUI::Ribbons

namespace kvx::nmZTUI::ToolBar {

class IGalleryRibbonHandleBit
{
public:
    virtual ~IGalleryRibbonHandleBit() = default;
    virtual void OnRibbonGalleryInitContent(Ribbons::CRibbonGalleryWnd &gallery,
                                            Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                            Ribbons::CRibbonButtonGallery *button) = 0;
    virtual void OnRibbonGalleryItemSelEndOK(Ribbons::CRibbonGalleryWnd &gallery,
                                             Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                             Ribbons::CRibbonButtonGallery *button,
                                             Ribbons::CToolBoxItemData *item) = 0;
};

class IGalleryBehaviors : public IGalleryRibbonHandleBit
{
public:
    /// The handler of a gallery registered without one; may be none.
    virtual IGalleryRibbonHandleBit *GetDefaultGalleryHandler() = 0;
};

} // namespace kvx::nmZTUI::ToolBar
