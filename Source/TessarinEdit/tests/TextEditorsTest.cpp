// The in-place editors of texts beside the boxes (the chart's title, a free text, a comment)
// on a chart view of a generated organisation whose host builds rich text, driven as the
// view's editing controller drives them: what reaches the model in the end step, the keys
// they take, and a comment's author.

#include "Tessarin/tests/FreeObjectsFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTCommentEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Editors/ZTFreeTextEditor.h"
#include "TessarinEdit/Editors/ZTLegendItemEditor.h"
#include "TessarinEdit/Editors/ZTTitleEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/RichTagMarks.h"
#include "TessarinEdit/XRichEdit.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"

#include <QtGui/QTextDocument>
#include <QtTest/QTest>

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::TextEditorsTest {

/// The editing controller of a test: writes as undoable commands, records the rest.
class CTextOwner final : public ITextObjectChangesController
{
public:
    explicit CTextOwner(XProject &project)
        : m_project(project)
    {}
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        properties.push_back(int(property->GetPropId()));
        return m_project.ExecuteCommand(XCommand::ForValue(object, property)) == 0;
    }
    bool ApplyValue(XVariant &value, XObj *object) override
    {
        values.push_back(value);
        return m_project.ExecuteCommand(XCommand::ForVariant(object, value)) == 0;
    }
    void EditNextItem(bool fromTab) override { moves.push_back(fromTab ? 1 : 2); }
    void EditPreviousItem() override { moves.push_back(3); }
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *) override { ++closes; }
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    std::vector<int> properties;
    std::vector<XVariant> values;
    std::vector<int> moves;
    int closes = 0;

private:
    XProject &m_project;
};

struct CTestUser final : XUserInfo
{
    void CurrentUser(QString &out) override { out = QStringLiteral("Ines Ostby"); }
    void DefaultUserEmail(QString &out) override { out.clear(); }
};

/// The application behind the project's host: its date-format dialog records the code it is
/// handed and answers the one the test chose (or a cancel).
class CDateFormatApp final : public XChartApp
{
public:
    explicit CDateFormatApp(XIFHolder &host)
        : m_host(host)
    {}
    XLocaleInfo *getLocaleInfo() override { return m_host.getLocaleInfo(); }
    XRichText *getRichText() override { return m_host.getRichText(); }
    XBacking *getBacking() override { return m_host.getBacking(); }
    XNotify *getNotify() override { return m_host.getNotify(); }
    XChartApp *getApp() override { return this; }
    XUserInfo *getUserInfo() override { return m_host.getUserInfo(); }
    bool ShowFormatDateTimeDlg(unsigned short &flags) override
    {
        given.push_back(flags);
        if (!answer)
            return false;
        flags = chosen;
        return true;
    }

    std::vector<unsigned short> given;
    unsigned short chosen = 0;
    bool answer = true;

private:
    XIFHolder &m_host;
};

class TextEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZTEditorFactory::Install();
        org.holder.userInfo = &user;
        org.holder.app = &dateApp;
        ASSERT_TRUE(org.built);
        view->resize(640, 480);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        editor.reset();
        elements.clear();
        view.reset();
        CZTEditorFactory::Uninstall();
    }

    /// A drawing of `type` on the chart page (or bound to `anchor`), made as a user makes one.
    CDrawing *drawing(std::int16_t type, const CDRect &rect, XObj *anchor = nullptr)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = anchor ? anchor : org.subChart.Get();
        EXPECT_GE(page->AddDrawing(request), 0);
        CDoingScope step(org.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        held.push_back(made);
        return made.Get();
    }
    CXRichEdit *start(CZTElement *element)
    {
        return StartEdit(editor, *element, *view, owner, CZTEditor::smAtEnd);
    }
    bool finish()
    {
        return FinishEdit(editor, *view, *org.project);
    }
    static QString plainOf(const XVariant &value)
    {
        if (value.GetKind() != xvText)
            return {};
        QString text = value.GetText();
        if (!text.startsWith(QStringLiteral("{\\rtf")))
            return text;
        CXRichEdit reader(nullptr, nullptr, true);
        reader.SetRTFText(text);
        return reader.toPlainText();
    }

    RichChart org;
    CTestUser user;
    CDateFormatApp dateApp{org.holder};
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    CChart *page = nullptr;
    CTextOwner owner{*org.project};
    std::unique_ptr<CZTEditor> editor;
    std::vector<XPtr<CDrawing>> held;
    std::vector<std::unique_ptr<CZTElement>> elements;
};

