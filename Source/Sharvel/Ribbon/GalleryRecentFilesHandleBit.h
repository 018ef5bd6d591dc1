#pragma once
// CGalleryRecentFilesHandleBit: the handler of the gallery that lists the recent documents in
// the application button's file menu. It fills only the file menu's gallery (a popup opened
// with the file menu's track flag): a group "Recent Documents" with one item per recent
// document of the frame, "&<n> <file name>", keeping the full path and the index; the item
// chosen opens that document through the frame's recent-document server.

#include "Panovex/ValueEntry/GalleryBehaviors.h"

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI::ToolBar {

class CGalleryRecentFilesHandleBit : public IGalleryRibbonHandleBit
{
public:
    /// The text id of the group's caption.
    static constexpr unsigned kRecentDocumentsString = 6735;

    /// `frame` may be none: the group then has no items and nothing opens.
    explicit CGalleryRecentFilesHandleBit(CMainFrameBase *frame)
        : m_pFrame(frame)
    {}
    CGalleryRecentFilesHandleBit(const CGalleryRecentFilesHandleBit &) = default;
    CGalleryRecentFilesHandleBit &operator=(const CGalleryRecentFilesHandleBit &) = default;
    ~CGalleryRecentFilesHandleBit() override;

    void OnRibbonGalleryInitContent(Ribbons::CRibbonGalleryWnd &gallery,
                                    Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                    Ribbons::CRibbonButtonGallery *button) override;
    void OnRibbonGalleryItemSelEndOK(Ribbons::CRibbonGalleryWnd &gallery,
                                     Ribbons::CRibbonGalleryPopupMenuWnd *popup,
                                     Ribbons::CRibbonButtonGallery *button,
                                     Ribbons::CToolBoxItemData *item) override;

private:
    CMainFrameBase *m_pFrame;
};

} // namespace kvx::nmZTUI::ToolBar
