// The paste of boxes from another chart whose fields differ: the values go into the fields of
// the same name (or role); a field of the source that the target has no partner for opens
// "Map Fields", where left out it brings no value and no field (even where the target has a
// field of its id) and dragged below the rows it becomes a new field holding the pasted
// values; the paste is one step that Undo takes back, the new field with it, and the
// dialog's Cancel cancels the paste.

#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Widgora/FieldMapping/DstFieldList.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"
#include "Widgora/FieldMapping/SrcFieldList.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ClipboardPasteFieldsTest {

namespace {

CZTBox *boxOf(CZentrelView &view, CPosition *position)
{
    auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
    return box && !dynamic_cast<CZTMRBInnerBox *>(box) ? box : nullptr;
}

XVariant valueOf(CPosition *box, long fieldId)
{
    XVariant value;
    XPtr<XChPerson> person;
    CPerson *own = nullptr;
    if (box->Record() && box->Record()->GetPerson(&person) && person)
        own = person->AsDataUnknown()->AsPerson();
    XPtr<XObj> held;
    if (own && own->GetFieldValue(int(fieldId), &held) && held)
        held->AsDataUnknown()->GetValue(value);
    return value;
}

/// The project's field of `name`, or null.
CFieldDef *fieldNamed(COrgModel &org, const QString &name)
{
    XPtr<XIterator> fields;
    org.project->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()); field && field->NameText() == name)
            return field;
    return nullptr;
}

int fieldCount(COrgModel &org)
{
    int count = 0;
    XPtr<XIterator> fields;
    org.project->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        ++count;
    return count;
}

/// Renames `field` as the engine names a field.
bool rename(COrgModel &org, CFieldDef *field, const QString &name)
{
    if (!field)
        return false;
    CDoingScope step(org.project);
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field->NameText() == name;
}

/// A new field of `schema` named `name`, made as the engine makes one.
CFieldDef *addField(COrgModel &org, const QString &name, std::int32_t schema)
{
    CDoingScope step(org.project);
    XPtr<XChFieldDef> made;
    org.project->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field;
}

} // namespace

/// What the user does in "Map Fields".
enum class EMapping { LeaveOut, AddAsNew, Cancel };

class ClipboardPasteFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(from.built);
        ASSERT_TRUE(into.built);
        view = openToolView(from.Model(), from.FirstSubChart().Get());
        intoView = openToolView(into.Model(), into.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
    }

    CModelTestApp app;
    void PasteMapping(EMapping mapping);

    CDesignedOrg from{app, 12};
    CDesignedOrg into{app, 8};
    std::unique_ptr<CZentrelView> view, intoView;
};

/// Drags the unmapped "Cost_Center" below the destination rows, as a user does.
void dragCostCenterBelowTheRows(CMapFieldDlg &dialog)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CSrcFieldList *from = dialog.SrcList();
    int row = -1;
    for (int at = 0; at < from->topLevelItemCount(); ++at)
        if (from->topLevelItem(at)->text(0) == QLatin1String("Cost_Center"))
            row = at;
    ASSERT_GE(row, 0) << "Cost_Center is offered unmapped";
    QWidget *viewport = from->viewport();
    const QPoint at = from->visualItemRect(from->topLevelItem(row)).center();
    // The strip below the rows, however many rows there are.
    const QRect rows = dialog.DstList()->viewport()->geometry();
    const QPoint below = viewport->mapFromGlobal(
        dialog.DstList()->mapToGlobal(QPoint(rows.center().x(), rows.bottom() + 6)));
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(12, 4));
    QTest::mouseMove(viewport, below);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    ASSERT_GT(dialog.RowCount(), dialog.DstRowCount()) << "a new-field row";
    EXPECT_EQ(CMapFieldDlg::NameOf(dialog.SourceOfRow(dialog.RowCount() - 1)),
              QStringLiteral("Cost_Center"));
}

