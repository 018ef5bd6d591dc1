#include "Widgora/ReportWizard/RepFontTreePg.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/ReportWizard/GroupFntTree.h"
#include "Widgora/Texts/ReportFormatTexts.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kvx {

namespace {

QString fontTreePgText(std::uint32_t id)
{
    return nmReportFormatText::reportFormatString(id);
}

/// A row-fill picker whose "No background" entry is a choice like a colour: the page hears
/// of it and stores no fill.
class CRowFillPicker final : public CColorPicker
{
public:
    CRowFillPicker(int id, QWidget *parent)
        : CColorPicker(parent)
    {
        setControlId(id);
        setObjectName(QString::number(id));
        SetDefaultText(fontTreePgText(nmReportFormatText::kNoBackground));
        SetNoFillEffect(true);
    }

    void OnTransparentSelected() override
    {
        CColorPicker::OnTransparentSelected();
        handleSelEndOK(noColor);
    }
};

} // namespace

CRepFontTreePg::CRepFontTreePg(CReportWrap &report, XProject *project)
    : CReportPage(kTemplateId,
                  nmReportWizardText::reportWizardString(nmReportWizardText::kFormatTab), report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200),
                nmReportWizardText::reportWizardString(nmReportWizardText::kFormatTab));
    // The page's own reference: the catalogues' releases never bring it to nothing.
    AddRef();
}

CRepFontTreePg::~CRepFontTreePg() = default;

bool CRepFontTreePg::InitControls()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(fontTreePgText(nmReportFormatText::kNarrative), this), 0, 0, 1, 2);
    m_tree = new CGroupFntTree(this);
    grid->addWidget(m_tree, 1, 0, 2, 1);
    m_format = new QPushButton(fontTreePgText(nmReportFormatText::kFormat), this);
    m_format->setObjectName(QString::number(kFormatId));
    grid->addWidget(m_format, 1, 1, Qt::AlignTop);

    auto *box = new QGroupBox(fontTreePgText(nmReportFormatText::kGridProperties), this);
    auto *rows = new QGridLayout(box);
    m_showGrid = new QCheckBox(fontTreePgText(nmReportFormatText::kShowGrid), box);
    m_showGrid->setObjectName(QString::number(kShowGridId));
    rows->addWidget(m_showGrid, 0, 0, 1, 2);
    m_odd = new CRowFillPicker(int(kOddId), box);
    m_even = new CRowFillPicker(int(kEvenId), box);
    auto *oddLabel = new QLabel(fontTreePgText(nmReportFormatText::kOddFill), box);
    oddLabel->setBuddy(m_odd);
    auto *evenLabel = new QLabel(fontTreePgText(nmReportFormatText::kEvenFill), box);
    evenLabel->setBuddy(m_even);
    rows->addWidget(oddLabel, 1, 0);
    rows->addWidget(m_odd, 1, 1);
    rows->addWidget(evenLabel, 2, 0);
    rows->addWidget(m_even, 2, 1);
    grid->addWidget(box, 3, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);

    m_even->SetColor(std::uint32_t(m_report.getClrEven()));
    m_odd->SetColor(std::uint32_t(m_report.getClrOdd()));
    m_showGrid->setChecked(m_report.m_showGrid != 0);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateFormatButton(); });
    connect(m_format, &QPushButton::clicked, this, [this] { OnFormat(); });
    connect(m_showGrid, &QCheckBox::clicked, this, [this] { OnShowGrid(); });
    for (CColorPicker *picker : {m_odd, m_even})
        connect(picker, &CXBasePicker::selEndOk, this, [this](std::uintptr_t colour, int id) {
            OnColourChosen(std::uint32_t(colour), id);
        });
    UpdateFormatButton();
    return true;
}

int CRepFontTreePg::OnSetActive()
{
    if (m_tree)
        m_tree->FillTree(m_report);
    UpdateFormatButton();
    return CReportPage::OnSetActive();
}

bool CRepFontTreePg::GetTipText(unsigned id, QString &text)
{
    switch (id) {
    case kFormatId:
        text = fontTreePgText(nmReportFormatText::kFormatTip);
        return true;
    case kTreeId:
        text = fontTreePgText(nmReportFormatText::kTreeTip);
        return true;
    default:
        return false;
    }
}

QTreeWidgetItem *CRepFontTreePg::SelectedItem() const
{
    // The current item counts only while it is selected (focus alone makes an item current).
    QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
    return item && item->isSelected() ? item : nullptr;
}

CTextStyle *CRepFontTreePg::SelectedStyle() const
{
    return CGroupFntTree::StyleOf(SelectedItem());
}

void CRepFontTreePg::UpdateFormatButton()
{
    if (m_format)
        m_format->setEnabled(SelectedStyle() && CXPropInfo::getGlobalPropSheetCallBack());
}

void CRepFontTreePg::OnFormat()
{
    IXPropSheetCallBack *sheet = CXPropInfo::getGlobalPropSheetCallBack();
    if (!SelectedStyle() || !sheet)
        return;
    CXPropInfo catalogue;
    catalogue.setPropAgent(this);
    sheet->doInfoPropSheet(&catalogue, this, 0, nullptr);
    // The catalogue lets the page go as it ends, here.
}

void CRepFontTreePg::OnShowGrid()
{
    m_report.m_showGrid = m_report.m_showGrid ? 0 : 1;
    m_report.m_members |= CReportStyle::mPage;
    if (m_showGrid)
        m_showGrid->setChecked(m_report.m_showGrid != 0);
}

void CRepFontTreePg::OnColourChosen(std::uint32_t colour, int id)
{
    if (id == int(kOddId)) {
        m_report.setClrOdd(colour);
        m_report.m_members |= CReportStyle::mOddRows;
    } else if (id == int(kEvenId)) {
        m_report.setClrEven(colour);
        m_report.m_members |= CReportStyle::mEvenRows;
    }
}

void CRepFontTreePg::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    CTextStyle *style = SelectedStyle();
    if (!style || !sink)
        return;
    XPtr<CTextStyleProp> property(new CTextStyleProp);
    static_cast<CTextStyle &>(*property) = *style;
    if (selector && (!selector->hasPropId(xpTextStyle) || !selector->preAnalyze(property.Get())))
        return;
    sink->analyze(property.Get());
}

bool CRepFontTreePg::TakeStyle(const XProperty &property, std::int32_t mask)
{
    CTextStyle *style = SelectedStyle();
    const CTextStyle *taken = CTextStyleProp::recordOf(property);
    if (!style || !taken)
        return false;
    style->m_members = ~mask & CTextStyle::AllMembers;
    style->CompleteMembers(*taken);
    m_tree->ReinsertItem(SelectedItem());
    UpdateFormatButton();
    return true;
}

bool CRepFontTreePg::SetXProp(XProperty *property)
{
    if (!SelectedStyle())
        return false;
    return property && TakeStyle(*property, property->GetMembers());
}

bool CRepFontTreePg::SetStdPropList(CStdPropList *list)
{
    if (!SelectedStyle())
        return false;
    XProperty *property = list ? list->Find(xpTextStyle) : nullptr;
    if (!property)
        return true; // a list without a text style changes nothing
    return TakeStyle(*property, property->GetMembers());
}

} // namespace kvx
