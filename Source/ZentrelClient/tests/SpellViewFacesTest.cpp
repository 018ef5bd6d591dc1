// The chart window as the constants, criteria and formula editors reach it: a constant made
// with its value, renamed, and deleted by an empty name (or none), each edit one undo step of
// the name the editor gives; a window without a document lets nothing be applied. And as a
// picture dialog reaches it: a picture put into a box's picture field in one step, refused by
// a field of another kind.

#include "DesignedViewFixture.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "Smorvale/Model/XChConstant.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "UndoStepsSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::SpellViewFacesTest {

class ViewConstants : public CDesignedViewTest<10>
{
protected:
    /// The constant of that name and its value; none. The reference the project hands out is
    /// held here, so that no constant outlives its project.
    XPtr<XChConstant> Find(const QString &name, XVariant *value = nullptr)
    {
        XVariant found;
        XPtr<XChConstant> constant;
        if (!org.project->FindConstant(name, found, constant.rawAddress()))
            return {};
        if (value)
            *value = found;
        return constant;
    }
    /// One edit as an editor makes it: begun, applied, ended.
    void Edit(const QString &label, XChConstant *constant, const QString *name,
              const XVariant &value)
    {
        IConstantEdit *edit = view->getCnstHelper();
        ASSERT_NE(edit, nullptr);
        CConstantEditStep *step = edit->beginEdit(label);
        ASSERT_NE(step, nullptr);
        edit->setConstant(constant, name, value, xvText);
        edit->endEdit(step);
    }
};

TEST_F(ViewConstants, AConstantIsMadeRenamedAndDeletedByAnEmptyNameEachOneStep)
{
    const QString region = QStringLiteral("Region");
    const QString area = QStringLiteral("Area");
    const QString empty;
    XVariant north;
    north.SetText(QStringLiteral("North"));
    const long steps = org.UndoCount();

    Edit(QStringLiteral("Constants"), nullptr, &region, north);
    XVariant value;
    XPtr<XChConstant> made = Find(region, &value);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(value.GetText(), QStringLiteral("North"));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(undoNames(org.project).front(), QStringLiteral("Constants"));

    Edit(QStringLiteral("Rename constant"), made.Get(), &area, XVariant());
    EXPECT_EQ(Find(region), nullptr);
    ASSERT_NE(Find(area, &value), nullptr);
    EXPECT_EQ(value.GetText(), QStringLiteral("North")) << "no value given: the value stays";
    EXPECT_EQ(org.UndoCount(), steps + 2);

    struct SCase
    {
        const char *what;
        const QString *name;
    };
    for (const SCase &c : {SCase{"an empty name", &empty}, SCase{"no name", nullptr}}) {
        SCOPED_TRACE(c.what);
        XPtr<XChConstant> constant = Find(area);
        ASSERT_NE(constant, nullptr);
        const long before = org.UndoCount();
        Edit(QStringLiteral("Delete constant"), constant.Get(), c.name, XVariant());
        EXPECT_EQ(Find(area), nullptr) << "the constant is deleted";
        EXPECT_EQ(org.UndoCount(), before + 1);
        org.project->UndoRedo(-1);
        EXPECT_NE(Find(area), nullptr) << "undo brings it back";
    }
}

TEST_F(ViewConstants, AWindowWithoutADocumentLetsNothingBeApplied)
{
    CZentrelView bare;
    EXPECT_EQ(bare.getCnstHelper()->beginEdit(QStringLiteral("Constants")), nullptr);
    const QString name = QStringLiteral("Region");
    bare.getCnstHelper()->setConstant(nullptr, &name, XVariant(), xvText);
    bare.getCnstHelper()->endEdit(nullptr);
    EXPECT_EQ(Find(name), nullptr);
}

/// The picture fields the shown boxes draw, in the boxes' order.
std::vector<CZTField *> shownPictureFields(const std::vector<CZTGroupBox *> &boxes)
{
    std::vector<CZTField *> fields;
    for (CZTGroupBox *node : boxes)
        if (CZTBox *box = node->AsBox()) {
            const CZTBoxFields finder(*box);
            for (CZTLabel *at = finder.GetFirstField(); at;
                 at = finder.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true)) {
                auto *field = dynamic_cast<CZTField *>(at);
                if (field && field->GetXField() &&
                    field->GetXField()->GetType() == CZTField::ftPicture) {
                    fields.push_back(field);
                    break;
                }
            }
        }
    return fields;
}

TEST_F(ViewConstants, APictureIsPutIntoAPictureFieldInOneStepAndOtherFieldsRefuseIt)
{
    std::vector<CZTField *> pictures = shownPictureFields(Boxes());
    ASSERT_FALSE(pictures.empty()) << "a designed box shows its picture field";
    XChField *target = pictures[0]->GetXField();
    XPtr<XChPosition> position;
    ASSERT_TRUE(target->GetPosition(&position));
    const int pictureId = target->GetId();
    const auto pictureOf = [pictureId](XObj *holder) {
        XPtr<XObj> found;
        XVariant value;
        auto *box = dynamic_cast<CPosition *>(holder);
        if (box && box->FindField(pictureId, &found))
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value;
    };
    const auto shownPicture = [&]() {
        const XVariant value = pictureOf(static_cast<XObj *>(position.Get()));
        return value.IsEmpty() ? nullptr : value.GetObject();
    };
    // Another person's picture goes into the box's field.
    XVariant picture;
    for (CPosition *box : org.generator->Boxes()) {
        XVariant other = pictureOf(static_cast<XObj *>(box));
        if (!other.IsEmpty() && other.GetObject() != shownPicture()) {
            picture = other;
            break;
        }
    }
    ASSERT_FALSE(picture.IsEmpty()) << "another box with another picture";
    const long steps = org.UndoCount();
    EXPECT_EQ(view->ReplacePicture(pictures[0], picture), 1);
    EXPECT_EQ(shownPicture(), picture.GetObject());
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(undoNames(org.project).front(), QStringLiteral("Change picture properties"));
    // A field of another kind, or none, takes nothing.
    CZTField *text = nullptr;
    for (CZTGroupBox *node : Boxes())
        if (CZTBox *box = node->AsBox(); box && !text)
            text = CZTBoxFields(*box).GetFirstField();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetXField()->GetType(), CZTField::ftPicture);
    EXPECT_EQ(view->ReplacePicture(text, picture), 0);
    EXPECT_EQ(view->ReplacePicture(nullptr, picture), 0);
    EXPECT_EQ(org.UndoCount(), steps + 1);
}

} // namespace kvx::test::SpellViewFacesTest
