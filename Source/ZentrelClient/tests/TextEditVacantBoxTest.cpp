// A person's field (the name) of a vacant box edited in place, as a user types on the box:
// with Options' automatic persons on, the box gets a new person holding the typed name in
// one step "New person assigned to box" that one undo takes back whole (the box vacant
// again); with it off the name does not open for editing, nothing changes and no step is
// left. A box with a person is edited as ever.

#include "Corvalin/Hierarchy/Record.h"
#include "TextEditTestSupport.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <gtest/gtest.h>

namespace kvx::test::TextEditVacantBoxTest {

using TextEditVacantBox = TextEdit;

bool hasPerson(CPosition *box)
{
    XPtr<XChPerson> person;
    return box->Record() && box->Record()->GetPerson(&person) && person;
}

TEST_F(TextEditVacantBox, ANameTypedOnAVacantBoxGivesItANewPersonInOneStepOnlyWithAutomaticPersons)
{
    struct SCase
    {
        const char *what;
        bool automatic;
    };
    const SCase cases[] = {
        {"automatic persons on: a new person holds the name", true},
        {"automatic persons off: the name is not editable", false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CPosition *box = FreshBox();
        ASSERT_NE(box, nullptr);
        {
            // The box made vacant, as the persons tool's Delete does.
            CZTTransaction step(&org.Model(), QStringLiteral("Vacate"));
            ASSERT_TRUE(org.Model().SetPositionPerson(nullptr, box));
            step.End();
        }
        QApplication::processEvents();
        ASSERT_FALSE(hasPerson(box));
        ASSERT_TRUE(NameOf(box).isEmpty()) << "a vacant box shows no name";
        app.autoPersons = c.automatic;
        const long steps = org.UndoCount();

        TypeOnBox(box, u'K');
        if (!c.automatic) {
            EXPECT_NE(EditedFieldId(), FieldId(COrgFields::designedNameField))
                << "the name does not open";
            if (Control())
                sendKey(*view, Qt::Key_Escape);
            Click(EmptySpot());
            EXPECT_EQ(org.UndoCount(), steps) << "no step";
            EXPECT_FALSE(hasPerson(box));
            continue;
        }
        ASSERT_EQ(EditedFieldId(), FieldId(COrgFields::designedNameField));
        QTest::keyClicks(Control(), QStringLiteral("ane"));
        EXPECT_EQ(org.UndoCount(), steps) << "nothing made while typing";
        Click(EmptySpot());
        EXPECT_TRUE(hasPerson(box));
        EXPECT_EQ(NameOf(box), QStringLiteral("Kane"));
        EXPECT_EQ(org.UndoCount(), steps + 1) << "the person and the name in one step";
        EXPECT_EQ(NewestStep(), QStringLiteral("New person assigned to box"));
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_FALSE(hasPerson(box)) << "one undo leaves the box vacant again";
        EXPECT_TRUE(NameOf(box).isEmpty());
    }
    app.autoPersons = true;
}

} // namespace kvx::test::TextEditVacantBoxTest