TEST_F(TextEditors, ATitleTakesParagraphsAndTabAndWritesItsTextAsRichText)
{
    CZTTitle *title = view->GetTessarin()->Items().GetTitle(sttTitle);
    ASSERT_NE(title, nullptr);
    CXRichEdit *control = start(title);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTTitleEditor *>(editor.get()), nullptr);
    EXPECT_TRUE(editor->IsAutoTextEnabled());
    control->SetSel(0, -1);
    QTest::keyClicks(control, QStringLiteral("Board"));
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClicks(control, QStringLiteral("2027"));
    EXPECT_TRUE(owner.moves.empty()) << "Return is a paragraph of the title";
    QTest::keyClick(control, Qt::Key_Tab);
    ASSERT_EQ(owner.moves.size(), 1u);
    EXPECT_EQ(owner.moves.front(), 1);

    EXPECT_TRUE(finish());
    ASSERT_EQ(owner.values.size(), 1u);
    EXPECT_TRUE(owner.properties.empty()) << "neither alignment nor wrap changed";
    EXPECT_EQ(plainOf(owner.values.front()), QStringLiteral("Board\n2027"));
}

TEST_F(TextEditors, ADateTagsFormatIsChosenInTheApplicationsDialogInOneUndoStep)
{
    CZTTitle *title = view->GetTessarin()->Items().GetTitle(sttTitle);
    ASSERT_NE(title, nullptr);
    CXRichEdit *control = start(title);
    ASSERT_NE(control, nullptr);
    control->SetSel(0, -1);
    QTest::keyClick(control, Qt::Key_Delete);
    editor->InsertAutoTextTag(attToday);
    const QString shown = control->toPlainText();
    ASSERT_FALSE(shown.isEmpty());
    control->SetSel(0, int(shown.size()));
    ASSERT_TRUE(editor->CanFormatAutoTextTag());

    const unsigned short chosen = 0x4000 | (1 << 7) | 5;
    const QString expected =
        CRichTagMarks::ValueOf(CHFTargetList::Module(), attToday, chosen, org.subChart.Get());
    ASSERT_NE(expected, shown) << "the chosen format writes the date differently";
    dateApp.answer = false;
    editor->FormatAutoTextTag();
    EXPECT_EQ(control->toPlainText(), shown) << "a cancelled choice changes nothing";

    dateApp.answer = true;
    dateApp.chosen = chosen;
    editor->FormatAutoTextTag();
    EXPECT_EQ(dateApp.given, (std::vector<unsigned short>{0x8000, 0x8000}))
        << "the tag's own code is handed to the dialog";
    EXPECT_EQ(control->toPlainText(), expected);
    control->document()->undo();
    EXPECT_EQ(control->toPlainText(), shown) << "one undo step takes the format back";
    control->document()->redo();
    EXPECT_EQ(control->toPlainText(), expected);

    EXPECT_TRUE(finish());
    ASSERT_EQ(owner.values.size(), 1u);
    QString code;
    CHFTarget::GetTagFormat(code, chosen);
    const CHFTarget *today = CHFTargetList::Module().GetTag(attToday);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(plainOf(owner.values.front()), today->TagText() + code)
        << "the title keeps the tag with its chosen format";
}

TEST_F(TextEditors, ATitleShowingTheNewTitlePlaceholderOpensFullySelected)
{
    CZTTitle *title = view->GetTessarin()->Items().GetTitle(sttTitle);
    ASSERT_NE(title, nullptr);
    XVariant placeholder;
    placeholder.SetText(EngineString(etNewChartTitle));
    ASSERT_TRUE(owner.ApplyValue(placeholder, title->GetXObj()));
    CXRichEdit *control = start(title);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(editor->GetStartMode(), int(CZTEditor::smSelectAll));
    EXPECT_EQ(control->SelStart(), 0);
    EXPECT_EQ(control->SelEnd(), control->GetTomTextLength());
    EXPECT_GT(control->GetTomTextLength(), 0);
}

TEST_F(TextEditors, AFreeTextWritesItsTextIntoItsDrawingUndoably)
{
    CDrawing *text = drawing(CDrawing::typeFreeText, CDRect(1, 1, 3, 2));
    elements.push_back(std::make_unique<CZTFreeObjBox>(text, view->GetTessarin(), false));
    CXRichEdit *control = start(elements.back().get());
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTFreeTextEditor *>(editor.get()), nullptr);
    EXPECT_EQ(static_cast<CZTRichEditor *>(editor.get())->GetGrowthAnchor(),
              CZTRichEditor::gaRight);
    QTest::keyClicks(control, QStringLiteral("Open positions"));
    EXPECT_TRUE(finish());
    XVariant stored;
    ASSERT_TRUE(text->GetValue(stored));
    EXPECT_EQ(plainOf(stored), QStringLiteral("Open positions"));
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    text->GetValue(stored);
    EXPECT_TRUE(plainOf(stored).isEmpty());
}

