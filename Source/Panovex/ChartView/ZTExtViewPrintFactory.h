#pragma once
// The extended chart view's printing as the application object's sub-chart print view: the
// factory a program names with SetSubchartPrintViewFactory. Each view it makes is the extended
// view's hidden print view, a child of the given window that is never shown.

#include "Panovex/App/SubchartPrinting.h"

namespace kvx {

class CZTExtViewPrintFactory final : public ISubchartPrintViewFactory
{
public:
    std::unique_ptr<ISubchartPrintView> CreatePrintView(QWidget *parent) override;
};

} // namespace kvx
