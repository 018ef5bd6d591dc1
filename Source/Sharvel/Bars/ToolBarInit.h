#pragma once
// The initialisers of the classic toolbars. IUIToolButtonInfo is the main program's
// description of its toolbars by type (buttons, dock bar, first visibility, the command
// profile of their commands). CItemInit sets up a newly made bar and is told once every bar
// exists; CToolBarInit gives a bar its buttons, its dock bar and its first visibility from
// the description, and leaves the bar as it was made without one.

#include "Sharvel/Bars/UnkSimpleImpl.h"

#include <QtCore/QString>

class QMenu;
class QWidget;

namespace kvx::nmZTUI::ToolBar {
class CZTExtToolBar;
}

namespace kvx::nmZTUI::DataFilling {

/// The toolbar types are the main program's.
using EToolBarType = int;

class IUIToolButtonInfo
{
public:
    virtual int GetButtonCount(EToolBarType type) = 0;
    /// The command ids of the bar's buttons (0 a separator), GetButtonCount of them.
    virtual const unsigned *GetButtons(EToolBarType type) = 0;
    virtual unsigned GetDockBarId(EToolBarType type) = 0;
    virtual bool IsVisible(EToolBarType type) = 0;
    /// The command profile that holds the commands.
    virtual QString GetProfileName() = 0;

protected:
    ~IUIToolButtonInfo() = default;
};

class CItemInit : public CUnkSimpleImpl
{
public:
    ~CItemInit() override = default;
    /// Sets up a newly made bar.
    virtual void operator()(ToolBar::CZTExtToolBar *bar) = 0;
    /// Every bar of the list exists.
    virtual void AfterInit(ToolBar::CZTExtToolBar *bar) = 0;
};

class CToolBarInit : public CItemInit
{
public:
    /// The popup and the command of the placeholder menu.
    static constexpr const char *kDummyMenuText = "ToolBarInit_Dummy";

    /// `info` is not owned and may be none.
    CToolBarInit(IUIToolButtonInfo *info, EToolBarType type);

    void operator()(ToolBar::CZTExtToolBar *bar) override;
    void AfterInit(ToolBar::CZTExtToolBar *) override {}
    /// A menu (the caller owns it) with one popup holding one command.
    virtual QMenu *CreateDummyMenu(QWidget *window);

    /// The dock bar id; 0 without a description.
    unsigned GetAfxState() const;
    /// Visible at start; false without a description.
    bool IsVisible() const;

protected:
    IUIToolButtonInfo *m_pInfo;
    EToolBarType m_nType;
};

} // namespace kvx::nmZTUI::DataFilling
