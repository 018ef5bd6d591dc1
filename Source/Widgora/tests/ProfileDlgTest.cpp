// "Profile Settings" as the user meets it: the page of the profile's kind, a kind chosen with
// its radio button (each page made once), OK enabled only by the page shown, the name and the
// shown page committed by OK; an HTML profile made from scratch through the dialog and saved
// as one step; the standard page's rows (fields added, removed, ordered, merged, labels and
// texts typed in place); the HTML page's template (browse path, a template written as ANSI or
// Unicode, a file that cannot be made); the composite page's three lists.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "Widgora/Profiles/CompositeProfDlg.h"
#include "Widgora/Profiles/HtmlProfDlg.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/Profiles/StandartProfDlg.h"
#include "Widgora/Texts/ProfileDlgTexts.h"
#include "Widgora/tests/ProfileTestChart.h"
#include "Widgora/tests/SizeSheet.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

namespace pt = nmProfileDlgText;

class ProfileDlg : public ProfileTestChart
{
public:
    XPtr<XProfile> CopyOf(XChProfile *profile)
    {
        XProfile *made = nullptr;
        XProfile::NewProfile(&made, profile, AsProject(), &noConditions);
        XPtr<XProfile> held;
        held.Attach(made);
        return held;
    }
    XPtr<XProfile> NewCopy(bool withFields)
    {
        return XPtr<XProfile>(new XProfile(QStringLiteral("New"), AsProject(), nullptr, withFields));
    }
    /// The dialog over `copy`, shown offscreen.
    std::unique_ptr<CProfileDlg> Shown(XProfile *copy)
    {
        auto dialog = std::make_unique<CProfileDlg>(copy, AsProject());
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    static void Select(QListWidget *list, const QList<int> &rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
    static void SelectRows(QTableWidget *grid, const QList<int> &rows)
    {
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select);
    }
    static QStringList Labels(const XProfile &copy)
    {
        QStringList labels;
        for (const auto &item : copy.Items())
            labels << item->Label();
        return labels;
    }
    static QStringList Texts(QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    class CNoConditions final : public ICallCondFormat
    {
    public:
        bool IsAvailable() const override { return false; }
        bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &) override { return false; }
        int ShowDialog(QWidget *) override { return 0; }
        void CommitChanges() override {}
    } noConditions;
};

TEST_F(ProfileDlg, OpeningShowsThePageOfTheProfilesKindAndMarksTheCopyModified)
{
    XPtr<XChProfile> sales = MakeProfile(QStringLiteral("Sales"));
    const struct
    {
        XProfile::EProfileType kind;
        int radio, host;
    } rows[] = {
        {XProfile::eStandard, CProfileDlg::kStandardId, CProfileDlg::kStandardHostId},
        {XProfile::eHtml, CProfileDlg::kHtmlId, CProfileDlg::kHtmlHostId},
        {XProfile::eComposite, CProfileDlg::kCompositeId, CProfileDlg::kCompositeHostId},
    };
    for (const auto &row : rows) {
        XPtr<XProfile> copy = CopyOf(sales.Get());
        copy->SetEditProfileType(row.kind);
        EXPECT_FALSE(copy->IsModified());
        auto dialog = Shown(copy.Get());
        EXPECT_TRUE(copy->IsModified()) << "the forced kind switch marks it";
        EXPECT_EQ(copy->GetEditProfileType(), row.kind);
        EXPECT_TRUE(dialog->KindButton(row.kind)->isChecked());
        EXPECT_EQ(dialog->KindButton(row.kind)->objectName(), QStringLiteral("radio%1").arg(row.radio));
        for (int kind : {1, 2, 3})
            EXPECT_EQ(dialog->Host(kind)->isVisible(), kind == row.kind) << kind;
        EXPECT_EQ(dialog->Host(row.kind)->objectName(), QStringLiteral("host%1").arg(row.host));
        EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Sales"));
        EXPECT_EQ(dialog->windowTitle(), pt::profileDlgString(pt::kCaption));
    }
}

TEST_F(ProfileDlg, AKindChosenShowsItsPageAndOnlyThatPageEnablesOk)
{
    XPtr<XProfile> copy = NewCopy(true);
    auto dialog = Shown(copy.Get());
    QWidget *standardPage = dialog->StandardPage()->Page();
    EXPECT_TRUE(dialog->OkButton()->isEnabled()) << "the profile has rows";
    QTest::mouseClick(dialog->KindButton(XProfile::eHtml), Qt::LeftButton);
    EXPECT_EQ(copy->GetEditProfileType(), XProfile::eHtml);
    EXPECT_TRUE(dialog->Host(XProfile::eHtml)->isVisible());
    EXPECT_FALSE(dialog->Host(XProfile::eStandard)->isVisible());
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "no template yet";
    dialog->EnableOk(true, XProfile::eStandard);
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "a hidden page cannot enable OK";
    QTest::keyClicks(dialog->HtmlPage()->TemplateEdit(), QStringLiteral("file:///tmp/p.html"));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->KindButton(XProfile::eComposite), Qt::LeftButton);
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "no member yet";
    QTest::mouseClick(dialog->KindButton(XProfile::eStandard), Qt::LeftButton);
    EXPECT_EQ(dialog->StandardPage()->Page(), standardPage) << "the first page again, not anew";
    EXPECT_TRUE(standardPage->isVisible());
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    EXPECT_GE(dialog->minimumWidth(), 600);
}

