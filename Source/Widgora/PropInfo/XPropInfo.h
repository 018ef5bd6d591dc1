#pragma once
// CXPropInfo: the process's property catalogue, through which the format sheets reach the
// properties of what the user edits. It holds the current property agent (the tool of the
// active chart window, a dialog's edit copy) with one reference, refuses to change agents
// while the current or the new one is busy, and makes property lists over the agent's
// properties that carry its event sink (applying a list hands it to the agent). The
// application makes the one catalogue at start-up (createGlobalPropInfo) and releases it last
// at its end (releaseGlobalPropInfo). User-interface thread only.
// The catalogue's rows describe what the sheets can show: one category row per style kind
// (CXPropCtgr, which the catalogue keeps) followed by its attribute rows (CXPropAttr, kept by
// whoever made them, usually the category). Rows count from 1; a category's own row is one
// before its first attribute's.

#include "Corvalin/Model/PropEvent.h"
#include "Panovex/Services/XTextSink.h"

#include "Smorvale/Model/XProperty.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kvx {

class CStdPropList;
class CXPropAttr;
class CXPropCtgr;
class IXPropAgent;
class IXPropSelector;

class CXPropInfo final : private IXPropEvent
{
public:
    /// Makes the global catalogue (once; a second call answers the first); the catalogue.
    static CXPropInfo *createGlobalPropInfo();
    /// Releases the global catalogue (its agent let go); nothing without one.
    static void releaseGlobalPropInfo();
    /// The global catalogue; none before createGlobalPropInfo or after the release.
    static CXPropInfo *getGlobalPropInfo();

    CXPropInfo();
    ~CXPropInfo();
    CXPropInfo(const CXPropInfo &) = delete;
    CXPropInfo &operator=(const CXPropInfo &) = delete;

    /// Makes `agent` the current agent (one reference; the former one released). Nothing
    /// while the current or the new agent is busy, or when it is current already.
    void setPropAgent(IXPropAgent *agent);
    /// Forgets `agent` when it is the current one.
    void releasePropAgent(IXPropAgent *agent);
    IXPropAgent *getPropAgent() const { return m_pAgent; }
    /// The catalogue's event sink: applying a list hands it to the current agent.
    IXPropEvent *getPropEvent() { return this; }
    /// A new list with the catalogue's sink holding the current agent's properties that
    /// `selector` (when given) accepts, added (intersected over several objects) with `add`,
    /// else stored; `base`, when given, completes it. The caller owns it.
    std::unique_ptr<CStdPropList> createStdPropList(IXPropSelector *selector, bool add,
                                                    const CStdPropList *base);
    /// The text sink over the current agent (the text commands' target); none without one.
    std::optional<CXTextSink> getText() const;
    /// The text-colour sink over the current agent; none without one.
    std::optional<CXTextSink> getTextColor() const { return getText(); }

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
    IXPropSelector *getPropSelector() const { return m_pPropSelector; }
    void setPropSelector(IXPropSelector *selector) { m_pPropSelector = selector; }

private:
    bool ApplyPropList(CStdPropList *list) override;

    IXPropAgent *m_pAgent = nullptr;
    IXPropSelector *m_pPropSelector = nullptr;
    std::vector<CXPropAttr *> m_rows;
    std::map<EXProperty, CXPropCtgr *> m_ctgrMap;
    std::vector<std::unique_ptr<CXPropCtgr>> m_ctgrs;
};

} // namespace kvx
