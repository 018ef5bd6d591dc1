// A person copied with the move-person tool and pasted onto a box: Paste with the select tool
// (or the move-person tool) onto the active box, and a drop of the person from another chart's
// view onto a box. Into another chart the box's person takes the copied values (a vacant box
// gets a person of its own) as one step "Paste person" that Undo takes back, asking once
// whether held values are replaced; the same person (within one chart, or a twin pasted
// before) takes the box instead of a new copy; damaged bytes paste nothing and say so.

#include "Common/TestSupport/RecordingPrompter.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace kvx::test::ClipboardPersonPasteTest {

namespace {

using modelchanges::NewestUndoName;

void selectOnly(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    ASSERT_NE(box, nullptr);
    view.SetActiveElement(box, true, true, true, true);
    QApplication::processEvents();
}

XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

QString textOf(CPosition *box, long fieldId)
{
    XVariant value;
    CPerson *own = personOf(box) ? personOf(box)->AsDataUnknown()->AsPerson() : nullptr;
    XPtr<XObj> held;
    if (own && own->GetFieldValue(int(fieldId), &held) && held)
        held->AsDataUnknown()->GetValue(value);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

int promptsOf(const zt::test::RecordingPrompter &prompter, const QString &text)
{
    int count = 0;
    for (const auto &prompt : prompter.Prompts())
        count += prompt.text == text ? 1 : 0;
    return count;
}

/// `data` entering the view's area and dropped at `point`: the drop's action, none when
/// refused.
Qt::DropAction dropOn(CZentrelView &view, const QMimeData *data, QPoint point)
{
    QWidget *area = view.viewport();
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(area, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

class ClipboardPersonPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(from.built);
        ASSERT_TRUE(into.built);
        view = openToolView(from.Model(), from.FirstSubChart().Get());
        intoView = openToolView(into.Model(), into.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
    }
    long NameId() const
    {
        return from.generator->Fields().Fields()[COrgFields::designedNameField]->GetId();
    }
    long TitleId() const
    {
        return from.generator->Fields().Fields()[COrgFields::designedTitleField]->GetId();
    }
    /// The person of the first chart's box `index` copied by the move-person tool's Copy;
    /// the select tool chosen again after it. The person's title is made its own first, so
    /// that the other chart holds no person of the same values.
    void CopyPersonOf(int index)
    {
        XVariant title;
        title.SetText(QStringLiteral("Head of copied people"));
        ASSERT_TRUE(from.Model().ChangePerson(personOf(from.Box(index)), int(TitleId()), title));
        selectOnly(*view, from.Box(index));
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kMovePerson));
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_PERSONS));
        selectOnly(*view, from.Box(index));
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditCopy));
        QApplication::processEvents();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data && data->hasFormat(CZentrelDocBase::m_cfPersons));
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectTool));
        QApplication::processEvents();
    }
    /// A box of the second chart emptied as the user's vacate does.
    CPosition *Vacant(int index)
    {
        CPosition *box = into.Box(index);
        EXPECT_TRUE(into.Model().SetPositionPerson(nullptr, box));
        EXPECT_EQ(personOf(box), nullptr);
        return box;
    }

    CModelTestApp app;
    CDesignedOrg from{app, 12};
    CDesignedOrg into{app, 8};
    std::unique_ptr<CZentrelView> view, intoView;
};

TEST_F(ClipboardPersonPaste, APersonPastedIntoAnotherChartFollowsTheBoxAndTheOneQuestion)
{
    struct Row
    {
        const char *name;
        bool vacant;    ///< the target box holds no person
        int answer;     ///< the answer to the question, when asked
        bool asked;     ///< the question comes
        int pasted;     ///< one step "Paste person" (1), none (0), either (-1: only the
                        ///< empty fields filled, when the box has any)
        bool replaced;  ///< the box's name is the copied person's
    };
    const Row rows[] = {
        {"vacant box", true, 0, false, 1, true},
        {"occupied, Yes", false, zt::platform::IDYES, true, 1, true},
        {"occupied, No", false, zt::platform::IDNO, true, -1, false},
        {"occupied, Cancel", false, zt::platform::IDCANCEL, true, 0, false},
    };
    const QString question = pasteText(nmPasteText::kReplaceFields);
    ASSERT_NO_FATAL_FAILURE(CopyPersonOf(2));
    const QString copiedName = textOf(from.Box(2), NameId());
    const QString copiedTitle = textOf(from.Box(2), TitleId());
    ASSERT_FALSE(copiedName.isEmpty());
    int index = 3;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CPosition *target = row.vacant ? Vacant(index) : into.Box(index);
        ++index;
        const QString oldName = textOf(target, NameId());
        ASSERT_NE(oldName, copiedName);
        selectOnly(*intoView, target);
        ASSERT_TRUE(viewCommandState(*intoView, nmCommand::kEditPaste).m_bEnabled);
        const long undoBefore = into.UndoCount();
        zt::test::RecordingPrompter prompter;
        if (row.asked)
            prompter.Script({row.answer});
        ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
        EXPECT_EQ(promptsOf(prompter, question), row.asked ? 1 : 0);
        EXPECT_EQ(textOf(target, NameId()), row.replaced ? copiedName : oldName);
        if (row.pasted >= 0) {
            EXPECT_EQ(into.UndoCount(), undoBefore + row.pasted);
        }
        if (row.pasted != 1)
            continue;
        EXPECT_EQ(NewestUndoName(*into.project), pasteText(nmPasteText::kPastePerson));
        EXPECT_EQ(textOf(target, TitleId()), copiedTitle);
        EXPECT_NE(personOf(target), personOf(from.Box(2))) << "a person of this chart";
        ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditUndo));
        EXPECT_EQ(textOf(target, NameId()), oldName);
        if (row.vacant) {
            EXPECT_EQ(personOf(target), nullptr) << "the box is vacant again";
        }
    }
}

