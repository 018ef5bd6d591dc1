#pragma once
// CWelcomePanel: the main frame's dockable welcome panel: "Welcome.html" in a welcome page
// view that fills it, its link commands through the panel's own sink (the sample charts
// dialog opens from the panel, every other command goes to the application). The page is
// built when the panel is activated or updated (the recent charts of the moment).

#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"

#include <memory>

namespace kvx {

class CWelcomeHtmlView;
class XChartApp;
class IAppMiscCallback;

namespace Utils {
class WelcomeCallBack;
}

class CWelcomePanel : public CPaletteBaseFrame, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 107;
    static constexpr int kHelpTopic = 255;

    /// `appSink` the application's command sink (may be null).
    CWelcomePanel(IPaletteManager *manager, IAppMiscCallback *appSink);
    ~CWelcomePanel() override;

    /// Makes the view inside `parent`; false when it cannot be made.
    bool doCreate(XChartApp *app, QWidget *parent);
    void Activate();
    void UpdatePanel();
    CWelcomeHtmlView *View() const { return m_view; }
    Utils::WelcomeCallBack *CommandSink() const { return m_callBack.get(); }

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    /// "Welcome" alone.
    QString GetSecondCaption() const;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    QSize GetPreferFloatingSize() const override { return QSize(400, 280); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    IAppMiscCallback *m_appSink;
    CWelcomeHtmlView *m_view = nullptr;
    std::unique_ptr<Utils::WelcomeCallBack> m_callBack;
};

} // namespace kvx
