#pragma once
// CXPropAttr: one attribute row of the property catalogue (a colour, a line width, a font
// face...): the category it belongs to, its state on the current sheet and the member bits of
// the style it shows. States: 0 disabled, 1 read-only, 2 editable, 3 doubtful (editable, but
// the edited property does not hold every member the attribute shows).
// An edit of the row (setValue, then onStoreCtl) writes the row's members into its category's
// property and hands that property, limited to the row's members, to the catalogue's agent.

namespace kvx {

class CXPropCtgr;
class CXPropInfo;
class XProperty;

class CXPropAttr
{
public:
    enum EState : int { stDisabled = 0, stReadOnly = 1, stEditable = 2, stDoubtful = 3 };

    explicit CXPropAttr(long propFlag = 0, int state = stDisabled)
        : m_nState(state)
        , m_lPropFlag(propFlag)
    {}
    CXPropAttr(const CXPropAttr &) = default;
    CXPropAttr &operator=(const CXPropAttr &) = default;
    virtual ~CXPropAttr() = default;

    /// Moves the value between the row and its control; the attribute's default does nothing.
    virtual void doExchange(bool) {}
    /// Stores the row's value (after a control or a sink set it): nothing, false, for a
    /// disabled row; else the row becomes editable, its value goes into the category's
    /// property and the category hands it to the agent (its answer).
    virtual bool onStoreCtl();
    /// The rows of the row's children: an attribute has none (both -1, false).
    virtual bool getChildRows(int &firstRow, int &lastRow) const;
    /// Lets go of what the row holds; the attribute holds nothing.
    virtual void releaseObjects() {}

    bool isDisabled() const { return m_nState == stDisabled; }
    bool isReadOnly() const { return m_nState == stReadOnly; }
    bool isEditable() const { return m_nState == stEditable || m_nState == stDoubtful; }
    bool isDoubtful() const { return m_nState == stDoubtful; }
    void doInclude() { m_nState = stEditable; }
    void setState(int state) { m_nState = state; }
    int getState() const { return m_nState; }
    long getPropFlag() const { return m_lPropFlag; }
    CXPropCtgr *getPropCtgr() const { return m_pCtgr; }
    /// The catalogue of the row's category; none without a category.
    CXPropInfo *getPropInfo() const;
    /// An edit of the row: the row's members of `value` go into the category's property and
    /// are stored (onStoreCtl). False, nothing changed, for a row that is not editable or
    /// has no category, or a value of another kind.
    bool setValue(const XProperty &value);

protected:
    friend class CXPropCtgr;

    CXPropCtgr *m_pCtgr = nullptr;
    int m_nState = stDisabled;
    long m_lPropFlag = 0;
};

} // namespace kvx
