// The chart window as the constants, criteria and formula editors reach it: a constant made
// with its value, renamed, and deleted by an empty name (or none), each edit one undo step of
// the name the editor gives; a window without a document lets nothing be applied.

#include "DesignedViewFixture.h"
#include "Smorvale/Model/XChConstant.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "UndoStepsSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::SpellViewFacesTest {

class ViewConstants : public CDesignedViewTest<10>
{
protected:
    /// The constant of that name and its value; none.
    XChConstant *Find(const QString &name, XVariant *value = nullptr)
    {
        XVariant found;
        XChConstant *constant = nullptr;
        if (!org.project->FindConstant(name, found, &constant))
            return nullptr;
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
    XChConstant *made = Find(region, &value);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(value.GetText(), QStringLiteral("North"));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(undoNames(org.project).front(), QStringLiteral("Constants"));

    Edit(QStringLiteral("Rename constant"), made, &area, XVariant());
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
        XChConstant *constant = Find(area);
        ASSERT_NE(constant, nullptr);
        const long before = org.UndoCount();
        Edit(QStringLiteral("Delete constant"), constant, c.name, XVariant());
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

} // namespace kvx::test::SpellViewFacesTest
