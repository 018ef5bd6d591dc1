// Spelling from the chart window as a user meets it: the options dialog lists the text and
// name fields alone, offers "Selection" by what is selected (boxes, a framed free object that
// is no picture; not a picture alone, not an empty selection, which presets "Active
// sub-chart"), keeps the fields ticked for the next run of the same view (a field deleted
// meanwhile just is not listed); OK without an installed checker says so and changes nothing;
// with a checker the dialog's choice is what the checker is given, and the end is told.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "CreationToolsSupport.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Platform/Registry/AppProfile.h"
#include "SpellTestSupport.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/View/ChartSpellAgent.h"
#include "ZentrelClient/View/SpellDialog.h"
#include "ZentrelClient/View/ViewSpellCommands.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::SpellDialogTest {

using namespace creation;
using namespace spelling;

template <class T> T *control(QDialog &dialog, int id)
{
    return dialog.findChild<T *>(QString::number(id));
}

/// The texts of the list's items, and of those ticked.
std::vector<QString> listed(QDialog &dialog, bool tickedOnly)
{
    std::vector<QString> texts;
    auto *list = control<QListWidget>(dialog, CSpellDialog::kIdFieldList);
    for (int row = 0; list && row < list->count(); ++row)
        if (!tickedOnly || list->item(row)->checkState() == Qt::Checked)
            texts.push_back(list->item(row)->text());
    return texts;
}

void tick(QDialog &dialog, const QString &text)
{
    auto *list = control<QListWidget>(dialog, CSpellDialog::kIdFieldList);
    for (QListWidgetItem *item : list->findItems(text, Qt::MatchExactly))
        item->setCheckState(Qt::Checked);
}

void clickOk(QDialog &dialog)
{
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

class SpellDialog : public ::testing::Test, public CCreationFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Ready()); }
    void TearDown() override { CViewSpellCommands::SetCheckerFactory({}); }
    /// The name the user knows the field by.
    QString FieldName(int index) const
    {
        const CCmnFieldDefList fields(org.project);
        const CCmnFieldDef *field = fields.Find(FieldId(index));
        return field ? field->GetName() : QString();
    }
    std::int32_t FieldId(int index) const
    {
        return std::int32_t(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    /// How each scope's radio stands when the dialog opens: (enabled, checked) of Selection,
    /// and whether Active sub-chart is checked.
    struct SOffer
    {
        bool selectionEnabled = false;
        bool selectionChecked = false;
        bool subChartChecked = false;
        bool entireChecked = true;
    };
    SOffer Offer()
    {
        SOffer offer;
        prompter.OnModal([&offer](QDialog &dialog) {
            auto *selection = control<QRadioButton>(dialog, CSpellDialog::kIdSelection);
            offer.selectionEnabled = selection->isEnabled();
            offer.selectionChecked = selection->isChecked();
            offer.subChartChecked =
                control<QRadioButton>(dialog, CSpellDialog::kIdActiveSubChart)->isChecked();
            offer.entireChecked =
                control<QRadioButton>(dialog, CSpellDialog::kIdEntireChart)->isChecked();
            dialog.reject();
        });
        EXPECT_TRUE(runViewCommand(*view, nmCommand::kSpelling));
        return offer;
    }

    zt::test::RecordingPrompter prompter;
};

TEST_F(SpellDialog, OkWithoutACheckerSaysSoChangesNothingAndTheNextRunShowsTheSameTicks)
{
    const QString name = FieldName(COrgFields::designedNameField);
    const QString department = FieldName(COrgFields::designedDepartmentField);
    const long steps = Steps();
    std::vector<QString> offered;
    prompter.OnModal([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spelling"));
        offered = listed(dialog, false);
        EXPECT_TRUE(listed(dialog, true).empty()) << "nothing is ticked at first";
        EXPECT_FALSE(control<QCheckBox>(dialog, CSpellDialog::kIdTextObjects)->isChecked());
        tick(dialog, name);
        tick(dialog, department);
        control<QCheckBox>(dialog, CSpellDialog::kIdTextObjects)->setChecked(true);
        clickOk(dialog);
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSpelling));
    // Only text and name fields: the picture and the salary (money) field are not offered.
    EXPECT_NE(std::ranges::find(offered, name), offered.end());
    EXPECT_NE(std::ranges::find(offered, department), offered.end());
    EXPECT_EQ(std::ranges::find(offered, FieldName(COrgFields::designedPictureField)),
              offered.end());
    EXPECT_EQ(std::ranges::find(offered, FieldName(COrgFields::salaryField)), offered.end());
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("not available")));
    EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONINFORMATION);
    EXPECT_EQ(Steps(), steps) << "the chart is unchanged";
    EXPECT_FALSE(org.Model().IsModified());

    // The department field is deleted meanwhile: it just is not listed.
    CCmnFieldDefList fields(org.project);
    fields.Find(FieldId(COrgFields::designedDepartmentField))->SetState(CCmnFieldDef::EState::Deleted);
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(fields), EFieldDefsResult::Applied);
    std::vector<QString> ticked;
    bool textObjects = false;
    prompter.OnModal([&](QDialog &dialog) {
        ticked = listed(dialog, true);
        offered = listed(dialog, false);
        textObjects = control<QCheckBox>(dialog, CSpellDialog::kIdTextObjects)->isChecked();
        dialog.reject();
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSpelling));
    EXPECT_EQ(ticked, std::vector<QString>{name});
    EXPECT_EQ(std::ranges::find(offered, department), offered.end());
    EXPECT_TRUE(textObjects);
    EXPECT_EQ(prompter.Prompts().size(), 1u) << "Cancel tells nothing";
}

