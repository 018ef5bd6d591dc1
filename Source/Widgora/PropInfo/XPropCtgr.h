#pragma once
// CXPropCtgr: the category row of one style kind in the property catalogue, followed by the
// rows of its attributes. The property object it holds (one reference) gives the values the
// attributes show; its kind is the category's key in the catalogue. A category is added to
// the catalogue (CXPropInfo::addCtgr) before its attributes, which are then added with
// operator+ in row order: `info.addCtgr(std::move(box)) + colour + width`. A category takes no
// part in a sheet (passive) until the sheet includes it, or, in the catalogue that follows the
// selection, while the selection has no property of its kind.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/PropInfo/XPropAttr.h"

namespace kvx {

class CXPropInfo;

class CXPropCtgr : public CXPropAttr
{
public:
    explicit CXPropCtgr(XProperty *property);
    CXPropCtgr(const CXPropCtgr &) = default;
    CXPropCtgr &operator=(const CXPropCtgr &) = default;
    ~CXPropCtgr() override;

    /// Adds `attr` as the catalogue's next row: its category is this one, and the category's
    /// first row (when it had none) and last row follow. Nothing before the category is in a
    /// catalogue. The category, for a chain of additions.
    CXPropCtgr &operator+(CXPropAttr &attr);

    /// The rows of the category's attributes; false, both -1, while it has none.
    bool getChildRows(int &firstRow, int &lastRow) const override;
    /// Loading (`load`): works out each attribute's state from the category's property (the
    /// members the selection agrees on); storing: nothing beyond the attributes' own exchange.
    void doExchange(bool load) override;
    /// Hands the category's property, limited to `attr`'s members, to the catalogue's agent;
    /// false without a catalogue or an agent, or when the agent refuses it.
    virtual bool doSetXProp(CXPropAttr &attr);

    CXPropInfo *getPropInfo() const { return m_pPropInfo; }
    /// The property object, without a new reference.
    XProperty *getXProperty() const { return m_property.Get(); }
    EXProperty getKind() const;
    /// The category's own row (one before its first attribute's); 0 before it is added.
    int getItsRow() const { return m_nItsRow; }
    bool isPassiveCategory() const { return m_bPassive; }
    /// Passive: the property lets go of the values it held (back to its kind's defaults) and
    /// every attribute is disabled (and lets go of what it holds).
    void setPassive(bool passive);

private:
    friend class CXPropInfo;

    bool m_bPassive = true;
    int m_nFirstRow = -1;
    int m_nLastRow = -1;
    int m_nItsRow = 0;
    CXPropInfo *m_pPropInfo = nullptr;
    XPtr<XProperty> m_property;
};

} // namespace kvx
