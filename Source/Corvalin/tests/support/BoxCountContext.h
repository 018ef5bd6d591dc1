#pragma once

// CBoxCountContext: a condition evaluated for one real box after another, as a criterion is
// counted over a chart. Field values are the box's own (its person's for record fields); a
// field the box has no value of counts as empty and hidden.

#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Model/XObj.h"

namespace kvx {

class CPosition;

namespace test {

class CBoxCountContext final : public CObj, public expression::ICountContext
{
public:
    /// The box the next evaluation reads (not counted).
    void MoveTo(CPosition *box) { m_box = box; }

    XLocaleInfo *GetLocaleInfo() override { return nullptr; }
    bool GetFields(XIterator **) override { return false; }
    bool IsFieldHidden(XObj *field) override { return IsFieldEmpty(field); }
    bool IsCountExcluded() override { return false; }
    bool IsCalculateExcluded(XObj *) override { return false; }
    bool IsFieldEmpty(XObj *field) override;
    bool GetFieldValue(XObj *field, XVariant &out, bool watched) override;
    bool GetFieldText(XObj *field, XVariant &out, bool watched) override;
    int GetLevel() override;
    bool GetVariable(QStringView, XVariant &) override { return false; }

private:
    CPosition *m_box = nullptr;
};

} // namespace test
} // namespace kvx