TEST_F(ClipboardPersonPaste, TheSamePersonTakesTheBoxInsteadOfACopy)
{
    ASSERT_NO_FATAL_FAILURE(CopyPersonOf(2));
    // Within its own chart: the copied person itself takes the vacant box.
    CPosition *ownVacant = from.Box(5);
    ASSERT_TRUE(from.Model().SetPositionPerson(nullptr, ownVacant));
    selectOnly(*view, ownVacant);
    modelchanges::ExpectOneStepBackAndForth(from, pasteText(nmPasteText::kPastePerson), [&] {
        return runViewCommand(*view, nmCommand::kEditPaste);
    });
    EXPECT_EQ(personOf(ownVacant), personOf(from.Box(2))) << "after Redo, the person itself";
    // Into another chart twice: the second paste finds the person the first one made.
    CPosition *first = Vacant(3);
    CPosition *second = Vacant(4);
    selectOnly(*intoView, first);
    ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
    ASSERT_NE(personOf(first), nullptr);
    selectOnly(*intoView, second);
    const long undoBefore = into.UndoCount();
    ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
    EXPECT_EQ(into.UndoCount(), undoBefore + 1);
    EXPECT_EQ(personOf(second), personOf(first)) << "the twin, not a second copy";
    // A twin whose values differ is no twin: the paste copies again.
    XVariant changed;
    changed.SetText(QStringLiteral("Someone else's title"));
    ASSERT_TRUE(into.Model().ChangePerson(personOf(first), int(TitleId()), changed));
    CPosition *third = Vacant(5);
    selectOnly(*intoView, third);
    ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
    ASSERT_NE(personOf(third), nullptr);
    EXPECT_NE(personOf(third), personOf(first));
    EXPECT_EQ(textOf(third, TitleId()), textOf(from.Box(2), TitleId()));
}

TEST_F(ClipboardPersonPaste, APersonDraggedInFromAnotherViewIsPastedOntoTheBoxUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(CopyPersonOf(2));
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QMimeData dragged;
    dragged.setData(CZentrelDocBase::m_cfPersons, copied->data(CZentrelDocBase::m_cfPersons));
    CPosition *target = visibleBox(*intoView, {into.Box(2), into.Box(3), into.Box(1)});
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(into.Model().SetPositionPerson(nullptr, target));
    XChPerson *source = personOf(from.Box(2));
    const long undoBefore = into.UndoCount();
    EXPECT_EQ(dropOn(*intoView, &dragged, boxCentre(*intoView, target)), Qt::CopyAction);
    EXPECT_EQ(into.UndoCount(), undoBefore + 1);
    EXPECT_EQ(NewestUndoName(*into.project), pasteText(nmPasteText::kPastePerson));
    EXPECT_EQ(textOf(target, NameId()), textOf(from.Box(2), NameId()));
    EXPECT_EQ(personOf(from.Box(2)), source) << "the dragged person stays where it was";
    // Dropped beside the boxes nothing is taken.
    const long undoAfter = into.UndoCount();
    EXPECT_EQ(dropOn(*intoView, &dragged, QPoint(3, intoView->viewport()->height() - 3)),
              Qt::IgnoreAction);
    EXPECT_EQ(into.UndoCount(), undoAfter);
}

TEST_F(ClipboardPersonPaste, DamagedPersonBytesPasteNothingAndSaySo)
{
    const QByteArray cases[] = {
        QByteArray("not a chart at all"),
        QByteArray(64, '\xff'),
        QByteArray(1, '\0'),
    };
    const QString told = pasteText(nmPasteText::kDamagedPerson);
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().left(16).toStdString());
        auto *data = new QMimeData;
        data->setData(CZentrelDocBase::m_cfPersons, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
        selectOnly(*intoView, into.Box(3));
        const QString name = textOf(into.Box(3), NameId());
        const long undoBefore = into.UndoCount();
        zt::test::RecordingPrompter prompter;
        ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
        EXPECT_EQ(promptsOf(prompter, told), 1);
        EXPECT_EQ(into.UndoCount(), undoBefore);
        EXPECT_EQ(textOf(into.Box(3), NameId()), name);
    }
}

TEST_F(ClipboardPersonPaste, TheMovePersonToolPastesOntoItsActiveBoxAndOnlyWithAPersonOffered)
{
    selectOnly(*intoView, into.Box(3));
    ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kMovePerson));
    QApplication::processEvents();
    ASSERT_EQ(intoView->GetCurrentTool(), int(CT_PERSONS));
    EXPECT_FALSE(viewCommandState(*intoView, nmCommand::kEditPaste).m_bEnabled)
        << "nothing offered";
    ASSERT_NO_FATAL_FAILURE(CopyPersonOf(2));
    selectOnly(*intoView, into.Box(3));
    ASSERT_TRUE(viewCommandState(*intoView, nmCommand::kEditPaste).m_bEnabled);
    zt::test::RecordingPrompter prompter;
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(runViewCommand(*intoView, nmCommand::kEditPaste));
    EXPECT_EQ(textOf(into.Box(3), NameId()), textOf(from.Box(2), NameId()));
    EXPECT_EQ(NewestUndoName(*into.project), pasteText(nmPasteText::kPastePerson));
}

} // namespace kvx::test::ClipboardPersonPasteTest
