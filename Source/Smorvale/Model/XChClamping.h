#pragma once

// XChClamping: a rule set (conditional formatting). Each rule pairs a condition with a look;
// for a box the set answers the looks of the rules whose conditions hold for it. Boxes, field
// values and profiles ask a rule set through the two condition functions below; how the rules
// are kept and their conditions evaluated is the rule set's own business.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChPosition;
class XProperty;

class XChClamping : public virtual XObj
{
public:
    /// How ApplyConditions treats the property it is given.
    enum EConditionMode : int {
        cmFill,    ///< the property afterwards defines only what the rules give
        cmOverlay, ///< what the rules give replaces the property's own values
    };

    /// True while the set holds no rule.
    virtual bool HoldsNoRules() = 0;
    /// True when the set is switched off: its rules are kept but give nothing.
    virtual bool IsSwitchedOff() { return false; }
    /// Applies the rules that hold for `box` to `property` (its own kind says which look);
    /// `field` is -1 for the box as a whole, else the id of the field whose look is asked.
    /// Answers the members the rules decided: with cmFill every member the property now
    /// defines, with cmOverlay the members the rules laid over it; 0 when no rule gave any.
    /// The answered members leave the property's applicable members.
    virtual int ApplyConditions(XProperty *property, XChPosition *box, long field,
                                EConditionMode mode) = 0;

protected:
    ~XChClamping() override = default;
};

} // namespace kvx

namespace kvxconds {

/// Fills `property` with what the rules of `rules` give for `box` alone; answers the members
/// the property defines afterwards (0 for none).
inline int GetConditions(kvx::XProperty *property, kvx::XChPosition *box, kvx::XChClamping *rules,
                         long field)
{
    return rules && property
               ? rules->ApplyConditions(property, box, field, kvx::XChClamping::cmFill)
               : 0;
}

/// Overlays `property` with what the rules of `rules` give for `box`, keeping what no rule
/// gives; answers the members the rules laid over it (0 for none).
inline int DoConditions(kvx::XProperty *property, kvx::XChPosition *box, kvx::XChClamping *rules,
                        long field)
{
    return rules && property
               ? rules->ApplyConditions(property, box, field, kvx::XChClamping::cmOverlay)
               : 0;
}

} // namespace kvxconds
