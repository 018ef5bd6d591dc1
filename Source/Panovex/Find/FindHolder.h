#pragma once
// The find engine's holder: the one per process that the application registers and its
// views, panels and commands reach through XChartApp::getFindHolder. It keeps the find
// settings (observable properties, nsProp::Property: only a change is told), one find state
// per chart view's callback, and the processors of the Find and Replace modes; it shows and
// closes the modeless find window as ShowUI says (the main window its parent), and it runs
// each find request on the find state of the view the user works in: the application's
// active view, else the view whose selection changed last, else the one view there is. As an
// observer of the application it learns of selection changes (the selection state the
// Replace page offers its Selection area by, an emptied selection giving the active sub-chart
// area) and of chart changes (every find state collects anew). The find settings of the view
// the user works in are the current ones (CommonSettings::FindInfoSettings), their field list
// that of the view's project. User-interface thread only.

#include "Panovex/Find/AdvancedSettings.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Notify/NotifyElement.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

namespace kvx {
class XChartApp;
}

namespace nsFind {

class CFindBaseDlg;
class FindInfo;
class IFindCallback;
class IFindProcessor;

class IFindHolder
{
public:
    /// The find steps of DoFind (bit 1 probes only, bit 2 goes backwards).
    enum EFindStep : int { eFindNext = 0, eHasNext = 1, eFindPrevious = 2, eHasPrevious = 3 };

    /// The find state of `callback`, made on its first call; none where nothing is searched.
    virtual FindInfo *AddFindInfoCallback(IFindCallback *callback)
    {
        return (void)callback, nullptr;
    }
    /// Forgets the find state of `callback` (nothing for one never added).
    virtual void RemoveFindInfoCallback(IFindCallback *callback) { (void)callback; }
    /// A message of the engine over the find window (the main window without one); the
    /// button chosen.
    virtual int ShowModalMessage(const QString &text, const QString &caption, int buttons);

    virtual nsProp::Property<EFindMode> &FindModeProp() = 0;
    virtual nsProp::Property<unsigned> &UiFlagsProp() = 0;
    virtual nsProp::Property<QString> &TitleProp() = 0;
    /// Set to true, it shows the find user interface; false closes it.
    virtual nsProp::Property<bool> &ShowUIProp() = 0;
    virtual nsProp::Property<QString> &FindWhatProp() = 0;
    /// Brings the find user interface, when it shows, to the front (a find command given
    /// while it is open).
    virtual void RaiseUI() {}
    /// Moves to the next or previous hit, or asks whether there is one; true on a hit.
    virtual bool DoFind(int step) = 0;

protected:
    ~IFindHolder() = default;
};

class FindHolder final : public IFindHolder,
                         public kvx::INotifyElement,
                         public IFindSettingsContainer
{
public:
    /// Registers `app` with the find engine and answers its holder; the same holder while
    /// the same application stays registered. A null application registers nothing and
    /// answers none.
    static IFindHolder *RegisterApp(kvx::XChartApp *app);
    /// Unregisters the application; its holder goes (its window closes).
    static void UnRegisterApp();
    /// The registered application; none when there is none.
    static kvx::XChartApp *RegisteredApp();
    /// The holder of the registered application; none.
    static FindHolder *Instance();

    explicit FindHolder(kvx::XChartApp *app);
    ~FindHolder() override;

    FindInfo *AddFindInfoCallback(IFindCallback *callback) override;
    void RemoveFindInfoCallback(IFindCallback *callback) override;
    nsProp::Property<EFindMode> &FindModeProp() override { return m_common->FindMode; }
    nsProp::Property<unsigned> &UiFlagsProp() override { return m_common->UiFlags; }
    nsProp::Property<QString> &TitleProp() override { return m_common->Title; }
    nsProp::Property<bool> &ShowUIProp() override { return m_common->ShowUI; }
    nsProp::Property<QString> &FindWhatProp() override { return m_common->FindWhat; }
    void RaiseUI() override;
    bool DoFind(int step) override;
    int ShowModalMessage(const QString &text, const QString &caption, int buttons) override;

    IFindHolder *GetFindHolder() override { return this; }
    CommonSettings &GetCommonSettings() override { return *m_common; }
    /// The shared settings, for a chart's settings made from them.
    std::shared_ptr<CommonSettings> GetCommonSettingsShared() const { return m_common; }
    ReplaceSettings &GetReplaceSettings() override { return *m_replace; }
    AdvancedSettings &GetAdvancedSettings() override { return *m_advanced; }
    /// Makes the settings of the view a request runs on now the current ones (a page that
    /// shows them asks when it opens).
    void MakeActiveCurrent() { makeCurrent(ActiveFindInfo()); }

    void OnItemsChanged(kvx::XUpdator *updator) override;
    void OnSelectionChanged(kvx::ISelectionChange *change, kvx::CZTView *view) override;
    /// A chart opened or closed: the next selection counts as a change.
    void OnDocumentOpened(kvx::XProject *project) override;
    void OnDocumentClosed(kvx::XProject *project) override;

    /// The find window while it is open; none.
    CFindBaseDlg *Window() const;
    /// The find state a request runs on now; none.
    FindInfo *ActiveFindInfo() const;
    /// The processor of `mode` (1 Find, 2 Replace, 4 Advanced Find); none.
    IFindProcessor *Processor(int mode) const;

private:
    void showUI(bool show);
    void addOfferedPages();
    FindInfo *infoOf(IFindCallback *callback) const;
    /// Makes `info`'s settings the current ones, their field list that of its project.
    void makeCurrent(FindInfo *info);
    /// Keeps the boxes `change` selects (by address); true when they differ from the last.
    bool takeSelection(kvx::ISelectionChange *change);

    kvx::XChartApp *m_app;
    std::shared_ptr<CommonSettings> m_common = std::make_shared<CommonSettings>();
    std::shared_ptr<ReplaceSettings> m_replace = std::make_shared<ReplaceSettings>(m_common);
    std::shared_ptr<AdvancedSettings> m_advanced = std::make_shared<AdvancedSettings>(m_common);
    std::vector<std::unique_ptr<FindInfo>> m_infos;
    FindInfo *m_active = nullptr;
    std::map<int, std::unique_ptr<IFindProcessor>> m_processors;
    /// The boxes selected at the last selection change, sorted by address (compared only,
    /// never followed).
    std::vector<const void *> m_selection;
    QPointer<CFindBaseDlg> m_window;
    Utils::Binders m_reactions; // last: the reactions end first
};

} // namespace nsFind
