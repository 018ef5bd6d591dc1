#pragma once
// CXChartPropSheet: the "Chart Properties" sheet over the shown sub-chart's look: its fill and
// border (the Color and Lines page), its shadow, the chart's orientation and peer alignment,
// its sub-chart arrows (when the chart style carries them; the list's text style is their
// label's font) and its chart-wide switches. It applies to the active sub-chart or to the entire chart, never to a selection
// (the scope panel offers no Selection); on the master page only the entire chart. The page
// last left with OK is remembered apart from the other sheets' memory.

#include "Stepmora/Sheets/XNewPropSheet.h"

namespace kvx {

class IPropPreview;

class CXChartPropSheet final : public CXNewPropSheet
{
public:
    CXChartPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                     unsigned startPage = 0);

    /// Builds the pages of the list's box look, box shadow and chart style, in kind order, and
    /// chooses the start page: the first of type `pageType`, or without one (0) the page last
    /// left with OK in a chart sheet.
    void BuildChartPages(unsigned pageType);
    bool HidesSelectionScope() const override { return true; }
    /// The chart is shown on its master page: only the entire chart can be changed.
    void SetMasterPage(bool on) { m_masterPage = on; }
    void SetPreview(IPropPreview *preview) { m_preview = preview; }
    IPropPreview *Preview() const { return m_preview; }
    void accept() override;
    void reject() override;

    /// The property kind of the page last left with OK in a chart sheet; -1: none.
    static int LastActivePage();
    static void SetLastActivePage(int kind);

protected:
    void OnInitDialog() override;

private:
    IPropPreview *m_preview = nullptr;
    bool m_masterPage = false;
};

} // namespace kvx
