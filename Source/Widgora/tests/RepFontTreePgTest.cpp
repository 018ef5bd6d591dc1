// The Format page of the report settings sheet: the tree of the report's parts, each drawn in
// its part's face and colour at 8 points; Format opening the application's format sheet on the
// selected part, with what the sheet changes landing in that part only; the grid lines and
// the row fills.

#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/ReportWizard/GroupFntTree.h"
#include "Widgora/ReportWizard/RepAvailList.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSummaryPg.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace kvx::test {
namespace {

using nmZTUI::Popup::CColorGridPopup;

/// The application's format sheet as a test sees it: it records what it was opened on and
/// changes the font of the part it is handed (the face, the size, the colour) as a user
/// would, through one property or through the applied list.
class CRecordingSheet final : public IXPropSheetCallBack
{
public:
    enum class EApply { oneProperty, wholeList, nothing };

    int doListPropSheet(CStdPropList *, QWidget *, unsigned) override { return 0; }
    int doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned flags,
                        CStdPropList *list) override
    {
        ++m_opened;
        m_parent = parent;
        m_flags = flags;
        m_list = list;
        CXPropCtgr *text = info ? info->getTextCtgr() : nullptr;
        if (!text || text->isPassiveCategory() || !text->getXProperty())
            return 0;
        const auto *shown = CTextStyleProp::recordOf(*text->getXProperty());
        if (!shown)
            return 0;
        m_shownFace = shown->FaceName();
        m_shownHeight = shown->m_font.lfHeight;
        XPtr<CTextStyleProp> edit(new CTextStyleProp);
        edit->SetFaceName(m_face);
        edit->m_font.lfHeight = m_height;
        edit->m_color = m_colour;
        edit->m_members = CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mColor;
        switch (m_apply) {
        case EApply::oneProperty:
            return info->doSetXProp(edit.Get(), edit->m_members) ? 1 : 0;
        case EApply::wholeList: {
            CStdPropList changed(info->getPropEvent());
            changed.AddProperty(edit.Get());
            return info->onApply(&changed) ? 1 : 0;
        }
        case EApply::nothing:
            return 0;
        }
        return 0;
    }

    EApply m_apply = EApply::oneProperty;
    QString m_face = QStringLiteral("DejaVu Serif");
    std::int32_t m_height = -24;
    std::uint32_t m_colour = 0x0000C0; // a red
    int m_opened = 0;
    QWidget *m_parent = nullptr;
    unsigned m_flags = 99;
    CStdPropList *m_list = reinterpret_cast<CStdPropList *>(1);
    QString m_shownFace;
    std::int32_t m_shownHeight = 0;
};

/// Installs a recording sheet as the application's format sheet for one case.
class CSheetInstalled
{
public:
    explicit CSheetInstalled(IXPropSheetCallBack *sheet)
        : m_before(CXPropInfo::getGlobalPropSheetCallBack())
    {
        CXPropInfo::setGlobalPropSheetCallBack(sheet);
    }
    ~CSheetInstalled() { CXPropInfo::setGlobalPropSheetCallBack(m_before); }

private:
    IXPropSheetCallBack *m_before;
};

class RepFontTreePage : public ReportWizardChart
{
protected:
    void SetUp() override
    {
        ReportWizardChart::SetUp();
        MakeField("Name", Name);
        MakeField("Title", Text);
        MakeField("Department", Text);
        salary = MakeField("Salary", Money);
        grade = MakeField("Grade", Amount);
        Open();
        page = sheet->FormatPage();
        ASSERT_NE(page, nullptr);
    }

