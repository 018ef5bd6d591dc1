#pragma once
// CFProcAdvFind: the Advanced Find mode's processor. A box of a kind 2, 3 or 4 is a hit when
// the criteria of the current chart's rows hold for it (its shown fields as the formula engine
// reads them); without criteria nothing is a hit. It searches the Advanced Find page's area.

#include "Panovex/Find/FindProcessor.h"

class CExpression;

namespace nsFind {

class IFindSettingsContainer;

class CFProcAdvFind final : public IFindProcessor
{
public:
    explicit CFProcAdvFind(IFindSettingsContainer *container);

    int GetSearchArea() const override;
    int GetSearchMethod() const override { return 2; }
    bool CollectSelectors(kvx::XChPosition *position, FindHits &hits) const override;
    FindConditions Conditions() const override;
    bool Replaces() const override { return false; }
    IFindPage *CreateDialog(QWidget *parent) const override;

    /// The criteria searched by now; none.
    CExpression *Criteria() const;

private:
    IFindSettingsContainer *m_container;
};

} // namespace nsFind
