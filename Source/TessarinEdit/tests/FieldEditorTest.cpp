// The in-place field editor on a chart view of a generated organisation, driven as the view's
// editing controller drives it (the element makes the editor, the owner configures it, opens
// its window, the user types with QTest keys, the owner runs Update inside one undo step):
// what reaches the model, its undo, the placeholder of an empty field, the keys that move to
// another item, and an edit without changes.

#include "Tessarin/tests/ChartTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XEmptyFieldRichEdit.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>

#include "Tessarin/tests/BoxContentFakes.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::FieldEditorTest {

/// The editing controller of a test: writes values and properties as undoable commands of
/// the project and records what the editor asked of it.
class CTestOwner final : public ITextObjectChangesController
{
public:
    explicit CTestOwner(CProject &project)
        : m_project(project)
    {}

    void NotifySelectionChanged() override { ++selectionNotices; }
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        ++properties;
        return m_project.ExecuteCommand(XCommand::ForValue(object, property)) == 0;
    }
    bool ApplyValue(XVariant &value, XObj *object) override
    {
        values.push_back(value);
        // A field's value lives in the value object of the box's person.
        if (auto *field = dynamic_cast<XChField *>(object)) {
            XPtr<XChPosition> box;
            auto *position = field->GetPosition(&box) ? dynamic_cast<CPosition *>(box.Get())
                                                      : nullptr;
            XPtr<XChPerson> person;
            if (!position || !position->Record()->GetPerson(&person) || !person)
                return false;
            XPtr<XObj> held;
            auto *own = dynamic_cast<CPerson *>(person.Get());
            if (!own || !own->GetFieldValue(field->GetId(), &held) || !held)
                return false;
            return m_project.ExecuteCommand(XCommand::ForVariant(held.Get(), value)) == 0;
        }
        return m_project.ExecuteCommand(XCommand::ForVariant(object, value)) == 0;
    }
    void EditNextItem(bool fromTab) override { moves.push_back(fromTab ? "next tab" : "next"); }
    void EditPreviousItem() override { moves.push_back("previous"); }
    void ShowEditorMenu() override { ++menus; }
    bool RunLinkDialog(QString &text, QString &address, bool textFixed) override
    {
        dialogs.push_back({text, address, textFixed});
        if (!confirmLink)
            return false;
        address = QStringLiteral("  https://example.org/people  ");
        return true;
    }
    void ApplyLink(XChField *, const wchar_t *text, const wchar_t *address) override
    {
        links.push_back({QString::fromWCharArray(text), QString::fromWCharArray(address), false});
    }
    void CloseEditor(CZTEditor *editor) override { closed.push_back(editor); }
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    struct SLink
    {
        QString text, address;
        bool textFixed;
    };
    bool confirmLink = true;
    std::vector<SLink> dialogs;
    std::vector<SLink> links;
    int selectionNotices = 0;
    int properties = 0;
    int menus = 0;
    std::vector<XVariant> values;
    std::vector<const char *> moves;
    std::vector<CZTEditor *> closed;

private:
    CProject &m_project;
};

/// A free label item of the box's content with a caption.
class CEditedLabelItem final : public CObj, public kvxl6::ILSItem
{
public:
    explicit CEditedLabelItem(const QString &caption)
        : m_caption(caption)
    {}
    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    void GetCaption(QString &out) override { out = m_caption; }

private:
    QString m_caption;
};

class FieldEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zt::platform::setUserDefaultLCID(1033);
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        view->resize(640, 480);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        CTessarin *chart = view->GetTessarin();
        ASSERT_NE(chart, nullptr);
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        ASSERT_FALSE(boxes.IsEmpty());
        box = boxes.GetHead();
        info = std::make_unique<CZTBoxLayoutInfo>(box);
        previousInfo = box->GetBoxLayoutInfo();
        box->SetBoxLayoutInfo(info.get());
    }
    void TearDown() override
    {
        editor.reset();
        if (box)
            box->SetBoxLayoutInfo(previousInfo);
        info.reset();
        view.reset();
        CZTEditorFactory::Uninstall();
        zt::platform::setUserDefaultLCID(0);
    }

    /// The box's field element showing the generated field `index`, made in the box's content
    /// on first use (the generated design shows none of its own).
    CZTField *fieldElement(int index)
    {
        const int id = org.generator->Fields().Fields()[std::size_t(index)]->GetId();
        for (CZTField *field : shownFields)
            if (field->GetXField() && field->GetXField()->GetId() == id)
                return field;
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        XPtr<XObj> found;
        if (!position || !position->FindField(id, &found) || !found)
            return nullptr;
        keep.push_back(found);
        auto *item = new boxfakes::CFakeFieldItem(id);
        keep.emplace_back(item);
        auto *field = new CZTField(box, item, info.get(), dynamic_cast<XChField *>(found.Get()));
        field->SetItemRect(CDRect(0.1, 0.1 + 0.3 * double(shownFields.size()), 1.6,
                                  0.35 + 0.3 * double(shownFields.size())));
        info->AddElement(field);
        shownFields.push_back(field);
        return field;
    }
    /// Starts an edit as the editing controller does; the control, or null.
    CXRichEdit *start(CZTElement *element, int mode = CZTEditor::smSelectAll, int character = 0)
    {
        return StartEdit(editor, *element, *view, owner, mode, character);
    }
    /// Ends the edit as the editing controller does: Update inside one undo step.
    bool finish()
    {
        return FinishEdit(editor, *view, *org.project);
    }
    XVariant valueOf(int index)
    {
        XVariant value;
        CZTField *field = fieldElement(index);
        CZTEditFieldValidator::FieldValueOf(field ? field->GetXField() : nullptr, value);
        return value;
    }

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, true};
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    CZTBox *box = nullptr;
    std::unique_ptr<CZTBoxLayoutInfo> info;
    CZTBoxLayoutInfo *previousInfo = nullptr;
    std::vector<CZTField *> shownFields;
    std::vector<XPtr<XObj>> keep;
    CTestOwner owner{*org.project};
    std::unique_ptr<CZTEditor> editor;
};

