#pragma once
// CXLegendPropSheet: the "Legend Properties" sheet: the pages of the legend's own box (its
// fill and border, its shadow) and the Legend page of its entries, with no scope panel, and
// one more button, "Auto", enabled when the chart holds conditional formats, which closes the
// sheet as OK does.

#include "Stepmora/Sheets/XNewPropSheet.h"

namespace kvx {

class CXLegendPropSheet final : public CXNewPropSheet
{
public:
    static constexpr unsigned int kAutoId = 1258;

    CXLegendPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                      unsigned startPage = 0);

    /// The chart holds conditional formats ("Auto" is enabled).
    void SetHasConditions(bool on) { m_hasConditions = on; }
    void GetButtons(std::vector<ButtonInfo> &buttons) override;

protected:
    void OnInitDialog() override;

private:
    bool m_hasConditions = false;
};

} // namespace kvx
