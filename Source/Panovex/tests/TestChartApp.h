#pragma once
// What the application-services tests share: an application object (a program's application
// class supplies its print data) that records the find-by-photo palette it was asked to show.

#include "Panovex/App/ChartAppImpl.h"

#include <vector>

namespace kvx::test {

class CTestChartApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void implementShowDockableFindByFace(bool show) override { shownFindByFace.push_back(show); }

    std::vector<bool> shownFindByFace;
};

} // namespace kvx::test