    // ---- the report built through the other pages, as a user builds it ----
    void AddColumn(const char *name)
    {
        CRepSelFieldsPg *fields = sheet->SelectFieldsPage();
        ASSERT_TRUE(sheet->SetActivePage(fields));
        CRepAvailList *grid = fields->AvailableGrid();
        for (long row = 0; row < grid->GetRowCount(); ++row) {
            QString text;
            grid->GetInnerText(0, row, text);
            if (text == QLatin1String(name)) {
                grid->SelectRows({std::uint32_t(row)});
                Click(fields, CRepSelFieldsPg::kAddId);
                return;
            }
        }
        FAIL() << name;
    }
    QTreeWidgetItem *Find(QTreeWidget *tree, const char *text) const
    {
        const auto found =
            tree->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void Group(const char *name, unsigned count)
    {
        CRepGroupPg *groups = sheet->GroupPage();
        ASSERT_TRUE(sheet->SetActivePage(groups));
        QTreeWidgetItem *item = Find(groups->Tree(), name);
        ASSERT_NE(item, nullptr) << name;
        groups->Tree()->setCurrentItem(item);
        Click(groups, CRepGroupPg::kAddId);
        CountOn(name, count);
    }
    /// The count option of the level `level` ("Report Settings": the whole report).
    void CountOn(const char *level, unsigned count)
    {
        CRepGroupPg *groups = sheet->GroupPage();
        ASSERT_TRUE(sheet->SetActivePage(groups));
        groups->Tree()->setCurrentItem(Find(groups->Tree(), level));
        Click(groups, count);
    }
    /// Ticks `field` for summary kind `kind` (the tab) of level `level` ("Report": all).
    void Summarise(const char *level, int kind, const char *field)
    {
        CRepSummaryPg *summary = sheet->SummaryPage();
        ASSERT_TRUE(sheet->SetActivePage(summary));
        QTreeWidgetItem *item = Find(summary->Tree(), level);
        ASSERT_NE(item, nullptr) << level;
        summary->Tree()->setCurrentItem(item);
        summary->Tabs()->setCurrentIndex(kind);
        const auto found = summary->List()->findItems(QString::fromLatin1(field), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << field;
        found.front()->setCheckState(Qt::Checked);
    }
    void ShowFormat() { ASSERT_TRUE(sheet->SetActivePage(page)); }

    /// The format tree depth first: depth in dots, the text, then the picture's number.
    QStringList TreeShape() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(page->Tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            out << QString(depth, QLatin1Char('.')) + (*it)->text(0) + QLatin1Char('/') +
                       QString::number(CGroupFntTree::ImageOf(*it));
        }
        return out;
    }
    void Select(const char *text)
    {
        QTreeWidgetItem *item = Find(page->Tree(), text);
        ASSERT_NE(item, nullptr) << text;
        page->Tree()->setCurrentItem(item);
    }
    bool FormatEnabled() const { return Control(page, CRepFontTreePg::kFormatId)->isEnabled(); }

    CRepFontTreePg *page = nullptr;
    XChFieldDef *salary = nullptr;
    XChFieldDef *grade = nullptr;
};

} // namespace

