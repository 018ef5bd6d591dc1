#pragma once
// IRibbonDataProvider: what the main program gives its frame's ribbon: the fillers of the tab
// pages, the file menu, the quick access toolbar and the right-hand buttons (each may be
// none), the application button's image, the frame and the bar's window name.

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI::Ribbons {

class IFiller;

class IRibbonDataProvider
{
public:
    virtual ~IRibbonDataProvider() = default;
    virtual std::shared_ptr<IFiller> GetRibbonFiller() = 0;
    virtual std::shared_ptr<IFiller> GetFileMenuFiller() = 0;
    virtual std::shared_ptr<IFiller> GetQuickAccessFiller() = 0;
    virtual std::shared_ptr<IFiller> GetRightButtonsFiller() = 0;
    /// Fills the application button's image; false when it did not.
    virtual bool LoadFileButtonImage(QImage &image) = 0;
    /// The main frame; may be none.
    virtual CMainFrameBase *GetFrame() = 0;
    /// The bar's window name (the main program gives an empty text).
    virtual void GetBarName(QString &name) = 0;
};

} // namespace kvx::nmZTUI::Ribbons
