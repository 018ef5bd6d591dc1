#pragma once
// CRibbonGalleryPopupMenuWnd: the pop-up menu a ribbon gallery opens in: a menu whose last
// entry is the gallery's window, with the track flags it was opened with. The application
// button's file menu is one, opened with kTrackFileMenu.

#include "Sharvel/Ribbon/RibbonGalleryWnd.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace kvx::nmZTUI::Ribbons {

class CRibbonGalleryPopupMenuWnd : public QMenu
{
public:
    /// The track flag of the application button's file menu (its gallery lists the recent
    /// documents).
    static constexpr unsigned kTrackFileMenu = 0x200000;

    explicit CRibbonGalleryPopupMenuWnd(unsigned trackFlags, QWidget *parent = nullptr)
        : QMenu(parent)
        , m_trackFlags(trackFlags)
        , m_gallery(new CRibbonGalleryWnd)
        , m_galleryAction(new QWidgetAction(this))
    {
        m_galleryAction->setDefaultWidget(m_gallery);
    }

    unsigned TrackFlagsGet() const { return m_trackFlags; }
    CRibbonGalleryWnd &Gallery() const { return *m_gallery; }
    /// The entry that shows the gallery; added by whoever fills the menu.
    QWidgetAction *GalleryAction() const { return m_galleryAction; }

private:
    unsigned m_trackFlags;
    CRibbonGalleryWnd *m_gallery;
    QWidgetAction *m_galleryAction;
};

} // namespace kvx::nmZTUI::Ribbons
