#pragma once
// CXPropInfo: the live catalogue of the formatting of what is selected, through which the
// format sheets, the ribbon's text commands and the galleries read and change it. It holds one
// category row (CXPropCtgr) for each of fourteen property kinds, each followed by the rows of
// its attributes (CXPropAttr, one per editable member group), built by CXPropStdRows.
// An outside owner of the selected items, the property agent (the tool of the active chart
// window, a dialog's edit copy), hands the catalogue the properties of its items; the
// catalogue merges them per kind (what all agree on) and works out, row by row, whether a
// member can be edited and whether all items agree on it. An edit of a row goes straight back
// to the agent, limited to the row's members, which applies it as one undoable step.
// The catalogue holds its agent with one reference and refuses to change agents while the
// current or the new one is busy. The application makes one global catalogue at start-up
// (createGlobalPropInfo), which follows the application's notices: a selection change gives it
// the view's tool as agent, a change of items refreshes it, a closed document drops the agent
// (even a busy one).
// Dialogs make private catalogues (their own agent), which ignore the notices.
// Rows count from 1; a category's own row is one before its first attribute's.
// User-interface thread only.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropEvent.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Services/XTextSink.h"

#include "Smorvale/Model/XProperty.h"

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kvx {

class CStdPropList;
class CXPropAttr;
class CXPCText;
class IXPropSheetCallBack;
class CXPropCtgr;
class IXPropAgent;
class IXPropSelector;

class CXPropInfo final : public INotifyElement, private IXPropEvent, private IXPropSink
{
public:
    /// Makes the global catalogue (once; a second call answers the first) and, given `app`,
    /// registers it at the tail of the application's observers (unless it follows one
    /// already); the catalogue.
    static CXPropInfo *createGlobalPropInfo(XChartApp *app = nullptr);
    /// Releases the global catalogue (forgotten first, then unregistered, then deleted);
    /// nothing without one.
    static void releaseGlobalPropInfo();
    /// The global catalogue; none before createGlobalPropInfo or after the release.
    static CXPropInfo *getGlobalPropInfo();
    /// The callback that opens the application's format sheet; none until one is set.
    static IXPropSheetCallBack *getGlobalPropSheetCallBack();
    static void setGlobalPropSheetCallBack(IXPropSheetCallBack *callBack);

    /// How a catalogue is built: with the fourteen standard categories and their attributes,
    /// or without rows (a sheet that builds its own).
    enum EBuild { withStdRows, withoutRows };
    explicit CXPropInfo(EBuild build = withStdRows);
    ~CXPropInfo() override;
    CXPropInfo(const CXPropInfo &) = delete;
    CXPropInfo &operator=(const CXPropInfo &) = delete;

    // ---- the agent and the analysis ----
    /// Makes `agent` the current agent (one reference; the former one released) and refreshes
    /// the catalogue, also when `agent` is current already. Nothing at all while the current
    /// or the new agent is busy.
    void setPropAgent(IXPropAgent *agent);
    /// Forgets `agent` when it is the current one (and refreshes); nothing otherwise.
    void releasePropAgent(IXPropAgent *agent);
    IXPropAgent *getPropAgent() const { return m_pAgent; }
    /// Every category passive: the start of an analysis.
    void prepareAnalyzer();
    /// Merges `property` into the category of its kind (the first of a kind is copied and
    /// makes the category active, later ones intersect); false, nothing changed, for a kind
    /// without a category.
    bool analyze(XProperty *property) override;
    /// Analyses the agent's properties again and works out every attribute's state.
    void refreshAnalyzer();
    /// Hands `property`, limited to `members`, to the agent; false without one.
    bool doSetXProp(XProperty *property, long members);
    /// The catalogue as the analyzer an object fills its properties into (see `analyze`).
    IXPropSink *getPropAnalyzer() { return this; }
    /// The catalogue's event sink: applying a list hands it to the current agent.
    IXPropEvent *getPropEvent() { return this; }
    /// A new list with the catalogue's sink holding the property of every active category,
    /// in ascending kind, whose kind `selector` does not name: a duplicate with `copy`, else
    /// the catalogue's own object. Each property of `base`, when given, is duplicated and
    /// added too (a kind held already is intersected). The caller owns the list.
    std::unique_ptr<CStdPropList> createStdPropList(IXPropSelector *selector, bool copy,
                                                    const CStdPropList *base);
    /// Applies `list` through the agent, or, without a list, a list of every active
    /// category; false without an agent or when it refuses.
    bool onApply(CStdPropList *list);

    // ---- the editing interfaces of the ribbon and the galleries ----
    // Each answers none when its category is missing or passive, or its row is not editable.
    CXPropAttr *getBoxShape() const { return sinkRow(xpBoxStyle, 1); }
    CXPropAttr *getBoxBackground() const { return sinkRow(xpBoxStyle, 2); }
    CXPropAttr *getBorderStyle() const { return sinkRow(xpBoxStyle, 3); }
    CXPropAttr *getBorderColor() const { return sinkRow(xpBoxStyle, 4); }
    CXPropAttr *getBorderLine() const { return sinkRow(xpBoxStyle, 5); }
    CXPropAttr *getBoxShadow() const { return sinkRow(xpBoxShadow, 1); }
    CXPropAttr *getLnStyle() const { return sinkRow(xpLineStyle, 1); }
    CXPropAttr *getLnColor() const { return sinkRow(xpLineStyle, 2); }
    CXPropAttr *getLnWidth() const { return sinkRow(xpLineStyle, 3); }
    CXPropAttr *getLnArrow() const { return sinkRow(xpLineStyle, 4); }
    CXPropAttr *getLnShadow() const { return sinkRow(xpLineShadow, 1); }
    /// The text sink over the current agent (the text commands' target); none without an
    /// agent or while the text category is passive.
    std::optional<CXTextSink> getText() const;
    /// The text category's rows as the text editing interface; none while the text category
    /// is missing or passive.
    CXPCText *getTextRows() const;
    /// The text-colour sink; none also while the text colour row is not editable.
    std::optional<CXTextSink> getTextColor() const;
    /// The names of the active categories, in row order ("box", "text", "line", ...).
    QStringList activeCategoryNames() const;

    // ---- the notices (the global catalogue only) ----
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnItemsChanged(XUpdator *updator) override;
    void OnDocumentClosed(XProject *project) override;

    // ---- rows ----
    /// A search over the categories: `iter` is called with each category (from the first
    /// row, or from the last) and the user data until `cond` holds for one, the result.
    class CFnInfo
    {
    public:
        using FnIter = std::function<void(CXPropCtgr *, void *)>;
        using FnCond = std::function<bool(CXPropCtgr *, void *)>;
        CFnInfo(FnIter iter, FnCond cond, void *data = nullptr, bool fromFirst = true)
            : m_fnIter(std::move(iter))
            , m_fnCond(std::move(cond))
            , m_bFromFirst(fromFirst)
            , m_pData(data)
        {}
        const FnIter &getIter() const { return m_fnIter; }
        const FnCond &getCond() const { return m_fnCond; }
        bool isFromFirst() const { return m_bFromFirst; }
        CXPropCtgr *getResult() const { return m_pResult; }
        void *getData() const { return m_pData; }

    private:
        friend class CXPropInfo;
        FnIter m_fnIter;
        FnCond m_fnCond;
        bool m_bFromFirst = true;
        CXPropCtgr *m_pResult = nullptr;
        void *m_pData = nullptr;
    };

    /// Takes `ctgr` in as the next row, passive, keyed by its property's kind; a second
    /// category of a kind, or one without a property, is refused (null). The category.
    CXPropCtgr *addCtgr(std::unique_ptr<CXPropCtgr> ctgr);
    /// Appends `attr` as the next row (CXPropCtgr::operator+ calls it); its row.
    int addRow(CXPropAttr *attr);
    int getRowCount() const { return int(m_rows.size()); }
    bool isValidRow(int row) const { return row >= 1 && row <= getRowCount(); }
    /// The row `row`; none outside the rows.
    CXPropAttr *getRow(int row) const { return isValidRow(row) ? m_rows[std::size_t(row - 1)] : nullptr; }
    /// The category of property kind `kind`; none when the catalogue has none.
    CXPropCtgr *getCtgr(EXProperty kind) const;
    CXPropCtgr *getBoxCtgr() const { return getCtgr(xpBoxStyle); }
    CXPropCtgr *getLineCtgr() const { return getCtgr(xpLineStyle); }
    CXPropCtgr *getTextCtgr() const { return getCtgr(xpTextStyle); }
    CXPropCtgr *getPictCtgr() const { return getCtgr(xpPictureStyle); }
    CXPropCtgr *getSpacingCtgr() const { return getCtgr(xpSpacingStyle); }
    CXPropCtgr *getPosLayoutCtgr() const { return getCtgr(xpPosLayout); }
    /// Runs the search `info` (its result set); the category found, or none.
    CXPropCtgr *searchCtgr(CFnInfo &info) const;
    /// Keeps `attr` for the catalogue's life (the standard rows' attributes); the row.
    CXPropAttr &keepAttr(std::unique_ptr<CXPropAttr> attr);
    IXPropSelector *getPropSelector() const { return m_pPropSelector; }
    /// Makes `selector` (one reference) limit what the agent hands over, and refreshes.
    void setPropSelector(IXPropSelector *selector);

private:
    bool ApplyPropList(CStdPropList *list) override { return onApply(list); }
    bool isGlobal() const { return this == getGlobalPropInfo(); }
    /// The editable attribute `position` rows after the category of `kind`, or none.
    CXPropAttr *sinkRow(EXProperty kind, int position) const;

    IXPropAgent *m_pAgent = nullptr;
    IXPropSelector *m_pPropSelector = nullptr;
    std::vector<CXPropAttr *> m_rows;
    std::map<EXProperty, CXPropCtgr *> m_ctgrMap;
    std::vector<std::unique_ptr<CXPropCtgr>> m_ctgrs;
    std::vector<std::unique_ptr<CXPropAttr>> m_attrs;
};

} // namespace kvx
