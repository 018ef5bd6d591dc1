#pragma once
// IMainFrameRibbon: what the main frame base knows of the ribbon it carries (the ribbon holder
// the main program makes for it while its window is created): the ribbon's window, the keys
// it may take first (Alt and the key tips), the application button's image made again
// when the visual theme changes, and the customised ribbon kept with the workspace.

class QEvent;
class QWidget;

namespace kvx {

class IMainFrameRibbon
{
public:
    virtual ~IMainFrameRibbon() = default;
    /// The ribbon's window; none when it was not created.
    virtual QWidget *RibbonWindow() const = 0;
    /// True when the ribbon took `message` (nothing is taken without its window).
    virtual bool TranslateMainFrameMessage(QEvent *message) = 0;
    /// The application button's image is made again.
    virtual void UpdateFileButtonImage() = 0;
    /// Keeps the ribbon as the user customised it; false (the stored one as it was) when it
    /// cannot be written.
    virtual bool SaveCustomizedTree() { return true; }
};

} // namespace kvx
