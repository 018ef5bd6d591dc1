#pragma once
// CZTEditSelection: the main chart view's selection: the chart library's selection with a
// switch that hides its marks (the tools that show no selection turn it off). Hidden, the
// marks are not drawn and the selection stays as it is.

#include "Tessarin/Elements/ZTSelection.h"

namespace kvx {

class CZTEditSelection final : public CZTSelection
{
public:
    CZTEditSelection() = default;

    void ShowSelection(bool show) override { m_showMarks = show; }
    bool IsShowSelection() const override { return m_showMarks; }

    /// The element types of every selected element, or-ed; 0 for an empty selection.
    static int GetSelectionTypes(const CZTSelection &selection);

private:
    bool m_showMarks = true;
};

} // namespace kvx