TEST_F(ProfileDlg, AnHtmlProfileMadeThroughTheDialogIsSavedAsOneStep)
{
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto *dialog = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->NameEdit()->selectAll();
        QTest::keyClicks(dialog->NameEdit(), QStringLiteral("Card"));
        QTest::mouseClick(dialog->KindButton(XProfile::eHtml), Qt::LeftButton);
        QTest::keyClicks(dialog->HtmlPage()->TemplateEdit(), QStringLiteral("file:///srv/card.html"));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    CRecordingApplyer applyer(*project, [] { return true; });
    const int undo = UndoCount();
    ASSERT_TRUE(DoCallProfileDlg(AsProject(), nullptr, nullptr, &applyer, nullptr));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(UndoCount(), undo + 1);
    XChProfile *card = ProfileNamed(QStringLiteral("Card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetProfileKind(), ptHtml);
    XPtr<XProfile> reread = CopyOf(card);
    EXPECT_EQ(reread->m_strHtml, QStringLiteral("file:///srv/card.html"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ProfileNamed(QStringLiteral("Card")), nullptr);
}

TEST_F(ProfileDlg, TheStandardPageAddsRemovesAndOrdersTheRows)
{
    XPtr<XProfile> copy = NewCopy(false);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    EXPECT_EQ(page.Grid()->rowCount(), 0);
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "a profile without rows";
    QListWidget *available = page.Available();
    ASSERT_EQ(available->count(), int(Fields().size()) + 1);
    EXPECT_EQ(available->item(available->count() - 1)->text(), pt::profileDlgString(pt::kTextRow));
    EXPECT_TRUE(available->item(available->count() - 1)->font().bold());

    QTest::mouseClick(page.Button(CStandartProfDlg::kAddAllId), Qt::LeftButton);
    ASSERT_EQ(copy->Items().size(), Fields().size());
    EXPECT_EQ(available->count(), 1) << "only Text is left: Add All adds no text row";
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    const QStringList all = Labels(*copy);

    // Rows 1 and 3 go, exactly those.
    SelectRows(page.Grid(), {1, 3});
    QTest::mouseClick(page.Button(CStandartProfDlg::kRemoveId), Qt::LeftButton);
    QStringList expected = all;
    expected.removeAt(3);
    expected.removeAt(1);
    EXPECT_EQ(Labels(*copy), expected);
    EXPECT_EQ(available->count(), 3);

    // A label typed in place; the field removed and added again comes back with it.
    page.Grid()->item(0, 0)->setText(QStringLiteral("Who"));
    EXPECT_EQ(copy->Items()[0]->Label(), QStringLiteral("Who"));
    SelectRows(page.Grid(), {0});
    QTest::mouseClick(page.Button(CStandartProfDlg::kRemoveId), Qt::LeftButton);
    Select(available, {0});
    QTest::mouseClick(page.Button(CStandartProfDlg::kAddId), Qt::LeftButton);
    EXPECT_EQ(copy->Items().back()->Label(), QStringLiteral("Who"));

    // Two adjacent rows moved down keep their order.
    const QStringList before = Labels(*copy);
    SelectRows(page.Grid(), {0, 1});
    QTest::mouseClick(page.Button(CStandartProfDlg::kMoveDownId), Qt::LeftButton);
    EXPECT_EQ(Labels(*copy), (QStringList{before[2], before[0], before[1]} + before.mid(3)));
    SelectRows(page.Grid(), {0});
    QTest::mouseClick(page.Button(CStandartProfDlg::kMoveUpId), Qt::LeftButton);
    EXPECT_EQ(Labels(*copy).first(), before[2]) << "the first row does not move up";

    QTest::mouseClick(page.Button(CStandartProfDlg::kRemoveAllId), Qt::LeftButton);
    EXPECT_TRUE(copy->Items().empty());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(ProfileDlg, OnlyLabelsAndATextRowsTextAreTypedInPlace)
{
    XPtr<XProfile> copy = NewCopy(false);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    QListWidget *available = page.Available();
    Select(available, {0, available->count() - 1}); // a field and a text row
    QTest::mouseClick(page.Button(CStandartProfDlg::kAddId), Qt::LeftButton);
    ASSERT_EQ(copy->Items().size(), 2u);
    EXPECT_FALSE(page.IsTextRow(0));
    EXPECT_TRUE(page.IsTextRow(1));
    const struct
    {
        int row, col;
        bool takes;
    } cells[] = {{0, 0, true}, {0, 1, false}, {1, 0, true}, {1, 1, true}};
    for (const auto &cell : cells) {
        EXPECT_EQ(bool(page.Grid()->item(cell.row, cell.col)->flags() & Qt::ItemIsEditable),
                  cell.takes);
        EXPECT_EQ(page.SetCellText(cell.row, cell.col, QStringLiteral("typed")), cell.takes);
    }
    EXPECT_EQ(copy->Items()[1]->Text1(), QStringLiteral("typed"));
    EXPECT_NE(page.Grid()->item(0, 1)->text(), QStringLiteral("typed"));
}

TEST_F(ProfileDlg, MergingAMixedSelectionSplitsItAndTextRowsCountDown)
{
    XPtr<XProfile> copy = NewCopy(true);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    SelectRows(page.Grid(), {0});
    QTest::mouseClick(page.MergeBox(), Qt::LeftButton);
    EXPECT_TRUE(page.IsMergedRow(0));
    EXPECT_EQ(page.Grid()->columnSpan(0, 0), 2);
    SelectRows(page.Grid(), {0, 1});
    QTest::mouseClick(page.MergeBox(), Qt::LeftButton);
    EXPECT_FALSE(page.IsMergedRow(0));
    EXPECT_FALSE(page.IsMergedRow(1));
    QTest::mouseClick(page.MergeBox(), Qt::LeftButton);
    EXPECT_TRUE(page.IsMergedRow(0) && page.IsMergedRow(1));

    CStandartProfDlg keys(copy.Get(), AsProject(), nullptr);
    EXPECT_EQ(keys.NextTextKey(), -1);
    EXPECT_EQ(keys.NextTextKey(), -2);
}

TEST_F(ProfileDlg, AFillColourAndTheOriginalLabelGoToTheSelectedCells)
{
    XPtr<XProfile> copy = NewCopy(false);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    QListWidget *available = page.Available();
    Select(available, {0, available->count() - 1});
    QTest::mouseClick(page.Button(CStandartProfDlg::kAddId), Qt::LeftButton);
    ASSERT_EQ(copy->Items().size(), 2u);
    const auto fills = [&](int row) {
        auto *style = dynamic_cast<CProfileItemStyle *>(
            copy->Items()[std::size_t(row)]->Props().Find(xpProfileItemStyle));
        return style ? std::pair{style->m_firstBackground.m_color, style->m_secondBackground.m_color}
                     : std::pair{std::uint32_t(1), std::uint32_t(1)};
    };
    const auto before = fills(0);
    // The label cell of row 0 and the value cell of row 1.
    page.Grid()->clearSelection();
    page.Grid()->selectionModel()->select(page.Grid()->model()->index(0, 0),
                                          QItemSelectionModel::Select);
    page.Grid()->selectionModel()->select(page.Grid()->model()->index(1, 1),
                                          QItemSelectionModel::Select);
    ASSERT_TRUE(page.OnFillColor(0x0000FF));
    EXPECT_EQ(fills(0).first, 0x0000FFu);
    EXPECT_EQ(fills(0).second, before.second) << "only the cell selected";
    EXPECT_EQ(fills(1).second, 0x0000FFu);
    EXPECT_EQ(page.Grid()->item(0, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_FALSE(page.CanResetLabels()) << "a value cell is selected";

    const QString field = copy->Items()[0]->FieldName();
    page.SetCellText(0, 0, QStringLiteral("Who"));
    page.SetCellText(1, 0, QStringLiteral("Note"));
    SelectRows(page.Grid(), {0, 1});
    ASSERT_TRUE(page.CanResetLabels());
    QMenu *menu = page.ShowMenu(page.Grid()->mapToGlobal(QPoint(5, 5)));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(copy->Items()[0]->Label(), field);
    EXPECT_EQ(copy->Items()[1]->Label(), pt::profileDlgString(pt::kTextRow));
    EXPECT_EQ(page.Grid()->item(0, 0)->text(), field);
}

TEST_F(ProfileDlg, ATextRowsHyperlinkIsEditedThroughTheLinkDialogAndTakesTheLinkLook)
{
    XPtr<XProfile> copy = NewCopy(false);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    QListWidget *available = page.Available();
    Select(available, {0, available->count() - 1});
    QTest::mouseClick(page.Button(CStandartProfDlg::kAddId), Qt::LeftButton);
    ASSERT_EQ(copy->Items().size(), 2u);
    const auto selectCell = [&](int row, int col) {
        page.Grid()->clearSelection();
        page.Grid()->selectionModel()->select(page.Grid()->model()->index(row, col),
                                              QItemSelectionModel::Select);
    };
    selectCell(0, 1);
    EXPECT_FALSE(page.CanEditLink()) << "a field row's value";
    selectCell(1, 0);
    EXPECT_FALSE(page.CanEditLink()) << "a label";
    selectCell(1, 1);
    ASSERT_TRUE(page.CanEditLink());

    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto *link = dynamic_cast<CLinkPropsDlg *>(&shown);
        ASSERT_NE(link, nullptr);
        link->TitleEdit()->setText(QStringLiteral("Intranet"));
        link->LinkEdit()->setText(QStringLiteral("https://intranet.example/staff"));
        shown.accept(); // OK
    });
    QMenu *menu = page.ShowMenu(page.Grid()->mapToGlobal(QPoint(5, 5)));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().front()->trigger();
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 1);
    XProfDirItem &row = *copy->Items()[1];
    EXPECT_EQ(row.Text2(), QStringLiteral("https://intranet.example/staff"));
    EXPECT_EQ(row.Text1(), QStringLiteral("Intranet"));
    EXPECT_EQ(page.Grid()->item(1, 1)->text(), QStringLiteral("Intranet"));
    auto *look = dynamic_cast<CTextStyle *>(row.Props().Find(xpTextStyle));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->m_color, 0xFF0000u);
    EXPECT_EQ(int(look->m_font.lfUnderline), 1);
    EXPECT_EQ(int(look->m_font.lfItalic), 1);
    // An empty link gives the plain look back.
    ASSERT_TRUE(page.TakeLink(QString(), QStringLiteral("Intranet")));
    EXPECT_EQ(look->m_color, 0u);
    EXPECT_EQ(int(look->m_font.lfUnderline), 0);
}

TEST_F(ProfileDlg, FormatChangesTheLabelsOrTheValuesTextAsTheCellsSelected)
{
    IXPropSheetCallBack *former = CXPropInfo::getGlobalPropSheetCallBack();
    CXPropInfo::setGlobalPropSheetCallBack(nullptr);
    XPtr<XProfile> copy = NewCopy(true);
    auto dialog = Shown(copy.Get());
    CStandartProfDlg &page = *dialog->StandardPage();
    SelectRows(page.Grid(), {0});
    EXPECT_FALSE(page.Button(CStandartProfDlg::kFormatId)->isEnabled()) << "no format sheet";
    CSizeSheet sheet;
    CXPropInfo::setGlobalPropSheetCallBack(&sheet);
    const auto textOf = [&](int row, EXProperty kind) {
        return dynamic_cast<CTextStyle *>(copy->Items()[std::size_t(row)]->Props().Find(kind));
    };
    ASSERT_NE(textOf(0, xpTextStyle2), nullptr);
    ASSERT_NE(textOf(0, xpTextStyle), nullptr);
    const struct
    {
        const char *name;
        int row, col;
        bool merge;
        EXProperty changed, kept;
    } cases[] = {
        {"a label cell: the label's text", 0, 0, false, xpTextStyle2, xpTextStyle},
        {"a value cell: the value's text", 1, 1, false, xpTextStyle, xpTextStyle2},
        {"a merged row's cell: the value's text", 2, 0, true, xpTextStyle, xpTextStyle2},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        sheet.points += 2;
        page.Grid()->clearSelection();
        page.Grid()->selectionModel()->select(page.Grid()->model()->index(each.row, each.col),
                                              QItemSelectionModel::Select);
        if (each.merge)
            QTest::mouseClick(page.MergeBox(), Qt::LeftButton);
        page.Grid()->clearSelection();
        page.Grid()->selectionModel()->select(page.Grid()->model()->index(each.row, each.col),
                                              QItemSelectionModel::Select);
        const std::int32_t kept = textOf(each.row, each.kept)->m_font.lfHeight;
        ASSERT_TRUE(page.Button(CStandartProfDlg::kFormatId)->isEnabled());
        const int shown = sheet.shown;
        QTest::mouseClick(page.Button(CStandartProfDlg::kFormatId), Qt::LeftButton);
        EXPECT_EQ(sheet.shown, shown + 1);
        EXPECT_EQ(std::abs(textOf(each.row, each.changed)->m_font.lfHeight), sheet.points);
        EXPECT_EQ(textOf(each.row, each.kept)->m_font.lfHeight, kept);
        EXPECT_TRUE(copy->Items()[std::size_t(each.row)]->IsModified());
    }
    CXPropInfo::setGlobalPropSheetCallBack(former);
}

TEST_F(ProfileDlg, TheHtmlPageWritesATemplateAndRefusesAFileItCannotMake)
{
    XPtr<XProfile> copy = NewCopy(false);
    copy->SetEditProfileType(XProfile::eHtml);
    auto dialog = Shown(copy.Get());
    CHtmlProfDlg &page = *dialog->HtmlPage();
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(CHtmlProfDlg::BrowsePathOf(QStringLiteral("file:///srv/a.html")),
              QStringLiteral("/srv/a.html"));
    EXPECT_EQ(CHtmlProfDlg::BrowsePathOf(QStringLiteral("/srv/b.html")), QStringLiteral("/srv/b.html"));
    page.TakeBrowsed(QStringLiteral("/srv/b.html"));
    EXPECT_EQ(copy->m_strHtml, QStringLiteral("file:///srv/b.html"));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());

    QTemporaryDir folder;
    const struct
    {
        bool unicode;
        QByteArray start;
    } rows[] = {{true, QByteArray("\xFF\xFE", 2)}, {false, QByteArray("<")}};
    for (const auto &row : rows) {
        const QString path = folder.filePath(row.unicode ? "u.html" : "a.html");
        ASSERT_TRUE(page.SaveTemplateTo(path, row.unicode));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.startsWith(row.start));
        EXPECT_TRUE(bytes.contains(row.unicode ? QByteArray("[\0@\0", 4) : QByteArray("[@")))
            << "the fields' references";
        EXPECT_EQ(page.TemplateEdit()->text(), QStringLiteral("file://") + path);
    }
    EXPECT_EQ(copy->m_strHtml, QStringLiteral("file:///srv/b.html"))
        << "the template changes only when the page is committed";
    zt::test::RecordingPrompter prompter;
    const QString bad = folder.filePath("missing/none.html");
    EXPECT_FALSE(page.SaveTemplateTo(bad, false));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, pt::profileDlgString(pt::kCannotCreate, bad));
    EXPECT_TRUE(page.TemplateEdit()->text().endsWith(QStringLiteral("a.html")));
    page.TemplateEdit()->clear();
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible()) << "a disabled OK closes nothing";
    page.TemplateEdit()->setText(QStringLiteral("file:///srv/c.html"));
    EXPECT_TRUE(page.CommitPage());
    EXPECT_EQ(copy->m_strHtml, QStringLiteral("file:///srv/c.html"));
}

