#pragma once

// XChProfile: a profile of the project, the way the fields of the selected box are presented in
// the profile panel and in printed or exported profiles. The panel, the profile dialogs and the
// template importer reach a profile only through this interface; the project relies on the kind.
//
// The operations beyond the kind answer "nothing" by default, so that objects standing in for
// a profile need only say what they are asked.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CBoxStyle;
class CProfileStyle;
class CShadowStyle;
class XChBoxDesign;
class XChClamping;
class XChPosition;
class XChProfileItem;
class XIterator;

class XChProfile : public virtual XObj
{
public:
    /// The kind member of the profile's style (property kind 30, presence bit 32): 0 empty, 1
    /// HTML, 2 standard, 3 composite; profiles of kind 3 are written only by files from version
    /// 7.242.
    virtual int GetProfileKind() = 0;

    /// Low half the profile id, high half the class id.
    virtual std::int64_t GetKey64() { return -1; }
    virtual int GetId() { return -1; }
    /// Fills the members `style` asks for (all when it asks for none); false, and the mask
    /// cleared, when the profile does not answer.
    virtual bool GetStyle(CProfileStyle & /*style*/) { return false; }
    /// The items of a standard profile in display order; empty for any other kind.
    virtual void GetItems(XPtr<XIterator> * /*out*/) {}
    /// Finds the item of field definition `fieldId` or makes one (-1: a fresh id that shows no
    /// field) and places it just before `before` (null: last), as one undo step.
    virtual bool AddItem(XPtr<XChProfileItem> * /*out*/, int /*fieldId*/, XObj * /*before*/)
    {
        return false;
    }
    /// The primary (`second` false) or secondary member list of a composite profile; with a box
    /// of a record, only the members its conditions do not hide. Empty otherwise.
    virtual void GetCompositeProfiles(bool /*second*/, XPtr<XIterator> * /*out*/,
                                      XChPosition * /*position*/)
    {}
    /// Appends a profile to a member list (taking it out of the other one), as one undo step;
    /// false for null, for a composite profile and for a profile that would contain itself.
    virtual bool AddCompositeProfile(bool /*second*/, XObj * /*profile*/) { return false; }
    /// Moves a member just before `before` (null: last) in the list that holds it.
    virtual void MoveCompositeProfile(XObj * /*before*/, XObj * /*profile*/) {}
    /// Makes the profile's condition item; `item` receives it and `design` the box design it
    /// holds. False when none could be made.
    virtual bool NewConditionItem(XPtr<XObj> * /*item*/, XPtr<XChBoxDesign> * /*design*/,
                                  bool /*flag*/)
    {
        return false;
    }
    /// The condition set of the caption side: its id (0), or -1 when there is none.
    virtual int GetCaptionConditions(XPtr<XChClamping> * /*out*/) { return -1; }
    /// The condition set of the value side and of the whole profile: its id (1), or -1.
    virtual int GetValueConditions(XPtr<XChClamping> * /*out*/) { return -1; }
    /// The box shadow and the box look, with the conditions applied for a box of a record.
    virtual void GetShadowStyle(CShadowStyle & /*out*/, XChPosition * /*position*/) {}
    virtual void GetBoxStyle(CBoxStyle & /*out*/, XChPosition * /*position*/) {}

protected:
    ~XChProfile() override = default;
};

} // namespace kvx