TEST_F(FieldEditor, TypedTextBecomesTheFieldsValueInOneUndoableStep)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    const XVariant before = valueOf(COrgFields::surnameField);
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(dynamic_cast<CZTFieldRichEditor *>(editor.get()), nullptr);
    EXPECT_EQ(control->SelEnd() - control->SelStart(), control->GetTomTextLength())
        << "opens with the whole text selected";
    QTest::keyClicks(control, QStringLiteral("Quist"));
    EXPECT_GT(owner.selectionNotices, 0) << "the owner follows the selection's format";
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(control->viewport(), &menu);
    EXPECT_EQ(owner.menus, 1) << "the owner shows its editing menu";
    EXPECT_TRUE(finish());
    ASSERT_EQ(owner.values.size(), 1u);
    XVariant now = valueOf(COrgFields::surnameField);
    ASSERT_EQ(now.GetKind(), xvText);
    EXPECT_EQ(now.GetText(), QStringLiteral("Quist"));
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_TRUE(valueOf(COrgFields::surnameField) == before);
}

TEST_F(FieldEditor, AMoneyFieldIsReadBackThroughItsValidator)
{
    CZTField *salary = fieldElement(COrgFields::salaryField);
    ASSERT_NE(salary, nullptr);
    CXRichEdit *control = start(salary);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(editor->GetValidator(), nullptr);
    QTest::keyClicks(control, QStringLiteral("1234.5"));
    EXPECT_TRUE(finish());
    XVariant now = valueOf(COrgFields::salaryField);
    ASSERT_EQ(now.GetKind(), xvMoney);
    EXPECT_EQ(now.GetMoney(), 12345000);
}

TEST_F(FieldEditor, TextThatDoesNotReadAsTheFieldsTypeKeepsTheOldValue)
{
    CZTField *salary = fieldElement(COrgFields::salaryField);
    ASSERT_NE(salary, nullptr);
    {
        CXRichEdit *control = start(salary);
        ASSERT_NE(control, nullptr);
        QTest::keyClicks(control, QStringLiteral("1234.5"));
        ASSERT_TRUE(finish());
    }
    owner.values.clear();
    const XVariant before = valueOf(COrgFields::salaryField);
    ASSERT_EQ(before.GetKind(), xvMoney);
    // Unreadable text, and a sum beyond the currency's range: nothing is written.
    for (const char *typed : {"plenty", "99999999999999999999", "-99999999999999999999"}) {
        CXRichEdit *control = start(salary);
        ASSERT_NE(control, nullptr);
        QTest::keyClicks(control, QString::fromLatin1(typed));
        finish();
        EXPECT_TRUE(owner.values.empty()) << typed;
        EXPECT_TRUE(valueOf(COrgFields::salaryField) == before) << typed;
    }
    // Blank text still clears the value.
    CXRichEdit *control = start(salary);
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, QStringLiteral("  "));
    EXPECT_TRUE(finish());
    EXPECT_TRUE(valueOf(COrgFields::salaryField).IsEmpty());
}

TEST_F(FieldEditor, CopyPutsTheSelectionWithItsFormatsAndOrdinarySpacesOnTheClipboard)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, QStringLiteral("Ann Lee Hill"));
    control->SetSel(4, 12);
    QGuiApplication::clipboard()->clear();
    editor->DoCopy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Lee Hill"));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(40).toStdString();
    CAuxRichEdit read(false);
    read.SetRTFText(QString::fromLatin1(rtf));
    EXPECT_EQ(read.GetPlainText(), QStringLiteral("Lee Hill")) << "no no-break spaces";
    // Nothing selected: the clipboard stays as it was.
    control->SetSel(2, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    editor->DoCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(FieldEditor, AnEmptyFieldShowsItsNameUntilTheFirstCharacter)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    {
        XVariant empty;
        owner.ApplyValue(empty, surname->GetXField());
        owner.values.clear();
    }
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    auto *field = static_cast<CZTFieldRichEditor *>(editor.get());
    CXEmptyFieldRichEdit *placeholder = field->GetPlaceholder();
    ASSERT_NE(placeholder, nullptr);
    QString shown;
    placeholder->GetText(shown);
    EXPECT_EQ(shown, QStringLiteral("<") + surname->GetFieldName() + u'>');
    EXPECT_TRUE(field->IsEmptyMode());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(control->isVisible());
    EXPECT_TRUE(editor->IsEditorActive()) << "the hidden control takes the typing";

    QTest::keyClicks(control, QStringLiteral("N"));
    EXPECT_FALSE(field->IsEmptyMode());
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(control->geometry(), placeholder->geometry());

    QTest::keyClick(control, Qt::Key_Backspace);
    EXPECT_TRUE(field->IsEmptyMode()) << "deleting the whole text brings the name back";
    EXPECT_TRUE(placeholder->isVisible());
}

