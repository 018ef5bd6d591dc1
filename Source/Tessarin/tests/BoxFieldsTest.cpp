// How a box of a generated chart finds the elements of its content: fields by the model field
// they show (also inside a sub-box and in record boxes), labels by order, the first and last
// field, the keyboard walks over labels and fields (on from a head box into its record boxes),
// and the picture and text tests, with fields of real field definitions.

#include "BoxContentFakes.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::BoxFieldsTest {

using boxfakes::CFakeForm;
using boxfakes::CFakeItem;

/// A generated chart with two extra field definitions (a picture field and a field of a type
/// beyond the value types), and the items the content of its boxes is made of.
class BoxFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        {
            CDoingScope step(org.project.Get());
            pictureDef = org.NewFieldDef(5, "Photo");
            untypedDef = org.NewFieldDef(0, "Note");
        }
        ASSERT_GT(pictureDef, 0);
        ASSERT_GT(untypedDef, 0);
    }


    /// The model field of definition `defId` of the box's position (held by `keep`).
    XChField *modelField(CZTBox *box, int defId)
    {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        XPtr<XObj> found;
        if (!position || !position->FindField(defId, &found))
            return nullptr;
        keep.push_back(found);
        return dynamic_cast<XChField *>(found.Get());
    }

    int textDef(int index) const { return org.generator->Fields().Fields()[index]->GetId(); }

    CZTField *addField(CZTBoxLayoutInfo &info, CZTBox *box, int defId)
    {
        auto *item = new boxfakes::CFakeFieldItem(defId);
        items.emplace_back(item);
        auto *field = new CZTField(box, item, &info, modelField(box, defId));
        info.AddElement(field);
        return field;
    }
    CZTLabel *addLabel(CZTBoxLayoutInfo &info, CZTBox *box)
    {
        auto *item = new CFakeItem(1.0, 0.2);
        items.emplace_back(item);
        auto *label = new CZTLabel(box, item, &info);
        info.AddElement(label);
        return label;
    }
    CZTSubBox *addSubBox(CZTBoxLayoutInfo &info, CZTBox *box)
    {
        auto *form = new CFakeForm(1, 1);
        items.emplace_back(form);
        auto *subBox = new CZTSubBox(box, form, &info);
        info.AddElement(subBox);
        return subBox;
    }
    CZTBox *firstBox(CTessarin &chart)
    {
        CZTBoxList boxes;
        chart.GetBoxList(&boxes, 0);
        return boxes.IsEmpty() ? nullptr : boxes.GetHead();
    }

    // Bare on purpose: each test hands its box the layout info it checks, one a box without any.
    CGeneratedChart org{12};
    int pictureDef = -1;
    int untypedDef = -1;
    std::vector<XPtr<XObj>> keep;
    std::vector<XPtr<XObj>> items;
};

/// Sets a box's layout info for the scope of a test and takes it back (the box does not own
/// it).
struct CShownLayout
{
    CShownLayout(CZTBox *shownBox, CZTBoxLayoutInfo *info)
        : box(shownBox)
    {
        box->SetBoxLayoutInfo(info);
    }
    ~CShownLayout() { box->SetBoxLayoutInfo(nullptr); }
    CShownLayout(const CShownLayout &) = delete;
    CShownLayout &operator=(const CShownLayout &) = delete;
    CZTBox *box;
};

TEST_F(BoxFields, ABoxWithoutContentOrRecordsFindsNothing)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *box = firstBox(chart);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetBoxLayoutInfo(), nullptr);
    const CZTBoxFields fields(*box);
    XChField *surname = modelField(box, textDef(COrgFields::surnameField));
    ASSERT_NE(surname, nullptr);
    EXPECT_EQ(fields.GetField(surname), nullptr);
    EXPECT_EQ(fields.GetLabel(0), nullptr);
    EXPECT_EQ(fields.GetFirstField(), nullptr);
    EXPECT_EQ(fields.GetLastField(), nullptr);
    EXPECT_EQ(fields.GetNextLabelOrField(nullptr, true), nullptr);
    EXPECT_EQ(fields.GetPrevLabelOrField(nullptr, true), nullptr);
    EXPECT_FALSE(fields.HasPictureField());
    EXPECT_FALSE(fields.HasTextFieldOrLabel());
    EXPECT_EQ(fields.GetSinglePictureField(), nullptr);
}

