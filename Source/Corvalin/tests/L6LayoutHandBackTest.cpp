// Version 6 layouts handed back to the document: an edited copy given to a box or a design in
// one step, undone and redone with it; the layouts of a design following a field definition
// that comes; and a copy into another project that matches what its items refer to.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace kvx::test::L6LayoutHandBackTest {

XObj *AsObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

// The layout a holder of property 51 answers in its first slot.
XPtr<kvxl6::ILSBoxLayout> FirstLayout(CDataUnknown &holder)
{
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!holder.GetProp(&style, false) || !(style.m_members & CL6PosStyle::mBoxLayout))
        return {};
    return style.m_boxLayout;
}

void GiveLayout(CProject &project, CDataUnknown &holder, kvxl6::ILSBoxLayout *layout)
{
    CDoingScope step(&project);
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
    holder.SetProp(&style);
}

// A copy of `layout` in edit mode with one more inner row holding `field`.
XPtr<CL6Root> EditedCopy(kvxl6::ILSBoxLayout &layout, CFieldDef *field)
{
    XPtr<kvxl6::ILSBoxLayout> copy;
    if (!layout.CloneSimple(&copy) || !copy)
        return {};
    XPtr<CL6Root> root(CL6Root::Of(static_cast<XObj *>(copy.Get())));
    if (!root || !root->IsEditable())
        return {};
    int key = -1;
    if (!root->PlaceFieldDef(AsObj(field), &key) || key == -1)
        return {};
    return root;
}

// A new layout of the project (not in the document, so in edit mode) showing `field`.
XPtr<CL6Root> NewLayout(CProject &project, CFieldDef *field)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&project, ciBoxLayout6,
                                    project.GetCache()->NextIdOf(ciBoxLayout6), &made))
        return {};
    XPtr<CL6Root> root(CL6Root::Of(made.Get()));
    if (!root || !root->PlaceFieldDef(AsObj(field), nullptr))
        return {};
    return root;
}

bool HoldsField(kvxl6::ILSBoxLayout *layout, CFieldDef *field)
{
    XPtr<kvxl6::ILSItem> item;
    return layout && layout->GetItemByKey(static_cast<int>(field->GetId()), &item) && item &&
           item->GetIndexInCell() != -1;
}

class L6HandBackFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        Project().ClearHistory(true, true);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    CFieldDef *Field(std::size_t index) const { return generator->Fields().Fields()[index]; }
    XPtr<CDesignItem> NewDesignLayoutItem()
    {
        XPtr<XChBoxDesign> made;
        {
            CDoingScope step(&Project());
            Project().NewBoxDesign(&made, 3);
        }
        auto *design = dynamic_cast<CBoxDesign *>(made.Get());
        XPtr<CDesignList> list;
        if (!design || !design->FindList(CDesignList::defaultListId, &list) || !list)
            return {};
        CDoingScope step(&Project());
        return list->EnsureItem(xpL6PosStyle);
    }

    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(L6HandBackFixture, AnEditedLayoutGivenToABoxIsUndoneAndRedone)
{
    CPosition *box = generator->Boxes().front();
    GiveLayout(Project(), *box, NewLayout(Project(), Field(0)).Get());
    Project().ClearHistory(true, true);
    XPtr<kvxl6::ILSBoxLayout> before = FirstLayout(*box);
    ASSERT_TRUE(HoldsField(before.Get(), Field(0)));
    CFieldDef *field = Field(3);
    ASSERT_FALSE(HoldsField(before.Get(), field));
    XPtr<CL6Root> edited = EditedCopy(*before, field);
    ASSERT_TRUE(edited);

    GiveLayout(Project(), *box, edited.Get());
    XPtr<kvxl6::ILSBoxLayout> after = FirstLayout(*box);
    ASSERT_TRUE(HoldsField(after.Get(), field));
    EXPECT_FALSE(CL6Root::Of(static_cast<XObj *>(after.Get()))->IsEditable())
        << "the box holds a layout of the document";
    edited.Release();

    Project().UndoRedo(-1);
    EXPECT_EQ(FirstLayout(*box).Get(), before.Get());
    Project().UndoRedo(1);
    XPtr<kvxl6::ILSBoxLayout> redone = FirstLayout(*box);
    EXPECT_TRUE(HoldsField(redone.Get(), field));
    EXPECT_TRUE(redone && redone->IsEqual(static_cast<XObj *>(after.Get())));
}