TEST_F(FieldEditor, KeysAtTheEdgesMoveToAnotherItem)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *move;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, "next tab"},
        {Qt::Key_Return, Qt::NoModifier, "next"},
        {Qt::Key_Down, Qt::NoModifier, "next"},
        {Qt::Key_Up, Qt::NoModifier, "previous"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "previous"},
    };
    for (const Case &c : cases) {
        owner.moves.clear();
        CXRichEdit *control = start(surname, CZTEditor::smAtEnd);
        ASSERT_NE(control, nullptr);
        QTest::keyClick(control, c.key, c.modifiers);
        ASSERT_EQ(owner.moves.size(), 1u) << c.move;
        EXPECT_STREQ(owner.moves.front(), c.move);
        editor.reset();
    }
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    QTest::keyClick(control, Qt::Key_Escape);
    ASSERT_EQ(owner.closed.size(), 1u);
    EXPECT_EQ(owner.closed.front(), editor.get());
}

TEST_F(FieldEditor, AnEditWithoutChangesWritesNothing)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    const XVariant before = valueOf(COrgFields::surnameField);
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->document()->isModified());
    EXPECT_FALSE(finish());
    EXPECT_TRUE(owner.values.empty());
    EXPECT_EQ(owner.properties, 0);
    EXPECT_TRUE(valueOf(COrgFields::surnameField) == before);
}

TEST_F(FieldEditor, ALabelIsReadOnlyItsTextIsNeverWritten)
{
    auto *item = new CEditedLabelItem(QStringLiteral("Head of unit"));
    keep.emplace_back(item);
    auto *label = new CZTLabel(box, item, info.get());
    label->SetItemRect(CDRect(0.1, 1.0, 1.6, 1.25));
    info->AddElement(label);
    CXRichEdit *control = start(label, CZTEditor::smAtEnd);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(editor->IsReadOnly());
    EXPECT_EQ(editor->GetValidator(), nullptr);
    QString text;
    control->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("Head of unit"));
    EXPECT_EQ(control->SelStart(), 0) << "a read-only editor opens with the whole text selected";
    EXPECT_EQ(control->SelEnd(), control->GetTomTextLength());
    EXPECT_TRUE(editor->CanCopy());
    EXPECT_FALSE(editor->CanCut());
    EXPECT_FALSE(editor->CanPaste());
    EXPECT_FALSE(editor->CanUndo());
    QTest::keyClicks(control, QStringLiteral("x"));
    control->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("Head of unit")) << "typing changes nothing";
    EXPECT_FALSE(finish());
    EXPECT_TRUE(owner.values.empty());
    EXPECT_EQ(owner.properties, 0);
}

TEST_F(FieldEditor, ALinkFieldsDialogStoresAChangedAddressThroughTheOwner)
{
    CZTField *surname = fieldElement(COrgFields::surnameField);
    ASSERT_NE(surname, nullptr);
    CXRichEdit *control = start(surname);
    ASSERT_NE(control, nullptr);
    editor->EditLink();
    EXPECT_TRUE(owner.dialogs.empty()) << "no link field yet";
    editor.reset();

    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = 0x8;
    CFieldDef *definition = org.generator->Fields().Fields()[COrgFields::surnameField];
    ASSERT_EQ(org.project->ExecuteCommand(XCommand::ForValue(definition, &link)), 0);
    ASSERT_TRUE(surname->IsLinkField());
    control = start(surname);
    ASSERT_NE(control, nullptr);
    QString text;
    control->GetText(text, false);
    editor->EditLink();
    ASSERT_EQ(owner.dialogs.size(), 1u);
    EXPECT_EQ(owner.dialogs.front().text, text);
    EXPECT_FALSE(owner.dialogs.front().textFixed);
    ASSERT_EQ(owner.links.size(), 1u);
    EXPECT_EQ(owner.links.front().address, QStringLiteral("https://example.org/people"));
    EXPECT_EQ(owner.links.front().text, text.trimmed());

    owner.confirmLink = false;
    editor->EditLink();
    EXPECT_EQ(owner.links.size(), 1u) << "a cancelled dialog stores nothing";
}

} // namespace kvx::test::FieldEditorTest
