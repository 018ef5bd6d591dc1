// The link of a box's field edited from the select tool, the link dialog answered as a user
// answers it: a new address and text are one step "Edit Hyperlink" that one undo takes back;
// an address of spaces is stored empty; the text alone changes and the address stays; OK with
// nothing changed and Cancel make no step; a box without a field that takes links offers no
// edit.

#include "SelectToolTestSupport.h"
#include "UndoStepsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "Widgora/Links/LinkPropsDlg.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::FieldHyperlinkTest {

using EResult = CFieldHyperlink::EResult;

class FieldHyperlink : public CSelectToolTest
{
protected:
    /// The name field made a link field, as the field definitions dialog marks it; the box of
    /// `shown[index]` made active.
    void MakeLinkField(std::size_t index)
    {
        CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        ASSERT_GE(org.Model().ExecuteCommand(
                      CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
                  0);
        QApplication::processEvents();
        view->Layout();
        view->SetActiveElement(Shown(index), true, true, true, true);
        QApplication::processEvents();
    }
    CZTField *Field(std::size_t index) { return CFieldHyperlink::LinkFieldOf(Shown(index)); }
    QString Address(std::size_t index)
    {
        QString address;
        CZTField *field = Field(index);
        if (field)
            GetFieldLink(field->GetXField(), address);
        return address;
    }
    QString Text(std::size_t index)
    {
        XVariant value;
        if (CZTField *field = Field(index))
            CZTEditFieldValidator::FieldValueOf(field->GetXField(), value);
        return value.GetText();
    }
    /// The dialog answered: the lines given (null: as shown), OK or Cancel.
    void Answer(zt::test::RecordingPrompter &prompter, const char *text, const char *address,
                bool ok)
    {
        prompter.OnModal([=](QDialog &shown) {
            auto *dialog = dynamic_cast<CLinkPropsDlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (text)
                dialog->TitleEdit()->setText(QString::fromUtf8(text));
            if (address)
                dialog->LinkEdit()->setText(QString::fromUtf8(address));
            ok ? dialog->accept() : dialog->reject();
        });
    }
    EResult Edit() { return CFieldHyperlink::EditActive(*selectTool(*view)); }
    long Steps() { return long(undoNames(org.Model().GetProject()).size()); }
};

TEST_F(FieldHyperlink, TheTextAndAddressChangeInOneStepAndSpacesAreNoAddress)
{
    MakeLinkField(1);
    ASSERT_NE(Field(1), nullptr);
    const QString name = Text(1);
    zt::test::RecordingPrompter prompter;
    struct SRow
    {
        const char *what;
        const char *text;
        const char *address;
        bool ok;
        EResult result;
        const char *textAfter;    ///< null: the name as it was
        const char *addressAfter;
    };
    const SRow rows[] = {
        {"both", "Ann Team", "  https://example.org/ann  ", true, EResult::Changed, "Ann Team",
         "https://example.org/ann"},
        {"the address alone", nullptr, "mailto:ann@example.org", true, EResult::Changed,
         "Ann Team", "mailto:ann@example.org"},
        {"spaces for the address", nullptr, "    ", true, EResult::Changed, "Ann Team", ""},
        {"nothing", nullptr, nullptr, true, EResult::Unchanged, "Ann Team", ""},
        {"cancelled", "Other", "https://example.org/x", false, EResult::Cancelled, "Ann Team",
         ""},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        const long before = Steps();
        Answer(prompter, row.text, row.address, row.ok);
        EXPECT_EQ(Edit(), row.result);
        const bool stepped = row.result == EResult::Changed;
        EXPECT_EQ(Steps(), before + (stepped ? 1 : 0));
        if (stepped) {
            EXPECT_EQ(undoNames(org.Model().GetProject()).front(),
                      QStringLiteral("Edit Hyperlink"));
        }
        view->Layout();
        EXPECT_EQ(Text(1), QString::fromUtf8(row.textAfter));
        EXPECT_EQ(Address(1), QString::fromUtf8(row.addressAfter));
    }
    // One undo takes one edit back: the address that was spaces is the mail address again.
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    view->Layout();
    EXPECT_EQ(Address(1), QStringLiteral("mailto:ann@example.org"));
    (void)name;
}

TEST_F(FieldHyperlink, ABoxWithoutALinkFieldOffersNoEdit)
{
    view->SetActiveElement(Shown(0), true, true, true, true);
    QApplication::processEvents();
    zt::test::RecordingPrompter prompter;
    const long before = Steps();
    EXPECT_EQ(Edit(), EResult::NoLinkField);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    EXPECT_EQ(Steps(), before);
}

} // namespace kvx::test::FieldHyperlinkTest
