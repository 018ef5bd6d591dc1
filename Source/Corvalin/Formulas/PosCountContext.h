#pragma once

// CPosCountContext: what a formula or condition reads while it is evaluated for one chart box
// (or for one person in place of a box): the values and texts of fields, whether a field is
// shown by the box's layout or empty, whether the box is left out of counts, and the box's
// levels. It is made on the stack or inside its user and never handed out.

#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <unordered_set>

class CExpression;

namespace kvx {
class CFieldVal;
class XChPerson;
class XChPosition;
class XProject;
} // namespace kvx

namespace kvxutils {

class CPosCountContext final : public kvx::CObj, public expression::ICountContext
{
public:
    /// `skipFormulaFields` leaves the fields whose values the boxes compute out of the
    /// any-field comparison (a filter compares what the user typed only).
    CPosCountContext(kvx::XProject *project, bool skipFormulaFields);
    ~CPosCountContext() override;
    CPosCountContext(const CPosCountContext &) = delete;
    CPosCountContext &operator=(const CPosCountContext &) = delete;

    /// Points the context at `box`; `layout` names the shown fields (null: the box's own
    /// layout). The fields are listed again only when the layout is another object.
    expression::ICountContext *SetPosition(kvx::XChPosition *box, kvxl6::ILSBoxLayout *layout);
    /// Points the context at a person: every field of the project counts as shown.
    expression::ICountContext *SetPerson(kvx::XChPerson *person);

    kvx::XLocaleInfo *GetLocaleInfo() override;
    bool GetFields(kvx::XIterator **out) override;
    bool IsFieldHidden(kvx::XObj *field) override;
    bool IsCountExcluded() override;
    bool IsCalculateExcluded(kvx::XObj *field) override;
    bool IsFieldEmpty(kvx::XObj *field) override;
    bool GetFieldValue(kvx::XObj *field, kvx::XVariant &out, bool watched) override;
    bool GetFieldText(kvx::XObj *field, kvx::XVariant &out, bool watched) override;
    /// Dates and numbers, whose texts hold digits and a few signs only, are not formatted for
    /// a `needle` with another character.
    bool GetFieldTextToFind(kvx::XObj *field, QStringView needle, kvx::XVariant &out) override;
    int GetLevel() override;
    bool GetVariable(QStringView name, kvx::XVariant &out) override;

    /// How many times the shown fields were listed from a layout (a walk over boxes of one
    /// design lists them once).
    int LayoutReads() const { return m_layoutReads; }

private:
    /// The stored value of the field for the box or the person; null when there is none. A
    /// box's value kept in its table is put into `scratch`.
    const kvx::XVariant *storedValueOf(kvx::XObj *field, kvx::XVariant &scratch) const;
    /// The text of the stored `value` of a field of storage type `type` into `out`.
    bool textOf(int type, const kvx::XVariant &value, kvx::XVariant &out);
    int relativeLevel() const;
    void showLayout(kvxl6::ILSBoxLayout *layout);

    const bool m_skipFormulaFields;
    kvx::XProject *m_project;
    kvx::XChPosition *m_position = nullptr;
    kvx::XChPerson *m_person = nullptr;
    kvx::XPtr<kvxl6::ILSBoxLayout> m_layout;
    /// The shown fields: asked once per field a condition reads, so a set, not a list.
    std::unordered_set<kvx::XObj *> m_layoutFields;
    bool m_listFollowsLayout = true; ///< false while the list holds a person's fields
    int m_layoutReads = 0;
};

/// Whether `condition` holds for `box`, with the fields of `layout` (null: the box's own) as
/// the shown ones. No box, no condition or an empty one: true.
bool TestPosition(kvx::XChPosition *box, CExpression *condition, kvxl6::ILSBoxLayout *layout);

} // namespace kvxutils
