#pragma once
// CRepFontTreePg: the report settings page "Format": the tree of the report's parts, each
// drawn in its own face and colour; "&Format..." opens the application's format sheet on the
// selected part's text style, and what the sheet changes lands in that part at once. Under
// "Grid Properties": whether the report shows grid lines and the fills of its odd and even
// rows ("No background" stores none). Every change goes straight into the report edit copy.
// The page is the property agent of the private catalogue the Format button makes: it hands
// over the selected part's style and takes changes back into it. It holds one reference on
// itself, so the catalogue's releases never destroy it; the sheet deletes it. While the
// application has no format sheet to answer (no global sheet callback), Format stays off.

#include "Corvalin/Model/PropAgent.h"
#include "Smorvale/Model/XObj.h"
#include "Widgora/ReportWizard/ReportPage.h"

#include <cstdint>

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QTreeWidgetItem;

namespace kvx {

class CColorPicker;
class CGroupFntTree;
class CTextStyle;
class XProject;

class CRepFontTreePg final : public CReportPage, public IXPropAgent, public CObj
{
public:
    static constexpr unsigned kTemplateId = 5255;
    static constexpr unsigned kTreeId = 1610;
    static constexpr unsigned kFormatId = 5380;
    static constexpr unsigned kShowGridId = 5295;
    static constexpr unsigned kOddId = 1014;
    static constexpr unsigned kEvenId = 1015;

    CRepFontTreePg(CReportWrap &report, XProject *project);
    ~CRepFontTreePg() override;

    bool InitControls() override;
    int OnSetActive() override;
    bool GetTipText(unsigned id, QString &text) override;

    /// "&Format...": the format sheet over the selected part's style; nothing without one.
    void OnFormat();
    /// "Show &Grid": the report's grid flag inverted, the box showing it.
    void OnShowGrid();
    /// A picker's choice: `colour` (noColor for no fill) for the rows of picker `id`.
    void OnColourChosen(std::uint32_t colour, int id);
    /// Format is on exactly while the selected item carries a style and a sheet can open.
    void UpdateFormatButton();

    // IXPropAgent: the selected part's text style.
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;
    bool SetStdPropList(CStdPropList *list) override;

    CGroupFntTree *Tree() const { return m_tree; }
    CColorPicker *OddPicker() const { return m_odd; }
    CColorPicker *EvenPicker() const { return m_even; }

private:
    QTreeWidgetItem *SelectedItem() const;
    CTextStyle *SelectedStyle() const;
    /// Takes `property`'s members (the mask) into the selected style and redraws its item.
    bool TakeStyle(const XProperty &property, std::int32_t mask);

    XProject *m_project;
    CGroupFntTree *m_tree = nullptr;
    QPushButton *m_format = nullptr;
    QCheckBox *m_showGrid = nullptr;
    CColorPicker *m_odd = nullptr;
    CColorPicker *m_even = nullptr;
};

} // namespace kvx
