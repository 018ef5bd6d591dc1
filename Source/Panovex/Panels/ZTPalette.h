#pragma once
// CZTPalette: the palette interface every dockable panel mixes in. The manager files the
// palette by its id, shows its caption on the holder bar, sizes a floating holder from it and
// tells it once per change whether it became shown or hidden.

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QIcon>

class QWidget;

namespace kvx {

class IPaletteManager;

class CZTPalette
{
public:
    explicit CZTPalette(IPaletteManager *manager);
    virtual ~CZTPalette();

    /// Tells the manager, once, that this palette goes; later calls do nothing.
    virtual void DetachFromManager();
    virtual unsigned GetID() const = 0;
    virtual QIcon GetIcon() const = 0;
    virtual QString GetCaption() const = 0;
    virtual QString GetTabCaption() const { return GetCaption(); }
    /// The palette's own window, a child of its holder bar; commands and destruction go to it.
    virtual QWidget *GetPaletteWnd() = 0;
    /// True when the palette's window deletes itself as it is destroyed.
    virtual bool IsAutoDeleted() const = 0;
    virtual QSize GetPreferFloatingSize() const { return QSize(400, 280); }
    virtual QSize GetMinFloatingSize() const { return QSize(375, 200); }
    virtual void OnAfterHideShow(bool shown) { (void)shown; }
    virtual void DisableSendToExcel() {}
    virtual void DisablePrint() {}
    virtual void OnPaletteHook() {}
    virtual void OnMainWindowActivate(bool active) { (void)active; }
    virtual void SetControlState() {}
    virtual void OnPaletteCleanUp() {}

    /// Records a show (0) or hide (1) and calls OnAfterHideShow only when the state changes.
    void NotifyHideShow(int hidden);
    IPaletteManager *Manager() const { return m_pManager; }
    /// -1 until a holder attaches the palette, then 0 shown or 1 hidden.
    int HiddenState() const { return m_nHidden; }
    void SetHiddenState(int hidden) { m_nHidden = hidden; }

protected:
    IPaletteManager *m_pManager;
    int m_nHidden = -1;
    bool m_bPrintDisabled = false;
    bool m_bSendToExcelDisabled = false;
};

} // namespace kvx
