#pragma once
// The main program's description of its classic toolbars. IItem is one toolbar of the list
// (its title, its control id, a state and the initialiser that gives it its buttons);
// CToolItem keeps a counted reference to its initialiser, so that an initialiser shared by
// items lives as long as the last of them. IToolFiller hands the list to the shell, says which
// bar places each one, prepares the commands before the bars are made and is told when
// docking is on.

#include "Sharvel/Bars/ToolBarInit.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QMainWindow;

namespace kvx::nmZTUI::DataFilling {

class IItem
{
public:
    virtual ~IItem() = default;
    virtual void Init(ToolBar::CZTExtToolBar *bar) = 0;
    virtual void AfterInit(ToolBar::CZTExtToolBar *bar) = 0;
    virtual unsigned GetItemID() const = 0;
    virtual QString GetTextInTool() const = 0;
    virtual int GetItemState() const = 0;
    virtual void SetInitMethod(CItemInit *init) = 0;
    virtual void SetItemState(int state) = 0;
    virtual void SetItemID(unsigned id) = 0;
    virtual void SetTextInTool(const QString &text) = 0;
};

class CToolItem : public IItem
{
public:
    CToolItem() = default;
    CToolItem(const CToolItem &) = default;
    CToolItem &operator=(const CToolItem &) = default;
    ~CToolItem() override = default;

    /// The initialiser sets the bar up, when there is one.
    void Init(ToolBar::CZTExtToolBar *bar) override;
    void AfterInit(ToolBar::CZTExtToolBar *bar) override;
    unsigned GetItemID() const override { return m_nItemId; }
    QString GetTextInTool() const override { return m_strTitle; }
    int GetItemState() const override { return m_nItemState; }
    /// Takes a reference to `init` and releases the one it held.
    void SetInitMethod(CItemInit *init) override { m_pInit.Reset(init); }
    void SetItemState(int state) override { m_nItemState = state; }
    void SetItemID(unsigned id) override { m_nItemId = id; }
    void SetTextInTool(const QString &text) override { m_strTitle = text; }
    CItemInit *GetInitMethod() const { return m_pInit.Get(); }

private:
    QString m_strTitle;
    unsigned m_nItemId = 0;
    int m_nItemState = 0;
    CUnkRef<CItemInit> m_pInit;
};

using ItemList = std::vector<std::shared_ptr<IItem>>;

class IToolFiller
{
public:
    virtual ~IToolFiller() = default;
    /// The id of the bar whose position places bar `barId` (any other id: it docks alone).
    virtual unsigned GetDockNeighbour(unsigned barId) = 0;
    virtual void GetItems(ItemList &items) = 0;
    /// Sets the command profile up before the bars are made.
    virtual void Prepare() = 0;
    virtual QString GetProfileName() = 0;
    virtual void OnDockingEnabled(QMainWindow *frame, bool enabled) = 0;
};

} // namespace kvx::nmZTUI::DataFilling
