#pragma once

// CRefGroup: the group view of a criterion of the same id, as any holder other than the project
// keeps it: it shows the criterion's name and expression and edits them, and has no group
// settings of its own. CExpGroup (the project's groups) builds on it. Both answer class -14;
// the class's creator picks the project's kind when the holder is the project.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class CExpression;

namespace kvx {

class CExpGroupStyle;
class XChCriteria;

class CRefGroup : public XChExpGroup, public CDataHolded
{
public:
    class Creator;

    /// The id of the group of the built-in criterion "All Boxes".
    static constexpr int allBoxesId = 0;
    /// Records a file older than the criteria's own storage keeps on the group.
    enum ELegacyTag : int {
        tagExpression = 17,
        tagName = 3,
    };

    // XChExpGroup (the project's use)
    /// The field definitions the criterion's expression uses; answers whether it uses any
    /// field.
    bool GetFieldDefs(XIterator **out) override;
    /// True when the group cannot be shown as a group of a chart (it is volatile).
    bool Check() override;
    /// A group that only refers to its criterion cannot tell: it answers true.
    bool IsVolatile() override;

    /// A copy of the criterion's expression; null without a criterion.
    void GetExpression(XPtr<CExpression> *out);
    /// The criterion's own expression, to evaluate without a copy (the criterion keeps it);
    /// null when the criterion is none of this engine's criteria or holds no expression.
    CExpression *CriterionExpression() const;
    /// The criterion; false without one.
    bool GetCriteria(XPtr<XChCriteria> *out);
    /// Takes `criteria` as its criterion when it has none (undo brings a criterion back after
    /// its group).
    void JoinCriteria(CDataUnknown *criteria);
    /// Fills the members `style` asks for; a reference group has no style and answers false.
    virtual bool GetStyle(CExpGroupStyle &style);
    /// The field definitions chosen for the group; empty for a reference group. (Named apart
    /// from GetFieldDefs, which answers the fields the criterion's expression uses.)
    virtual bool GetGroupFieldDefs(XPtr<XIterator> *out);

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    /// The criterion's name as text; false without a criterion.
    bool GetValue(XVariant &out) override;
    /// A text renames the criterion (not the built-in one).
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;

    // XProped
    int GetPropIds(const int **ids) override;

    // XObject
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

protected:
    CRefGroup(CDataUnknown *holder, int id);
    ~CRefGroup() override;

    bool isAllBoxes() { return GetId() == allBoxesId; }
    /// The criterion as a persistent object; null without one.
    CDataUnknown *criteriaObject() const { return m_criteria.Get(); }
    /// Fills the expression member (kind 31 only); the base of both groups' GetProp.
    bool fillRefProp(XProperty *property, std::int32_t requested);
    /// Applies the expression member to the criterion.
    void applyRefProp(XProperty *property);

private:
    friend struct CRefGroupFields;

    XPtr<CDataUnknown> m_criteria; ///< bound at Attach, released at Detach; not stored
};

} // namespace kvx