TEST_F(ProfileDlg, TheCompositePageOffersStandardProfilesAndKeepsTheListsOrder)
{
    XPtr<XChProfile> a = MakeProfile(QStringLiteral("A"));
    XPtr<XChProfile> b = MakeProfile(QStringLiteral("B"));
    XPtr<XChProfile> c = MakeProfile(QStringLiteral("C"));
    XPtr<XChProfile> gone = MakeProfile(QStringLiteral("Gone"));
    MakeComposite(QStringLiteral("Other"), {a.Get()});
    XPtr<XChProfile> edited = MakeComposite(QStringLiteral("Edited"), {gone.Get()}, {b.Get()});
    // The member becomes an HTML profile since: it is offered no more.
    {
        XPtr<XProfile> html = CopyOf(gone.Get());
        html->SetEditProfileType(XProfile::eHtml);
        html->m_strHtml = QStringLiteral("file:///srv/g.html");
        html->SetModified();
        InStep([&] { EXPECT_TRUE(html->Save(AsProject())); });
    }
    XPtr<XProfile> copy = CopyOf(edited.Get());
    auto dialog = Shown(copy.Get());
    CCompositeProfDlg &page = *dialog->CompositePage();
    EXPECT_EQ(Texts(page.Available()), (QStringList{"A", "C"}))
        << "neither itself, a composite nor an HTML profile";
    EXPECT_TRUE(Texts(page.Members()).isEmpty());
    EXPECT_EQ(Texts(page.Tabs()), QStringList{"B"});
    EXPECT_TRUE(dialog->OkButton()->isEnabled());

    Select(page.Available(), {1});
    QTest::mouseClick(page.Button(CCompositeProfDlg::kAddId), Qt::LeftButton);
    EXPECT_EQ(Texts(page.Members()), QStringList{"C"});
    std::vector<std::int32_t> members;
    copy->GetCompositeProfiles(members, true);
    EXPECT_EQ(members, std::vector<std::int32_t>{std::int32_t(ProfileIdOf(c.Get()))})
        << "the stale member is gone with the list's first write";
    EXPECT_TRUE(page.Button(CCompositeProfDlg::kLayoutId)->isEnabled());
    Select(page.Available(), {0});
    QTest::mouseClick(page.Button(CCompositeProfDlg::kAddTabId), Qt::LeftButton);
    EXPECT_EQ(Texts(page.Tabs()), (QStringList{"B", "A"}));
    EXPECT_TRUE(Texts(page.Available()).isEmpty());

    // The tab list clicked last is the one ordered.
    QTest::mouseClick(page.Tabs()->viewport(), Qt::LeftButton, {},
                      page.Tabs()->visualItemRect(page.Tabs()->item(0)).center());
    EXPECT_EQ(page.Active(), CCompositeProfDlg::alTabs);
    Select(page.Tabs(), {0});
    QTest::mouseClick(page.Button(CCompositeProfDlg::kMoveDownId), Qt::LeftButton);
    EXPECT_EQ(Texts(page.Tabs()), (QStringList{"A", "B"}));
    EXPECT_TRUE(page.Tabs()->item(1)->isSelected());
    std::vector<std::int32_t> tabs;
    copy->GetCompositeProfiles(tabs, false);
    EXPECT_EQ(tabs, (std::vector<std::int32_t>{std::int32_t(ProfileIdOf(a.Get())),
                                               std::int32_t(ProfileIdOf(b.Get()))}));

    Select(page.Members(), {0});
    QTest::mouseClick(page.Button(CCompositeProfDlg::kRemoveId), Qt::LeftButton);
    EXPECT_TRUE(Texts(page.Members()).isEmpty());
    EXPECT_EQ(Texts(page.Available()), QStringList{"C"});
    EXPECT_FALSE(page.Button(CCompositeProfDlg::kLayoutId)->isEnabled());
    EXPECT_TRUE(dialog->OkButton()->isEnabled()) << "the tabs are enough";
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    InStep([&] { EXPECT_TRUE(copy->Save(AsProject())); });
    XPtr<XProfile> reread = CopyOf(edited.Get());
    std::vector<std::int32_t> savedTabs, savedMembers;
    reread->GetCompositeProfiles(savedTabs, false);
    reread->GetCompositeProfiles(savedMembers, true);
    EXPECT_EQ(savedTabs, tabs);
    EXPECT_TRUE(savedMembers.empty());
}

} // namespace
} // namespace kvx::test