TEST_F(RepFontTreePage, TheTreeShowsEveryFormattablePart)
{
    struct Case
    {
        const char *why;
        std::function<void()> build;
        QStringList tree;
    };
    const Case cases[] = {
        {"no groups, no summaries, two columns",
         [this] {
             AddColumn("Name");
             AddColumn("Title");
         },
         {"Header/2", "Grouping and Summary/4", "Columns/4", ".Name/3", ".Title/3"}},
        {"the whole report's totals and averages with a count after grouping",
         [this] {
             AddColumn("Name");
             Summarise("Report", stAverage, "Grade");
             Summarise("Report", stTotals, "Salary");
             CountOn("Report Settings", CRepGroupPg::kAfterId);
         },
         {"Header/2", "Grouping and Summary/4", ".Totals/0", ".Average/0", ".Total count row/0",
          "Columns/4", ".Name/3"}},
        {"two levels, each level's own group before its summaries, the count column last",
         [this] {
             AddColumn("Name");
             AddColumn("Salary");
             Group("Department", CRepGroupPg::kAfterId);
             Group("Title", CRepGroupPg::kNoCountId);
             Summarise("Department", stMaximum, "Salary");
             Summarise("Department", stMinimum, "Salary");
             Summarise("Title", stTotals, "Salary");
             Summarise("Report", stMinimum, "Grade");
         },
         {"Header/2", "Grouping and Summary/4", ".Department/1", "..Title/1", "...Totals/0",
          "..Minimum/0", "..Maximum/0", ".Minimum/0", ".Count column/0", "Columns/4", ".Name/3",
          ".Salary/3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        report = nullptr;
        Open();
        page = sheet->FormatPage();
        c.build();
        ShowFormat();
        EXPECT_EQ(TreeShape(), c.tree);
        for (QTreeWidgetItemIterator it(page->Tree()); *it; ++it)
            EXPECT_TRUE((*it)->isExpanded() || (*it)->childCount() == 0)
                << (*it)->text(0).toStdString();
    }
}

TEST_F(RepFontTreePage, FormatOnlyForAPartWithAStyleAndASheetToOpen)
{
    AddColumn("Name");
    ShowFormat();
    EXPECT_FALSE(FormatEnabled()) << "nothing selected";
    Select("Name");
    EXPECT_FALSE(FormatEnabled()) << "the application has no format sheet to open";

    CRecordingSheet recorder;
    CSheetInstalled installed(&recorder);
    ShowFormat();
    // The tree taking the focus makes its first item current, not selected.
    page->Tree()->setCurrentItem(Find(page->Tree(), "Header"), 0, QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(FormatEnabled()) << "a current item that is not selected";
    struct Case
    {
        const char *item;
        bool enabled;
    };
    for (const Case &c :
         {Case{"Grouping and Summary", false}, Case{"Name", true}, Case{"Header", true},
          Case{"Columns", true}, Case{"Grouping and Summary", false}}) {
        Select(c.item);
        EXPECT_EQ(FormatEnabled(), c.enabled) << c.item;
    }
    Select("Grouping and Summary");
    page->OnFormat();
    EXPECT_EQ(recorder.m_opened, 0) << "a part without a style offers no format";
}

TEST_F(RepFontTreePage, AFontChangedInTheSheetLandsInTheSelectedColumnOnly)
{
    for (const auto apply :
         {CRecordingSheet::EApply::oneProperty, CRecordingSheet::EApply::wholeList}) {
        SCOPED_TRACE(apply == CRecordingSheet::EApply::oneProperty ? "one property"
                                                                   : "the whole list");
        report = nullptr;
        Open();
        page = sheet->FormatPage();
        AddColumn("Name");
        AddColumn("Title");
        CRecordingSheet recorder;
        recorder.m_apply = apply;
        CSheetInstalled installed(&recorder);
        ShowFormat();
        const CTextStyle headerBefore = report->m_headerFont;
        const CTextStyle columnsBefore = report->m_columnFont;
        const CTextStyle nameBefore = report->m_selected[0].m_font;
        const long references = page->refCount();
        const QString titleFace = report->m_selected[1].m_font.FaceName();

        Select("Title");
        Click(page, CRepFontTreePg::kFormatId);

        ASSERT_EQ(recorder.m_opened, 1);
        EXPECT_EQ(recorder.m_parent, page);
        EXPECT_EQ(recorder.m_flags, 0u);
        EXPECT_EQ(recorder.m_list, nullptr);
        EXPECT_EQ(recorder.m_shownFace, titleFace) << "the sheet shows the selected column's font";
        const CTextStyle &title = report->m_selected[1].m_font;
        EXPECT_EQ(title.FaceName(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(title.m_font.lfHeight, -24);
        EXPECT_EQ(title.m_color, 0x0000C0u);
        EXPECT_EQ(title.m_font.lfWeight, nameBefore.m_font.lfWeight) << "the rest kept";
        EXPECT_TRUE(report->m_selected[0].m_font.EqualMembers(nameBefore));
        EXPECT_TRUE(report->m_headerFont.EqualMembers(headerBefore));
        EXPECT_TRUE(report->m_columnFont.EqualMembers(columnsBefore));
        EXPECT_EQ(page->refCount(), references) << "the catalogue let the page go";

        // The part is drawn in its new face and colour, still at 8 points.
        QTreeWidgetItem *item = Find(page->Tree(), "Title");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->font(0).family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(item->font(0).pointSize(), CGroupFntTree::kDrawnPoints);
        EXPECT_EQ(item->foreground(0).color(), nmZTUI::Popup::qColorOf(0x0000C0));
        EXPECT_EQ(page->Tree()->currentItem(), item) << "the part stays selected";
        EXPECT_NE(Find(page->Tree(), "Name")->font(0).family(), QStringLiteral("DejaVu Serif"));
    }
}

TEST_F(RepFontTreePage, ALargeStyleIsDrawnAtEightPointsInItsFaceAndColour)
{
    AddColumn("Name");
    AddColumn("Title");
    CRecordingSheet recorder;
    recorder.m_face = QStringLiteral("DejaVu Sans Mono");
    recorder.m_height = -24;
    recorder.m_colour = 0x008000;
    CSheetInstalled installed(&recorder);
    ShowFormat();
    Select("Header");
    Click(page, CRepFontTreePg::kFormatId);
    ASSERT_EQ(report->m_headerFont.m_font.lfHeight, -24);
    // The page is drawn anew when it is shown again.
    ASSERT_TRUE(sheet->SetActivePage(sheet->SelectFieldsPage()));
    ShowFormat();
    QTreeWidgetItem *header = Find(page->Tree(), "Header");
    QTreeWidgetItem *name = Find(page->Tree(), "Name");
    ASSERT_TRUE(header && name);
    EXPECT_EQ(header->font(0).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(header->font(0).pointSize(), 8);
    EXPECT_EQ(header->font(0).weight(), int(report->m_headerFont.m_font.lfWeight))
        << "in the header's weight";
    EXPECT_EQ(header->foreground(0).color(), QColor(0, 128, 0));
    EXPECT_EQ(report->m_headerFont.m_font.lfHeight, -24) << "the report keeps its size";
    // Drawn, the header row is no taller than an 8-point row.
    const int headerRow = page->Tree()->visualItemRect(header).height();
    const int nameRow = page->Tree()->visualItemRect(name).height();
    EXPECT_GT(headerRow, 0);
    EXPECT_LE(headerRow, nameRow + 4);
    EXPECT_EQ(Find(page->Tree(), "Grouping and Summary")->data(0, Qt::FontRole), QVariant())
        << "a section without a style is drawn in the tree's own font";
}

TEST_F(RepFontTreePage, GridAndRowFills)
{
    AddColumn("Name");
    ShowFormat();
    auto *grid = Control<QCheckBox>(page, CRepFontTreePg::kShowGridId);
    ASSERT_NE(grid, nullptr);
    const bool before = report->m_showGrid != 0;
    EXPECT_EQ(grid->isChecked(), before);
    // A check box takes clicks on its mark and text, at its left.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(6, grid->height() / 2));
    EXPECT_EQ(report->m_showGrid != 0, !before);
    EXPECT_EQ(grid->isChecked(), !before);

    struct Case
    {
        const char *why;
        CColorPicker *picker;
        CColorGridPopup::EItem item;
        int index;
        bool odd;
    };
    const Case cases[] = {
        {"an odd-row fill", page->OddPicker(), CColorGridPopup::itColor, 4, true},
        {"an even-row fill", page->EvenPicker(), CColorGridPopup::itColor, 7, false},
        {"no background for the odd rows", page->OddPicker(), CColorGridPopup::itDefault, 0, true},
    };
    unsigned long odd = report->getClrOdd();
    unsigned long even = report->getClrEven();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The user opens the picker's popup and clicks an entry.
        QTest::mouseClick(c.picker, Qt::LeftButton, Qt::NoModifier,
                          QPoint(20, c.picker->height() / 2));
        QCoreApplication::processEvents();
        CColorGridPopup *popup = c.picker->OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(c.picker->GetDefaultText(), QStringLiteral("No background"));
        const unsigned long chosen = c.item == CColorGridPopup::itColor
                                         ? popup->ItemColor(c.item, c.index)
                                         : CReportWrap::noBackground;
        const QRect rect = popup->ItemRect(c.item, c.index);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
        (c.odd ? odd : even) = chosen;
        EXPECT_EQ(report->getClrOdd(), odd);
        EXPECT_EQ(report->getClrEven(), even);
    }
    EXPECT_NE(report->m_oddBackground.m_type, bkSimple) << "no fill stored for odd rows";
    EXPECT_EQ(report->m_evenBackground.m_type, bkSimple);
    EXPECT_EQ(page->OddPicker()->GetColor(), noColor);
}

} // namespace kvx::test
