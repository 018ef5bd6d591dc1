#pragma once

// CCriteria: a named condition of the project, an expression over field values and constants
// that selects boxes. Expression groups, rules, conditional formats and the conditions of box
// layout items refer to criteria by id. The criterion with id 0 is built in: "All Boxes",
// always the constant true, never changed.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CCriteria final : public XChCriteria, public CDataTNamed
{
public:
    friend class TClassCreator<CCriteria>;

    /// The id of the built-in criterion "All Boxes".
    static constexpr int allBoxesId = 0;

    enum ETag : int {
        tagExpression = 17, ///< the expression's stored form (byte block)
        tagRefresh = 28,    ///< no data, never stored: refreshes the criterion's dependents
    };

    // XChCriteria
    int GetId() override;

    // XDataUnknown
    int GetClassId() override;
    /// A copy of the expression as an object value; always true.
    bool GetValue(XVariant &out) override;
    /// An expression object becomes the new expression (as its stored form); any other value
    /// renames the criterion.
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;

    // XObject
    std::int64_t GetKey64() override;
    /// The name, not the expression.
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    /// The field definitions and constants of the expression, then the base's references.
    void WriteHeader(XAction &action) override;
    /// The expression (in the stored form of the target version), then the name.
    void WriteOwnFields(XAction &action) override;

    /// The expression itself (never null while attached), for the criterion's own users.
    CExpression *Expression() const { return m_expression.Get(); }

private:
    friend struct CCriteriaFields;
    CCriteria(CDataUnknown *holder, int id);
    ~CCriteria() override;

    bool isAllBoxes();
    void applyExpression(const char *data, int count);
    void refreshDependents();
    void refreshExpGroup();

    XPtr<CExpression> m_expression;
};

} // namespace kvx