TEST_F(SpellDialog, TheCheckerIsGivenTheDialogsChoiceAndTheEndIsTold)
{
    CRecordingChecker *made = nullptr;
    std::unique_ptr<CRecordingChecker> checker;
    CChartSpellAgent *agent = nullptr;
    CViewSpellCommands::SetCheckerFactory([&](ISpellAgent &given, ISpellInfo &options) {
        agent = dynamic_cast<CChartSpellAgent *>(&given);
        checker = std::make_unique<CRecordingChecker>(given, options);
        made = checker.get();
        return made;
    });
    const QString name = FieldName(COrgFields::designedNameField);
    prompter.OnModal([&](QDialog &dialog) {
        tick(dialog, name);
        QTest::mouseClick(control<QRadioButton>(dialog, CSpellDialog::kIdEntireChart),
                          Qt::LeftButton, {}, QPoint(6, 6));
        clickOk(dialog);
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSpelling));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->runs, 1);
    EXPECT_EQ(made->releases, 1);
    ASSERT_FALSE(made->handed.empty());
    for (const SHanded &text : made->handed) {
        EXPECT_FALSE(text.textObject) << "text objects were not asked for";
        EXPECT_EQ(text.fieldId, FieldId(COrgFields::designedNameField));
    }
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->OutstandingObjects(), 0);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("Spell check is complete."));
}

QByteArray pictureBytes()
{
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(qRgb(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST_F(SpellDialog, SelectionIsOfferedForBoxesAndFramedTextObjectsButNotForAPictureAlone)
{
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), QStringLiteral("Zentrel Tests"));
    CZTFileDialogFactory files;
    IFileDialogFactory *former = setFileDialogFactory(&files);
    const auto restore = qScopeGuard([former] {
        setFileDialogFactory(former);
        zt::platform::setProfileRegistryKey({}, {});
    });
    // A picture the user inserts, and a rectangle drawn with its tool.
    const QDir folder(zt::test::makeTempFolder("spell-pictures"));
    const QString file = folder.filePath(QStringLiteral("crest.png"));
    ASSERT_TRUE(zt::test::writeFile(file, pictureBytes()));
    prompter.OnModal([file](QDialog &dialog) {
        auto &pictures = dynamic_cast<COpenPictureDialog &>(dialog);
        pictures.FileNameBox()->lineEdit()->setText(file);
        sendCommand(&pictures, nmCommand::kPictureOpen);
        if (pictures.isVisible()) {
            ADD_FAILURE() << "the picture was refused";
            pictures.reject();
        }
    });
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kInsertPicture));
    QApplication::processEvents();
    CDrawing *picture = lastDrawing(org.Model());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Type(), CDrawing::typePicture);
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
    ASSERT_TRUE(clickTracked(*view, emptyPlace(*view)));
    QApplication::processEvents();
    CDrawing *rectangle = lastDrawing(org.Model());
    ASSERT_NE(rectangle, picture);
    ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    CChartFinder finder(*CControllerChart::Elements(view.get()));
    CZTElement *pictureShown = finder.Find(static_cast<XObj *>(picture), false);
    CZTElement *rectangleShown = finder.Find(static_cast<XObj *>(rectangle), false);
    ASSERT_NE(pictureShown, nullptr);
    ASSERT_NE(rectangleShown, nullptr);
    std::vector<CZTGroupBox *> boxes;
    CControllerChart::Elements(view.get())
        ->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
    ASSERT_FALSE(boxes.empty());
    CZTElement *box = boxes.front();

    struct SCase
    {
        const char *what;
        std::vector<CZTElement *> selected;
        bool offered;
    };
    const SCase cases[] = {
        {"nothing selected", {}, false},
        {"a box", {box}, true},
        {"a picture alone", {pictureShown}, false},
        {"a rectangle", {rectangleShown}, true},
        {"a picture and a box", {pictureShown, box}, true},
        {"a picture and a rectangle", {pictureShown, rectangleShown}, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        view->ClearSelection(true, false, false);
        for (CZTElement *element : c.selected)
            view->SetActiveElement(element, false, true, true, false);
        ASSERT_EQ(view->GetSelection()->IsEmpty(), c.selected.empty());
        const SOffer offer = Offer();
        EXPECT_EQ(offer.selectionEnabled, c.offered);
        EXPECT_EQ(offer.selectionChecked, c.offered) << "an offered Selection is preset";
        EXPECT_EQ(offer.subChartChecked, !c.offered);
        EXPECT_FALSE(offer.entireChecked) << "Entire chart is never preset";
    }
}

} // namespace kvx::test::SpellDialogTest
