#pragma once
// CPaletteHolderBar: the dock widget that holds one palette in the main window. Its object
// name is its control id, so that the main window's saved state finds it again; it tells its
// palette when it is shown or hidden, sizes itself from the palette when it floats, shows the
// palette's caption and follows whether it is the selected tab of its tab group.

#include <QtWidgets/QDockWidget>

#include <vector>

class QMainWindow;

namespace kvx {

class CZTPalette;

/// What a palette window learns of its holder (it finds it as its parent window).
class IADPaletteInfo
{
public:
    virtual ~IADPaletteInfo() = default;
    /// 0 docked in a tab group that shows its tabs, 1 docked otherwise, 2 floating in such a
    /// group, 3 floating otherwise.
    virtual int GetDockState() const = 0;
    /// 4 floating; docked left 0, top 1, right 2, bottom 3; -1 not docked.
    virtual int GetDockSide() const = 0;
};

namespace nmZTUI {

class CPaletteHolderBar : public QDockWidget, public IADPaletteInfo
{
public:
    CPaletteHolderBar(unsigned controlId, QMainWindow *frame);
    ~CPaletteHolderBar() override;

    unsigned ControlId() const { return m_controlId; }
    QMainWindow *Frame() const { return m_frame; }

    /// Takes the palette (its window becomes the dock's widget), shows its caption and records
    /// whether the holder is shown.
    void AttachPalette(CZTPalette *palette);
    /// Destroys the palette's window (deleting it unless it deletes itself) and forgets it.
    void DestroyPalette();
    CZTPalette *GetPalette() const { return m_pPalette; }
    void ForgetPalette() { m_pPalette = nullptr; }

    /// The holders tabbed with this one, itself included (hidden members too); empty when it
    /// is not in a tab group.
    std::vector<QDockWidget *> TabGroup() const;
    /// True when the tab group shows its tabs (two or more members not hidden).
    static bool SwitcherVisible(const std::vector<QDockWidget *> &group);
    /// Whether the holder is the selected tab of its group, as the main window last said.
    bool IsActiveInArea() const { return m_activeInArea; }
    /// The main window names a dock's tab and its title bar by its title: a holder docked in a
    /// tab group takes the palette's tab caption, otherwise its caption.
    void RefreshCaption();

    int GetDockState() const override;
    int GetDockSide() const override;

protected:
    bool event(QEvent *event) override;

private:
    void applyFloatingMinimum(bool floating);

    unsigned m_controlId;
    QMainWindow *m_frame;
    CZTPalette *m_pPalette = nullptr;
    bool m_activeInArea = false;
};

} // namespace nmZTUI

} // namespace kvx
