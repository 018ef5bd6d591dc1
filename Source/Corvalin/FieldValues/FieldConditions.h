#pragma once

// XFieldConditions: the rule evaluation the field values and field formats call. The rule sets
// are a chart's, and a field definition's own, which the project files under the field
// definition's id. The service answers through the rule sets themselves (XChClamping), as boxes
// do; a tool may install another one in its place.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChPosition;
class XProperty;

class XFieldConditions
{
public:
    /// Applies `rules` to `property` for `box` on top of the property's own values; `level` is a
    /// field id, -1 for a field's own rules on text and shadow, -2 for picture and picture
    /// shadow. Answers the members applied, 0 when none.
    virtual int DoConditions(XProperty *property, XChPosition *box, XObj *rules, long level) = 0;
    /// Whether `rules` holds no rule items.
    virtual bool IsEmpty(XObj *rules) = 0;
    /// The rule set of `chart` into `out`; false and null when it has none.
    virtual bool GetChartRules(XObj *chart, XPtr<XObj> *out) = 0;
    /// The rules `project` keeps for field definition `fieldDefId` (the field's own rules)
    /// into `out`; false and null when it keeps none.
    virtual bool GetFieldRules(XObj *project, int fieldDefId, XPtr<XObj> *out) = 0;

protected:
    ~XFieldConditions() = default;
};

/// The installed service (not owned), or the one answering through the rule sets when none is
/// installed. The installer keeps its service alive until it installs null again.
XFieldConditions *FieldConditions();
void SetFieldConditions(XFieldConditions *service);
/// The service that answers through the rule sets themselves; the rule sets define it
/// (Clampings/RuleSetConditions.cpp).
XFieldConditions &RuleSetConditions();

} // namespace kvx