TEST_F(BoxFields, FieldsAndLabelsAreFoundInsideASubBox)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *box = firstBox(chart);
    ASSERT_NE(box, nullptr);
    CZTBoxLayoutInfo info(box);
    CZTLabel *caption = addLabel(info, box);
    CZTSubBox *subBox = addSubBox(info, box);
    CZTBoxLayoutInfo &inner = *subBox->GetSubBoxLayoutInfo();
    CZTLabel *innerLabel = addLabel(inner, box);
    CZTField *surname = addField(inner, box, textDef(COrgFields::surnameField));
    CZTField *department = addField(info, box, textDef(COrgFields::departmentField));
    CZTField *salary = addField(inner, box, textDef(COrgFields::salaryField));
    ASSERT_NE(surname->GetXField(), nullptr);
    ASSERT_NE(department->GetXField(), surname->GetXField());
    CShownLayout shown(box, &info);
    const CZTBoxFields fields(*box);

    EXPECT_EQ(fields.GetField(surname->GetXField()), surname) << "inside the sub-box";
    EXPECT_EQ(fields.GetField(department->GetXField()), department);
    EXPECT_EQ(fields.GetField(surname->GetXField(), &inner), surname);
    EXPECT_EQ(fields.GetField(department->GetXField(), &inner), nullptr)
        << "a given layout info is searched in place of the box's";
    EXPECT_EQ(fields.GetField(nullptr), nullptr) << "no label counts as a field";

    // Labels are numbered in item order across the box and its sub-box.
    EXPECT_EQ(fields.GetLabel(caption->GetOrder()), caption);
    EXPECT_EQ(fields.GetLabel(innerLabel->GetOrder()), innerLabel);
    EXPECT_NE(caption->GetOrder(), innerLabel->GetOrder());
    EXPECT_EQ(fields.GetLabel(static_cast<short>(innerLabel->GetOrder() + 10)), nullptr);
    // Every label in one walk, the sub-box's in its place, no field among them.
    EXPECT_EQ(fields.GetLabels(), (std::vector<CZTLabel *>{caption, innerLabel}));
    EXPECT_EQ(fields.GetLabels(&inner), (std::vector<CZTLabel *>{innerLabel}));

    // A sub-box met before the box's own field wins with its first (and last) field.
    EXPECT_EQ(fields.GetFirstField(), surname);
    EXPECT_EQ(fields.GetLastField(), department);
    EXPECT_EQ(fields.GetLastField(&inner), salary);
}

