// A field's date dropped at the pointer in the select-fields tool, as a user drops it: onto a
// box's date field it becomes that field's date in one step "Paste date" that one Undo takes
// back, the other boxes' dates left alone; a date that does not read, or one dropped onto
// empty chart space, changes nothing and leaves no step.

#include "FieldsToolSupport.h"

#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>

namespace kvx::test::FieldsToolDropTest {

using FieldsToolDrop = CFieldsToolTest;

namespace {

/// `data` entering `view`'s drawing area and dropped at `point`; the action the drop took,
/// Qt::IgnoreAction when refused.
Qt::DropAction dropAt(CZentrelView &view, const QMimeData *data, QPoint point)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    move.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

QByteArray dateBytes(double date)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(date, bytes.data());
    return bytes;
}

} // namespace

TEST_F(FieldsToolDrop, ADateDroppedOntoADateFieldIsThatFieldsDateInOneStep)
{
    // The boxes' department made a date field, as Define Fields changes a field's type.
    CCmnFieldDefList list(org.Model().GetProject());
    CCmnFieldDef *department = list.FindByName(QStringLiteral("Department"));
    ASSERT_NE(department, nullptr);
    department->SetSchema((8 << 8) | CZTField::ftDate);
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    QApplication::processEvents();
    const QPoint empty = EmptySpace();
    EnterTool();
    const auto dateFieldOf = [&](std::size_t index) {
        for (CZTElement *element : FieldsOf(index))
            if (static_cast<CZTField *>(element)->GetFieldType() == CZTField::ftDate)
                return SFieldRef{shown.at(index), static_cast<CZTField *>(element)->GetID()};
        ADD_FAILURE() << "box " << index << " shows no date";
        return SFieldRef{};
    };
    const auto dateOf = [&](const SFieldRef &ref) {
        XPtr<XChFieldVal> held;
        XVariant value;
        CZTField *field = Drawn(ref);
        if (!field || !field->GetXField()->GetFieldVal(&held) || !held ||
            !held->AsDataUnknown()->GetValue(value) || value.GetKind() != xvDate)
            return -1.0;
        return value.GetDouble();
    };
    const SFieldRef one = dateFieldOf(1), two = dateFieldOf(2);
    const double oneBefore = dateOf(one), twoBefore = dateOf(two);
    const double day = 45716.375; // 1 March 2025, 9:00
    ASSERT_NE(oneBefore, day);
    struct Row
    {
        const char *name;
        QByteArray bytes;
        bool ontoField;
        bool taken;
    };
    const Row rows[] = {
        {"a date that does not read", dateBytes(day).left(5), true, false},
        {"a date onto empty space", dateBytes(day), false, false},
        {"a date onto the date field", dateBytes(day), true, true},
    };
    const long steps = org.UndoCount();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData data;
        data.setData(CFieldValueData::DateTimeFormat(), row.bytes);
        const QPoint at = row.ontoField ? On(Drawn(one)) : empty;
        const Qt::DropAction done = dropAt(*view, &data, at);
        QApplication::processEvents();
        EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        EXPECT_EQ(dateOf(two), twoBefore) << "another box's date stays";
        if (!row.taken) {
            EXPECT_EQ(done, Qt::IgnoreAction);
            EXPECT_EQ(org.UndoCount(), steps) << "nothing taken, no step";
            EXPECT_EQ(dateOf(one), oneBefore);
            continue;
        }
        EXPECT_EQ(done, Qt::MoveAction);
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Paste date"));
        EXPECT_EQ(dateOf(one), day);
    }
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(dateOf(one), oneBefore) << "one Undo gives the date back";
}

} // namespace kvx::test::FieldsToolDropTest