void ClipboardPasteFields::PasteMapping(EMapping mapping)
{
    const auto &fromFields = from.generator->Fields().Fields();
    const auto &intoFields = into.generator->Fields().Fields();
    CFieldDef *costCenter = fromFields[COrgFields::designedDepartmentField];
    CFieldDef *office = intoFields[COrgFields::designedDepartmentField];
    ASSERT_EQ(costCenter->GetId(), office->GetId()) << "the same id in both charts";
    ASSERT_TRUE(rename(from, costCenter, QStringLiteral("Cost_Center")));
    ASSERT_TRUE(rename(into, office, QStringLiteral("Office")));
    // The target's name field under another id: the pairing goes by name, not id.
    CFieldDef *fromTitle = fromFields[COrgFields::designedTitleField];
    CFieldDef *intoTitle = intoFields[COrgFields::designedTitleField];
    ASSERT_TRUE(rename(into, intoTitle, QStringLiteral("Former title")));
    CFieldDef *hired = addField(into, QStringLiteral("Hired"), 0x806);
    CFieldDef *title = addField(into, QStringLiteral("Title"), 0x101);
    ASSERT_TRUE(hired && title);
    ASSERT_NE(title->GetId(), fromTitle->GetId());
    const int fieldsBefore = fieldCount(into);

    // Three boxes of the first chart, copied.
    std::vector<CPosition *> copied;
    for (CPosition *box : from.generator->Boxes())
        if (box->ParentBox() && box->ParentBox()->ParentBox() && box->Children().empty() &&
            copied.size() < 3)
            copied.push_back(box);
    ASSERT_EQ(copied.size(), 3u);
    CZTElementList list;
    for (CPosition *position : copied)
        if (CZTBox *box = boxOf(*view, position))
            list.AddTail(box);
    view->SelectElements(list, true);
    ASSERT_EQ(CSelectEditCommands(view.get(), &from.Model()).Copy(false),
              CSelectEditCommands::ECopyResult::Chart);
    std::multiset<QString> names, titles;
    for (CPosition *box : copied) {
        names.insert(valueOf(box, fromFields[COrgFields::designedNameField]->GetId()).GetText());
        titles.insert(valueOf(box, fromTitle->GetId()).GetText());
        ASSERT_FALSE(valueOf(box, costCenter->GetId()).GetText().isEmpty());
    }

    CPosition *target = into.Box(1);
    CZTElementList targetList;
    targetList.AddTail(boxOf(*intoView, target));
    intoView->SelectElements(targetList, true);
    std::set<CPosition *> before;
    for (const XPtr<CPosition> &child : target->Children())
        before.insert(child.Get());
    const long undoBefore = into.UndoCount();
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([mapping](QDialog &shown) {
        auto *dialog = dynamic_cast<CMapFieldDlg *>(&shown);
        ASSERT_NE(dialog, nullptr) << "Map Fields opens";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Map Fields"));
        if (mapping == EMapping::AddAsNew)
            dragCostCenterBelowTheRows(*dialog);
        QTest::mouseClick(mapping == EMapping::Cancel
                              ? dialog->findChild<QPushButton *>(QStringLiteral("2"))
                              : dialog->OkButton(),
                          Qt::LeftButton);
    });
    if (mapping == EMapping::Cancel) {
        EXPECT_EQ(CChartPaste(intoView.get(), &into.Model()).Paste(),
                  CChartPaste::EResult::Failed);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(into.UndoCount(), undoBefore) << "a cancelled mapping pastes nothing";
        EXPECT_EQ(fieldCount(into), fieldsBefore);
        for (const XPtr<CPosition> &child : target->Children())
            EXPECT_TRUE(!child || before.count(child.Get()) || child->IsDeleted());
        return;
    }
    ASSERT_EQ(CChartPaste(intoView.get(), &into.Model()).Paste(), CChartPaste::EResult::Copied);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(into.UndoCount(), undoBefore + 1);
    std::vector<CPosition *> made;
    for (const XPtr<CPosition> &child : target->Children())
        if (child && !before.count(child.Get()))
            made.push_back(child.Get());
    ASSERT_EQ(made.size(), 3u);
    const std::vector<CPosition *> madeBoxes = made;

    std::multiset<QString> pastedNames, pastedTitles;
    for (CPosition *box : made) {
        pastedNames.insert(
            valueOf(box, intoFields[COrgFields::designedNameField]->GetId()).GetText());
        pastedTitles.insert(valueOf(box, title->GetId()).GetText());
        EXPECT_TRUE(valueOf(box, office->GetId()).GetText().isEmpty()) << "Cost_Center has no partner";
        EXPECT_TRUE(valueOf(box, intoTitle->GetId()).GetText().isEmpty()) << "another name, another field";
        EXPECT_TRUE(valueOf(box, hired->GetId()).GetText().isEmpty());
    }
    EXPECT_EQ(pastedNames, names);
    EXPECT_EQ(pastedTitles, titles) << "the title by name, under its other id";
    if (mapping == EMapping::LeaveOut) {
        EXPECT_EQ(fieldCount(into), fieldsBefore) << "no field brought along";
        EXPECT_EQ(fieldNamed(into, QStringLiteral("Cost_Center")), nullptr);
    } else {
        EXPECT_EQ(fieldCount(into), fieldsBefore + 1);
        CFieldDef *made = fieldNamed(into, QStringLiteral("Cost_Center"));
        ASSERT_NE(made, nullptr) << "Cost_Center becomes a field of the chart";
        std::multiset<QString> centers, pastedCenters;
        for (CPosition *box : copied)
            centers.insert(valueOf(box, costCenter->GetId()).GetText());
        for (CPosition *box : madeBoxes)
            pastedCenters.insert(valueOf(box, made->GetId()).GetText());
        EXPECT_EQ(pastedCenters, centers) << "the new field holds the pasted values";
    }

    ASSERT_TRUE(into.Model().Undo());
    std::size_t live = 0;
    for (const XPtr<CPosition> &child : target->Children())
        live += child && !before.count(child.Get()) && !child->IsDeleted() ? 1 : 0;
    EXPECT_EQ(live, 0u) << "one Undo takes the paste back";
    EXPECT_EQ(fieldCount(into), fieldsBefore) << "and the new field with it";
    EXPECT_EQ(fieldNamed(into, QStringLiteral("Cost_Center")), nullptr);
}

TEST_F(ClipboardPasteFields, ValuesGoToThePairedFieldsAndAFieldWithoutAPartnerIsLeftOut)
{
    PasteMapping(EMapping::LeaveOut);
}

TEST_F(ClipboardPasteFields, AFieldDraggedBelowTheRowsBecomesANewFieldWithThePastedValues)
{
    PasteMapping(EMapping::AddAsNew);
}

TEST_F(ClipboardPasteFields, CancellingTheMappingPastesNothing)
{
    PasteMapping(EMapping::Cancel);
}

} // namespace kvx::test::ClipboardPasteFieldsTest