TEST_F(BoxFields, TheKeyboardWalksVisitLabelsAndFieldsInDisplayOrder)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *box = firstBox(chart);
    ASSERT_NE(box, nullptr);
    CZTBoxLayoutInfo info(box);
    CZTLabel *caption = addLabel(info, box);
    CZTField *surname = addField(info, box, textDef(COrgFields::surnameField));
    CZTSubBox *subBox = addSubBox(info, box);
    CZTLabel *innerLabel = addLabel(*subBox->GetSubBoxLayoutInfo(), box);
    CZTField *department =
        addField(*subBox->GetSubBoxLayoutInfo(), box, textDef(COrgFields::departmentField));
    CZTLabel *closing = addLabel(info, box);
    CShownLayout shown(box, &info);
    const CZTBoxFields fields(*box);

    const std::vector<CZTLabel *> all = {caption, surname, innerLabel, department, closing};
    for (std::size_t index = 0; index + 1 < all.size(); ++index) {
        EXPECT_EQ(fields.GetNextLabelOrField(all[index], false), all[index + 1]) << index;
        EXPECT_EQ(fields.GetPrevLabelOrField(all[index + 1], false), all[index]) << index;
    }
    EXPECT_EQ(fields.GetNextLabelOrField(closing, true), nullptr) << "no record boxes";
    EXPECT_EQ(fields.GetPrevLabelOrField(caption, true), nullptr);

    struct Case
    {
        CZTLabel *current;
        CZTLabel *next;
        CZTLabel *prev;
    };
    // Fields only: labels are stepped over, and a label given as current counts as none.
    const Case fieldCases[] = {
        {surname, department, nullptr},
        {department, nullptr, surname},
    };
    for (const Case &c : fieldCases) {
        EXPECT_EQ(fields.GetNextLabelOrField(c.current, false, nullptr, nullptr, 1, true),
                  c.next);
        EXPECT_EQ(fields.GetPrevLabelOrField(c.current, false, nullptr, nullptr, 1, true),
                  c.prev);
    }

    // The caller's flag says the start was passed already, and is set when it is met.
    bool found = true;
    EXPECT_EQ(fields.GetNextLabelOrField(closing, false, nullptr, &found), caption);
    found = false;
    EXPECT_EQ(fields.GetNextLabelOrField(closing, false, nullptr, &found), nullptr);
    EXPECT_TRUE(found);
}

TEST_F(BoxFields, WithoutACurrentElementEveryOtherKindCountsAsCurrent)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *box = firstBox(chart);
    ASSERT_NE(box, nullptr);
    CZTBoxLayoutInfo info(box);
    CZTField *surname = addField(info, box, textDef(COrgFields::surnameField));
    CZTLabel *caption = addLabel(info, box);
    CZTField *department = addField(info, box, textDef(COrgFields::departmentField));
    CShownLayout shown(box, &info);
    const CZTBoxFields fields(*box);

    // Fields only: the label counts as current, so the field after it answers.
    EXPECT_EQ(fields.GetNextLabelOrField(nullptr, false, nullptr, nullptr, 1, true), department);
    EXPECT_EQ(fields.GetPrevLabelOrField(nullptr, false, nullptr, nullptr, 1, true), surname);
    // Labels and fields: every element is of the wanted kind, so none counts as current.
    EXPECT_EQ(fields.GetNextLabelOrField(nullptr, false), nullptr);
    EXPECT_EQ(fields.GetPrevLabelOrField(nullptr, false), nullptr);
    (void)caption;
}

TEST_F(BoxFields, PictureAndTextTests)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), 4);
    std::vector<CZTBox *> box(boxes.begin(), boxes.end());

    // One picture field at the top and a label: the single picture, and text shown.
    CZTBoxLayoutInfo single(box[0]);
    CZTField *photo = addField(single, box[0], pictureDef);
    addLabel(single, box[0]);
    // Two picture fields: no single picture, but a picture all the same.
    CZTBoxLayoutInfo two(box[1]);
    addField(two, box[1], pictureDef);
    addField(two, box[1], pictureDef);
    // A picture field only inside a sub-box, beside a field of no value type.
    CZTBoxLayoutInfo nested(box[2]);
    CZTField *note = addField(nested, box[2], untypedDef);
    CZTSubBox *subBox = addSubBox(nested, box[2]);
    addField(*subBox->GetSubBoxLayoutInfo(), box[2], pictureDef);
    // One text field.
    CZTBoxLayoutInfo text(box[3]);
    addField(text, box[3], textDef(COrgFields::surnameField));
    ASSERT_EQ(photo->GetFieldType(), 5);
    ASSERT_NE(note->GetXField(), nullptr) << "a real field of no value type";
    EXPECT_EQ(note->GetFieldType(), 0);

    CShownLayout shown0(box[0], &single);
    CShownLayout shown1(box[1], &two);
    CShownLayout shown2(box[2], &nested);
    CShownLayout shown3(box[3], &text);
    struct Case
    {
        CZTBox *box;
        bool picture;
        bool singlePicture;
        bool textOrLabel;
    };
    const Case cases[] = {
        {box[0], true, true, true},
        {box[1], true, false, false},
        {box[2], true, false, false},
        {box[3], false, false, true},
    };
    for (const Case &c : cases) {
        const CZTBoxFields fields(*c.box);
        EXPECT_EQ(fields.HasPictureField(), c.picture) << c.box->GetName().toStdString();
        EXPECT_EQ(fields.GetSinglePictureField() != nullptr, c.singlePicture);
        EXPECT_EQ(fields.HasTextFieldOrLabel(), c.textOrLabel);
    }
    EXPECT_EQ(CZTBoxFields(*box[0]).GetSinglePictureField(), photo);
}

