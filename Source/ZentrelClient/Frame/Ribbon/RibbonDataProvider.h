#pragma once
// CRibbonDataProvider: what the main frame gives its ribbon: the tab pages of the ribbon
// document 953 (CRibbonFiller), the application menu of document 957 (CFileMenuBtnItem), the
// quick access toolbar of a first start (CQuickAccessBtnItem), the right-hand buttons
// (CRbnRightBtnItem), the application button's picture, the frame and its recent documents.
//
// MakeRibbon builds the frame's ribbon holder over the provider; when the ribbon document is
// missing or does not read the frame gets no ribbon and the user one message saying so (its
// commands stay on their keys and the Insert toolbar).

#include "Sharvel/Ribbon/RibbonDataProvider.h"

#include <memory>

namespace kvx {
class IMainFrameRibbon;
class IRecentDocServer;
} // namespace kvx

namespace kvx::nmZTUI::Ribbons {

class CRibbonHolder;

class CRibbonDataProvider : public IRibbonDataProvider
{
public:
    /// The picture of the application button.
    static constexpr int kFileButtonBitmap = 61217;

    /// `frame` is not owned; may be none (then no ribbon window is made).
    explicit CRibbonDataProvider(CMainFrameBase *frame);
    ~CRibbonDataProvider() override;

    std::shared_ptr<IFiller> GetRibbonFiller() override;
    std::shared_ptr<IFiller> GetFileMenuFiller() override;
    std::shared_ptr<IFiller> GetQuickAccessFiller() override;
    std::shared_ptr<IFiller> GetRightButtonsFiller() override;
    bool LoadFileButtonImage(QImage &image) override;
    CMainFrameBase *GetFrame() override { return m_pFrame; }
    void GetBarName(QString &name) override { name.clear(); }
    /// The frame's list of recent documents; none without a frame.
    IRecentDocServer *GetRecentDocServer();

    /// The ribbon of the provider's frame; none, after one message, when the ribbon document
    /// gives no tab pages. The provider must outlive the holder.
    std::unique_ptr<CRibbonHolder> MakeRibbon();
    /// Why the ribbon document gives no tab pages now: missing or not readable; empty when it
    /// reads.
    static QString RibbonDocumentProblem();

private:
    CMainFrameBase *m_pFrame;
};

} // namespace kvx::nmZTUI::Ribbons
