#pragma once

// The tracking fixture with what the tests of accepting, rejecting, merging and listing
// tracked changes share: a person's value typed in, the newest change, the filtered list.

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "TrackingFixture.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace kvx::test {

class TrackingChoicesFixture : public TrackingFixture
{
protected:
    /// The value of the department field of the person `box` shows.
    CFieldVal *DepartmentOf(CPosition *box)
    {
        XPtr<XChPerson> shown;
        box->Record()->GetPerson(&shown);
        auto *person = dynamic_cast<CPerson *>(shown.Get());
        if (!person)
            return nullptr;
        XPtr<XObj> found;
        if (!person->GetFieldValue(Field(COrgFields::departmentField)->CDataTNamed::GetId(),
                                   &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    /// The value of `fieldIndex` (COrgFields' indices) of `person`: the person's own or the
    /// stand-in that becomes its own on the first change.
    CFieldVal *ValueOf(CPerson &person, int fieldIndex)
    {
        XPtr<XObj> found;
        if (!person.GetFieldValue(Field(fieldIndex)->CDataTNamed::GetId(), &found))
            return nullptr;
        return dynamic_cast<CFieldVal *>(found.Get());
    }
    /// The person `box` shows; null for none.
    static CPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> shown;
        box->Record()->GetPerson(&shown);
        return dynamic_cast<CPerson *>(shown.Get());
    }
    /// A person made in the organisation's scenario as one step of the history.
    XPtr<CPerson> MakePerson()
    {
        XPtr<XChScenario> scenario;
        if (Hierarchy().GetScenario(&scenario) == -1 || !scenario)
            return {};
        XPtr<XChPerson> made;
        {
            CDoingScope step(&Project());
            scenario->CreatePerson(&made);
        }
        return XPtr<CPerson>(dynamic_cast<CPerson *>(made.Get()));
    }
    static QString TextOf(CFieldVal *value)
    {
        XVariant now;
        value->GetValue(now);
        return now.GetText();
    }
    void Type(CFieldVal *value, const QString &text)
    {
        XVariant given;
        given.SetText(text);
        CDoingScope step(&Project());
        value->SetValue(given);
    }
    CTrackItem *Newest() const { return tracking->Items().front().Get(); }
    bool Listed(const CTrackItem *item) const
    {
        return std::any_of(tracking->Items().begin(), tracking->Items().end(),
                           [item](const XPtr<CTrackItem> &listed) { return listed.Get() == item; });
    }
    std::vector<CTrackItem *> Effective() const
    {
        XPtr<XIterator> list;
        tracking->GetEffectiveItems(&list);
        std::vector<CTrackItem *> items;
        if (!list || !list->xiRestart())
            return items;
        for (XPtr<XObj> element; list->Next(element);)
            items.push_back(dynamic_cast<CTrackItem *>(element->AsDataUnknown()));
        return items;
    }
};

} // namespace kvx::test