TEST_F(BoxFields, TheWalksGoOnFromAHeadBoxIntoItsRecordBoxes)
{
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTGroupBox *node = chart.Finder().FindBox(members.front(), wfHidden | wfCollapsed);
    CZTBox *head = node ? node->AsBox() : nullptr;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetMRBChildList().GetCount(), 2);
    CZTBox *first = head->GetMRBChildList().GetHead();
    CZTBox *second = head->GetMRBChildList().GetTail();

    CZTBoxLayoutInfo headInfo(head);
    CZTLabel *headLabel = addLabel(headInfo, head);
    CZTField *headField = addField(headInfo, head, textDef(COrgFields::surnameField));
    CZTBoxLayoutInfo firstInfo(first);
    CZTLabel *firstLabel = addLabel(firstInfo, first);
    CZTField *firstField = addField(firstInfo, first, textDef(COrgFields::surnameField));
    CZTBoxLayoutInfo secondInfo(second);
    CZTField *secondField = addField(secondInfo, second, textDef(COrgFields::surnameField));
    CShownLayout shownHead(head, &headInfo);
    CShownLayout shownFirst(first, &firstInfo);
    CShownLayout shownSecond(second, &secondInfo);
    const CZTBoxFields headFields(*head);
    const CZTBoxFields firstFields(*first);

    // Across records the last element of the head box leads into the first record box.
    EXPECT_EQ(headFields.GetNextLabelOrField(headField, true), firstLabel);
    EXPECT_EQ(headFields.GetNextLabelOrField(headField, true, nullptr, nullptr, 1, true),
              firstField);
    EXPECT_EQ(headFields.GetNextLabelOrField(headField, false), nullptr);
    // A record box travels from its head box: the same answers, and on into the next record.
    EXPECT_EQ(firstFields.GetNextLabelOrField(headField, true), firstLabel);
    EXPECT_EQ(firstFields.GetNextLabelOrField(firstField, true), secondField);
    EXPECT_EQ(firstFields.GetNextLabelOrField(firstField, false), nullptr)
        << "without records only its own elements";
    EXPECT_EQ(headFields.GetNextLabelOrField(secondField, true), nullptr);
    // Backwards: from the records into the head box.
    EXPECT_EQ(headFields.GetPrevLabelOrField(secondField, true), firstField);
    EXPECT_EQ(headFields.GetPrevLabelOrField(firstLabel, true), headField);
    EXPECT_EQ(firstFields.GetPrevLabelOrField(headField, true), headLabel);

    // The searches end with the record boxes.
    EXPECT_EQ(headFields.GetField(secondField->GetXField()), secondField);
    EXPECT_EQ(headFields.GetLabel(firstLabel->GetOrder()), headLabel)
        << "the head box's own label of that order comes first";
    // One walk gives them in the same order: the first of an order is GetLabel's answer.
    EXPECT_EQ(headFields.GetLabels(), (std::vector<CZTLabel *>{headLabel, firstLabel}));
    EXPECT_EQ(firstFields.GetLabels(), (std::vector<CZTLabel *>{firstLabel}));
    EXPECT_NE(secondField->GetXField(), headField->GetXField());
}

} // namespace kvx::test::BoxFieldsTest