TEST_F(TextEditors, ClosingAChangedCommentStoresTheCurrentUserAsItsAuthor)
{
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CDrawing *note =
        drawing(CDrawing::typeComment, CDRect(0, 0, 2, 1.5), boxes.GetHead()->GetRecord());
    elements.push_back(std::make_unique<CZTComment>(note, view->GetTessarin()));
    CXRichEdit *control = start(elements.back().get());
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTCommentEditor *>(editor.get()), nullptr);
    EXPECT_EQ(editor->GetSpecialKeyMask(), std::uint32_t(eskEscape));
    QTest::keyClick(control, Qt::Key_Tab);
    EXPECT_TRUE(owner.moves.empty()) << "a comment passes no Tab";
    QTest::keyClicks(control, QStringLiteral("Moves in May"));
    EXPECT_TRUE(finish());
    EXPECT_EQ(note->GetCommentExtra(), QStringLiteral("Ines Ostby"));
    XVariant stored;
    note->GetValue(stored);
    EXPECT_EQ(plainOf(stored).trimmed(), QStringLiteral("Moves in May"));
}

TEST_F(TextEditors, AnUnchangedEditWritesNothing)
{
    CDrawing *text = drawing(CDrawing::typeFreeText, CDRect(1, 1, 3, 2));
    elements.push_back(std::make_unique<CZTFreeObjBox>(text, view->GetTessarin(), false));
    ASSERT_NE(start(elements.back().get()), nullptr);
    EXPECT_FALSE(finish());
    EXPECT_TRUE(owner.values.empty());
    EXPECT_TRUE(owner.properties.empty());
}

TEST_F(TextEditors, ALegendItemMovesByItsKeysAndWritesItsTextIntoItsEntry)
{
    CDrawing *box = drawing(CDrawing::typeBox, CDRect(1, 1, 3, 3));
    {
        CDoingScope step(org.project.Get());
        const std::int16_t kind = CDrawing::childLegend;
        box->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
    }
    auto *model = dynamic_cast<CDrawingLegend *>(box->Child());
    ASSERT_NE(model, nullptr);
    for (const char *name : {"Board", "Vacant"}) {
        CDoingScope step(org.project.Get());
        XPtr<XChDrawingLegendItem> added;
        ASSERT_TRUE(model->AddItem(&added) && added);
        XVariant value;
        value.SetText(QString::fromLatin1(name));
        added->AsDataUnknown()->SetValue(value);
    }
    auto *legend = new CZTLegend(box, view->GetTessarin(), false);
    elements.emplace_back(legend);
    legend->Layout();
    ASSERT_EQ(legend->GetLegendItemList().size(), 2u);
    CZTLegendItem *item = legend->GetLegendItemList().front();

    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int move; ///< 1 next by Tab, 2 next, 3 previous
    };
    for (const Case &c : {Case{Qt::Key_Down, Qt::NoModifier, 2}, Case{Qt::Key_Return, {}, 2},
                          Case{Qt::Key_Up, Qt::NoModifier, 3}, Case{Qt::Key_Tab, {}, 1},
                          Case{Qt::Key_Backtab, Qt::ShiftModifier, 3}}) {
        owner.moves.clear();
        CXRichEdit *control = start(item);
        ASSERT_NE(control, nullptr);
        QTest::keyClick(control, c.key, c.modifiers);
        ASSERT_EQ(owner.moves.size(), 1u) << int(c.key);
        EXPECT_EQ(owner.moves.front(), c.move) << int(c.key);
        editor.reset();
    }

    CXRichEdit *control = start(item);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTLegendItemEditor *>(editor.get()), nullptr);
    EXPECT_FALSE(static_cast<CZTRichEditor *>(editor.get())->IsRichAllowed());
    QTest::keyClicks(control, QStringLiteral(" seat"));
    EXPECT_TRUE(finish());
    XVariant shown;
    item->GetEntry()->GetDisplayText(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("Board seat"));
    XVariant legendValue;
    box->GetValue(legendValue);
    EXPECT_NE(plainOf(legendValue), QStringLiteral("Board seat")) << "the legend box keeps its own";
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    item->GetEntry()->GetDisplayText(shown);
    EXPECT_EQ(shown.GetText(), QStringLiteral("Board"));
}

} // namespace kvx::test::TextEditorsTest
