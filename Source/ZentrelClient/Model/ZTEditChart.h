#pragma once
// CZTEditChart: the editable chart of one sub-chart that every view of a document showing that
// sub-chart shares. Its chart model owns it (CZTModel::AddEditChart); it goes when the last
// view of the model lets it go, or with the model.

#include "Sharvel/EditChart/ZTEditChartBase.h"

namespace kvx {

class CZTEditChart : public CZTEditChartBase
{
public:
    explicit CZTEditChart(XChSubChart *subChart = nullptr, CTessarinAttr *attributes = nullptr);
    ~CZTEditChart() override;

    /// As the base; when the view is a model's view and it was the last one, the model removes
    /// and deletes this chart: the caller must not use it after a true answer.
    bool RemoveView(CZTView *view) override;
};

} // namespace kvx