TEST_F(L6HandBackFixture, AnEditedLayoutGivenToADesignIsUndoneAndRedone)
{
    XPtr<CDesignItem> item = NewDesignLayoutItem();
    ASSERT_TRUE(item);
    GiveLayout(Project(), *item, NewLayout(Project(), Field(0)).Get());
    XPtr<kvxl6::ILSBoxLayout> before = FirstLayout(*item);
    ASSERT_TRUE(HoldsField(before.Get(), Field(0)));
    CFieldDef *field = Field(2);
    XPtr<CL6Root> edited = EditedCopy(*before, field);
    ASSERT_TRUE(edited);
    Project().ClearHistory(true, true);

    GiveLayout(Project(), *item, edited.Get());
    XPtr<kvxl6::ILSBoxLayout> after = FirstLayout(*item);
    ASSERT_NE(after.Get(), before.Get()) << "the design takes the edited layout";
    EXPECT_TRUE(HoldsField(after.Get(), field));
    edited.Release();
    EXPECT_EQ(UndoSteps(Project()), 1);

    Project().UndoRedo(-1);
    EXPECT_EQ(FirstLayout(*item).Get(), before.Get());
    Project().UndoRedo(1);
    EXPECT_TRUE(HoldsField(FirstLayout(*item).Get(), field));
}

TEST_F(L6HandBackFixture, ADeletedFieldLeavesADesignsLayoutAndComesBackWithItsUndo)
{
    XPtr<CDesignItem> item = NewDesignLayoutItem();
    ASSERT_TRUE(item);
    XPtr<CL6Root> shown = NewLayout(Project(), Field(0));
    ASSERT_TRUE(shown && shown->PlaceFieldDef(AsObj(Field(1)), nullptr));
    GiveLayout(Project(), *item, shown.Get());
    XPtr<kvxl6::ILSBoxLayout> before = FirstLayout(*item);
    ASSERT_TRUE(HoldsField(before.Get(), Field(1)));
    Project().ClearHistory(true, true);

    CFieldDef *deleted = Field(1);
    {
        CDoingScope step(&Project());
        Project().DeleteChecked(deleted);
    }
    XPtr<kvxl6::ILSBoxLayout> after = FirstLayout(*item);
    ASSERT_NE(after.Get(), before.Get()) << "the design takes the updated layout";
    EXPECT_TRUE(HoldsField(after.Get(), Field(0)));
    XPtr<XIterator> shownFields;
    ASSERT_TRUE(after->GetFieldDefs(&shownFields));
    for (XPtr<XObj> each; shownFields->Next(each);)
        EXPECT_NE(each->AsDataUnknown(), static_cast<CDataUnknown *>(deleted));

    Project().UndoRedo(-1);
    EXPECT_EQ(FirstLayout(*item).Get(), before.Get());
    Project().UndoRedo(1);
    EXPECT_EQ(FirstLayout(*item).Get(), after.Get());
}

// Two projects with profiles and criteria of the same captions and some of their own.
class L6CrossProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = AttachedProject();
        target = AttachedProject();
    }
    void TearDown() override
    {
        for (CProject *project : {source.Get(), target.Get()}) {
            project->ClearHistory(true, true);
            project->Detach();
        }
    }
    static void Name(CProject &project, CDataUnknown *object, const QString &name)
    {
        CDoingScope step(&project);
        object->SetFieldValue(CDataTNamed::nameTag, name.utf16(), static_cast<int>(name.size()));
    }
    static XPtr<XObj> NewProfile(CProject &project, const QString &name)
    {
        XPtr<XChProfile> made;
        {
            CDoingScope step(&project);
            project.NewProfile(&made);
        }
        XPtr<XObj> object(static_cast<XObj *>(made.Get()));
        if (object)
            Name(project, object->AsDataUnknown(), name);
        return object;
    }
    static XPtr<XObj> NewCriteria(CProject &project, int id, const QString &name)
    {
        XPtr<XChCriteria> made;
        {
            CDoingScope step(&project);
            project.NewCriteria(&made, id);
        }
        XPtr<XObj> object(static_cast<XObj *>(made.Get()));
        if (object)
            Name(project, object->AsDataUnknown(), name);
        return object;
    }

    XPtr<CProject> source;
    XPtr<CProject> target;
};

