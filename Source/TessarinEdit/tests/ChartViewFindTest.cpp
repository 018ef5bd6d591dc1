// Finding and selecting from a search request on a generated organisation with persons: the
// viewer's select-box request by a field's value, and the command line's find by criteria.

#include "ChartViewTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/Comparer.h"
#include "TessarinEdit/View/ZTViewFind.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartViewFindTest {

QString valueOf(XChPosition *position, CFieldDef *definition)
{
    XPtr<XObj> found;
    QString text;
    if (CPosition *box = CPosition::Of(position);
        box && box->FindField(int(definition->CDataTNamed::GetId()), &found) && found)
        CComparer::GetFieldText(text, dynamic_cast<XChField *>(found.Get()));
    return text;
}

XChPosition *selectedPosition(CZTView &view)
{
    CZTBox *box = view.GetSelection()->GetActiveBox();
    return box ? box->GetRecord() : nullptr;
}

struct CFindChart
{
    CShownChartView shown{30, nullptr, true};
    CFieldDef *department = nullptr;
    XChPosition *holder = nullptr; ///< a box with a department value
    QString value;

    CFindChart()
    {
        if (!shown.org.built)
            return;
        department = shown.org.generator->Fields().Fields()[COrgFields::departmentField];
        CZTBoxList boxes;
        shown.view->GetTessarin()->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes)
            if (!holder && box->GetRecord() && !box->IsIntermediate() &&
                !valueOf(box->GetRecord(), department).isEmpty() &&
                box->GetRecord() != boxes.GetHead()->GetRecord()) {
                holder = box->GetRecord();
                value = valueOf(holder, department);
            }
    }
};

TEST(ChartViewFind, TheSelectBoxRequestSelectsTheFirstBoxWithTheValue)
{
    CFindChart c;
    ASSERT_TRUE(c.shown.org.built);
    ASSERT_TRUE(c.holder) << "a box with a department";
    CZTView &view = *c.shown.view;

    view.ClearSelection(false, false, false);
    EXPECT_TRUE(view.Finding().doQySelectBox(QString(), c.value, 0)) << "an empty name: any field";
    ASSERT_NE(selectedPosition(view), nullptr);
    EXPECT_EQ(valueOf(selectedPosition(view), c.department), c.value);

    view.ClearSelection(false, false, false);
    EXPECT_FALSE(
        view.Finding().doQySelectBox(QString(), c.value.toUpper() + QStringLiteral("#"), 0));
    EXPECT_TRUE(view.GetSelection()->IsEmpty()) << "no match changes nothing";
    EXPECT_FALSE(view.Finding().doQySelectBox(QStringLiteral("no such field"), c.value, 0));
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
}

TEST(ChartViewFind, TheCommandLineFindMatchesATextFieldInAnyCase)
{
    CFindChart c;
    ASSERT_TRUE(c.shown.org.built);
    ASSERT_TRUE(c.holder && c.value.size() >= 3);
    CZTView &view = *c.shown.view;
    const int id = int(c.department->CDataTNamed::GetId());
    ASSERT_EQ(c.department->TypeWord(), 0x101) << "the department is a text field";

    // A part of the value, in other case: a text field's value contains it.
    const QString part = c.value.mid(1, c.value.size() - 2).toUpper();
    view.ClearSelection(false, false, false);
    view.Finding().doFindFromCommandLine(QString(), {{part, id}}, false);
    EXPECT_TRUE(view.Finding().IsCommandLineFound());
    ASSERT_NE(selectedPosition(view), nullptr);
    EXPECT_TRUE(valueOf(selectedPosition(view), c.department).toLower().contains(part.toLower()));

    // Nothing matches: the selection stays as it was.
    view.ClearSelection(false, false, false);
    view.Finding().doFindFromCommandLine(QString(), {{part + QStringLiteral("#none#"), id}}, false);
    EXPECT_FALSE(view.Finding().IsCommandLineFound());
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
}

// A person's box is selected for the person; a request naming the field by the name its box
// shows finds the value in that field only.
TEST(ChartViewFind, APersonSelectsTheBoxThatHoldsThemAndANamedFieldIsLookedUpByItsName)
{
    CFindChart c;
    ASSERT_TRUE(c.shown.org.built);
    ASSERT_TRUE(c.holder);
    CZTView &view = *c.shown.view;
    CPosition *position = CPosition::Of(c.holder);
    ASSERT_NE(position, nullptr);
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    ASSERT_TRUE(position->GetRecord(&record) && record && record->GetPerson(&person) && person)
        << "the generated box holds a person";

    view.ClearSelection(false, false, false);
    view.Finding().DoSelectPerson(person.Get());
    EXPECT_EQ(selectedPosition(view), c.holder);
    view.Finding().DoSelectPerson(nullptr);
    EXPECT_EQ(selectedPosition(view), c.holder) << "no person changes nothing";

    // The department field under the name the holder's box shows for it.
    XPtr<XObj> found;
    ASSERT_TRUE(position->FindField(int(c.department->CDataTNamed::GetId()), &found) && found);
    CFieldFmt *field = CFieldFmt::Of(found.Get());
    ASSERT_NE(field, nullptr);
    XVariant shown;
    if (field->HasName())
        field->GetDisplayName(shown);
    ASSERT_EQ(shown.GetKind(), xvText) << "the field has a name";
    view.ClearSelection(false, false, false);
    EXPECT_TRUE(view.Finding().doQySelectBox(shown.GetText(), c.value, 0));
    ASSERT_NE(selectedPosition(view), nullptr);
    EXPECT_EQ(valueOf(selectedPosition(view), c.department), c.value);
}

} // namespace kvx::test::ChartViewFindTest
