#pragma once
// CSearchDataHolders: the application's answer to where the Search panel keeps its state per
// document: the document base of the open document whose chart model holds the project.

#include "Panovex/Search/SearchDataHolders.h"

namespace kvx {

class IChartModelFinder;

class CSearchDataHolders final : public ISearchDataHolders
{
public:
    explicit CSearchDataHolders(IChartModelFinder &models)
        : m_models(models)
    {}

    ISearchDataHolder *HolderOfProject(XProject *project) override;

private:
    IChartModelFinder &m_models;
};

} // namespace kvx