TEST_F(L6CrossProjectFixture, ACopyIntoAnotherProjectMatchesProfilesCriteriaAndPictures)
{
    XPtr<XObj> staff = NewProfile(*source, QStringLiteral("Staff"));
    XPtr<XObj> senior = NewCriteria(*source, 1, QStringLiteral("Senior"));
    XPtr<XObj> gone = NewCriteria(*source, 2, QStringLiteral("Only here"));
    NewProfile(*target, QStringLiteral("Other"));
    XPtr<XObj> targetStaff = NewProfile(*target, QStringLiteral("Staff"));
    XPtr<XObj> targetSenior = NewCriteria(*target, 5, QStringLiteral("Senior"));
    ASSERT_TRUE(staff && senior && gone && targetStaff && targetSenior);

    XPtr<CDataUnknown> made;
    ASSERT_TRUE(CDataHolder::CreateByClass(source.Get(), ciBoxLayout6,
                                           source->GetCache()->NextIdOf(ciBoxLayout6), &made));
    XPtr<CL6Root> layout(CL6Root::Of(made.Get()));
    ASSERT_TRUE(layout);
    ASSERT_TRUE(layout->InsertRow(0, 0));
    ASSERT_TRUE(layout->InsertColumn(0));
    XPtr<kvxl6::ILSItem> label, picture, templateItem;
    ASSERT_TRUE(layout->GetItemByKey(CL6Root::labelKey, &templateItem));
    ASSERT_TRUE(layout->CellAt(0, 0)->InsertItem(0, templateItem.Get(), &label));
    ASSERT_TRUE(layout->GetItemByKey(CL6Root::pictureKey, &templateItem));
    ASSERT_TRUE(layout->CellAt(0, 0)->InsertItem(1, templateItem.Get(), &picture));

    XPropAuto<CL6ItemStyleProp> refs(CL6ItemStyle::mHotSpot | CL6ItemStyle::mCriteria);
    refs.m_hotSpot = staff;
    refs.m_criteria = senior;
    ASSERT_TRUE(label->SetStyle(&refs));
    XPtr<kvxpu::IPUPicture> photo;
    auto *defaultPicture =
        dynamic_cast<kvxpu::IPUPicture *>(source->GetCache()->DefaultOf(fciPictureUrl));
    ASSERT_TRUE(defaultPicture &&
                defaultPicture->PictureFromName(photo, QStringLiteral("photo.png"), psFile));
    XPropAuto<CL6ItemStyleProp> shows(CL6ItemStyle::mCriteria | CL6ItemStyle::mPicture);
    shows.m_criteria = gone;
    shows.m_picture = photo;
    ASSERT_TRUE(picture->SetStyle(&shows));

    XPtr<kvxl6::ILSBoxLayout> copy = box_layout_copy::NewCopy(*target, layout.Get(), nullptr);
    auto *copied = CL6Root::Of(static_cast<XObj *>(copy.Get()));
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->CellAt(0, 0)->Items().size(), 2u);
    auto *copiedLabel = CL6Item::Of(copied->CellAt(0, 0)->Items()[0].Get());
    auto *copiedPicture = CL6Item::Of(copied->CellAt(0, 0)->Items()[1].Get());
    ASSERT_TRUE(copiedLabel && copiedPicture);

    XPropAuto<CL6ItemStyleProp> read(CL6ItemStyle::AllMembers);
    ASSERT_TRUE(copiedLabel->GetStyle(&read));
    EXPECT_EQ(read.m_hotSpot.Get(), targetStaff.Get()) << "the profile of the same caption";
    EXPECT_EQ(read.m_criteria.Get(), targetSenior.Get()) << "the criteria of the same caption";

    XPropAuto<CL6ItemStyleProp> readPicture(CL6ItemStyle::AllMembers);
    ASSERT_TRUE(copiedPicture->GetStyle(&readPicture));
    EXPECT_FALSE(readPicture.m_criteria) << "no criteria of that caption: dropped";
    ASSERT_TRUE(readPicture.m_picture);
    CDataUnknown *shown = readPicture.m_picture->AsDataUnknown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetFactory(), static_cast<CDataHolder *>(target.Get()))
        << "a picture source of the target";
    QString path;
    ASSERT_TRUE(readPicture.m_picture->GetPath(path));
    EXPECT_EQ(path, QStringLiteral("photo.png"));
}

} // namespace kvx::test::L6LayoutHandBackTest
