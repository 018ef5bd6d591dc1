// Finding the field elements of a generated chart whose boxes show a person's surname over a
// photo: a field is found in its own box as the chart's walks reach that box (not inside a
// collapsed branch unless asked), and a picture in the first box of the plain walk showing it.

#include "BoxContentLayouts.h"
#include "BoxFieldsFixture.h"
#include "ChartTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::FindFieldsTest {

using boxcontent::CContentLayout;

/// Every field element of `box`'s content, sub-boxes included.
std::vector<CZTField *> fieldsOf(CZTBox *box)
{
    std::vector<CZTField *> fields;
    std::vector<CZTBoxLayoutInfo *> pending;
    if (box->GetBoxLayoutInfo())
        pending.push_back(box->GetBoxLayoutInfo());
    while (!pending.empty()) {
        CZTBoxLayoutInfo *info = pending.back();
        pending.pop_back();
        for (CZTBoxElement *element : info->GetElementList()) {
            if (auto *subBox = dynamic_cast<CZTSubBox *>(element)) {
                if (subBox->GetSubBoxLayoutInfo())
                    pending.push_back(subBox->GetSubBoxLayoutInfo());
            } else if (auto *field = dynamic_cast<CZTField *>(element)) {
                fields.push_back(field);
            }
        }
    }
    return fields;
}

class FindFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        photo = newPhotoDef();
        ASSERT_NE(photo, nullptr);
        CContentLayout layout(org.project.Get());
        ASSERT_TRUE(layout.root);
        layout.SetGrid(2, 1);
        const int surname =
            static_cast<int>(org.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        ASSERT_NE(layout.PlaceField(0, 0, surname), nullptr);
        ASSERT_NE(layout.PlaceField(1, 0, static_cast<int>(photo->GetId())), nullptr);
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
        }
        folder = QDir::tempPath() + QStringLiteral("/Zt-Find-Fields-") +
                 QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(QDir().mkpath(folder));
        first = pictureFile(QStringLiteral("first.png"), QColor(30, 60, 200));
        second = pictureFile(QStringLiteral("second.png"), QColor(200, 60, 30));
        ASSERT_TRUE(first && second);
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    CFieldDef *newPhotoDef()
    {
        CDoingScope step(org.project.Get());
        XPtr<XChFieldDef> made;
        org.project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        const std::int32_t pictureSchema = 0xC05;
        field->SetFieldValue(CFieldDef::tagSchema, &pictureSchema, 0);
        XVariant name;
        name.SetText(QStringLiteral("Photo"));
        field->SetValue(name);
        return field;
    }
    XPtr<kvxpu::IPUPicture> pictureFile(const QString &name, const QColor &color)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(color);
        XPtr<kvxpu::IPUPicture> picture;
        auto *empty =
            dynamic_cast<kvxpu::IPUPicture *>(org.project->GetCache()->DefaultOf(fciPictureUrl));
        if (image.save(path, "PNG") && empty)
            empty->PictureFromName(picture, path, psFile);
        return picture;
    }
    /// The person of `position` gets `picture` as photo, as the user's edit sets it.
    void setPhoto(XChPosition *position, kvxpu::IPUPicture *picture)
    {
        CDoingScope step(org.project.Get());
        CFieldVal *held = box_field_value::ValueOf(position, photo);
        ASSERT_NE(held, nullptr);
        XVariant value;
        value.SetObject(picture);
        held->SetValue(value);
    }
    /// The boxes of the chart in walk order, every one of them.
    std::vector<CZTBox *> boxes()
    {
        CZTBoxList list;
        chart.GetBoxList(&list, wfHidden | wfCollapsed | wfRecordBoxes);
        return std::vector<CZTBox *>(list.begin(), list.end());
    }
    /// Collapses `box`'s branch as the user's command does, and builds the chart again.
    void collapse(CZTBox *box)
    {
        XChPosition *position = box->GetRecord();
        box->SetCollapsed(true);
        chart.Init();
        collapsed = chart.Finder().FindBox(position, wfHidden | wfCollapsed)->AsBox();
    }

    CGeneratedChart org{40, COrgGenerator::EShape::Organisation, true, 5,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CFieldDef *photo = nullptr;
    QString folder;
    XPtr<kvxpu::IPUPicture> first, second;
    CZTBox *collapsed = nullptr;
};

TEST_F(FindFields, EachFieldIsFoundInItsOwnBoxAsTheWalkReachesIt)
{
    chart.Init();
    std::vector<CZTBox *> all = boxes();
    ASSERT_GT(all.size(), 10u);
    // A box with a branch below it, not the top one, is collapsed.
    CZTBox *branch = nullptr;
    for (CZTBox *box : all) {
        if (box != all.front() && box->HasChilds() && box->GetChildList().GetHead()->AsBox()) {
            branch = box;
            break;
        }
    }
    ASSERT_NE(branch, nullptr);
    auto *top = dynamic_cast<CPosition *>(all.front()->GetRecord());
    // The user collapses it; until the chart is built again its boxes keep their content,
    // and the walks no longer enter the branch.
    branch->SetCollapsed(true);
    ASSERT_TRUE(branch->IsCollapsed());

    int shown = 0, insideCollapsed = 0;
    for (CZTBox *box : all) {
        const std::vector<CZTField *> fields = fieldsOf(box);
        ASSERT_EQ(fields.size(), 2u) << "surname and photo";
        const bool reached = box->IsVisible();
        for (CZTField *field : fields) {
            XChField *model = field->GetXField();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(chart.Finder().FindField(model, wfHidden | wfCollapsed), field);
            EXPECT_EQ(chart.Finder().FindField(model, wfHidden), reached ? field : nullptr);
            // Find of a field goes through the walk with hidden boxes, collapsed ones left.
            EXPECT_EQ(chart.Finder().Find(model, false),
                      reached ? static_cast<CZTElement *>(field) : nullptr);
            ++(reached ? shown : insideCollapsed);
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(insideCollapsed, 0) << "the collapsed branch hides some fields";

    // A field the content does not show, and no field, are found nowhere.
    XPtr<XObj> department;
    ASSERT_NE(top, nullptr);
    const int departmentId =
        static_cast<int>(org.generator->Fields().Fields()[COrgFields::departmentField]->GetId());
    if (top->FindField(departmentId, &department) && department) {
        auto *unshown = dynamic_cast<XChField *>(department.Get());
        ASSERT_NE(unshown, nullptr);
        EXPECT_EQ(chart.Finder().FindField(unshown, wfHidden | wfCollapsed), nullptr);
        EXPECT_EQ(chart.Finder().Find(unshown, true), nullptr);
    }
    EXPECT_EQ(chart.Finder().FindField(nullptr, wfHidden), nullptr);
}

TEST_F(FindFields, APictureIsFoundInTheFirstBoxOfThePlainWalkShowingIt)
{
    chart.Init();
    std::vector<CZTBox *> all = boxes();
    ASSERT_GT(all.size(), 10u);
    // Two boxes of one branch show the first picture, the deeper one first in no walk; a
    // box elsewhere shows the second.
    CZTBox *branch = nullptr, *inside = nullptr;
    for (CZTBox *box : all) {
        if (box != all.front() && box->HasChilds() && box->GetChildList().GetHead()->AsBox()) {
            branch = box;
            inside = box->GetChildList().GetHead()->AsBox();
            break;
        }
    }
    ASSERT_TRUE(branch && inside);
    // The last box of the walk outside that branch.
    auto below = [](CZTGroupBox *node, CZTGroupBox *ancestor) {
        for (CZTGroupBox *up = node; up; up = up->GetParent()) {
            if (up == ancestor)
                return true;
        }
        return false;
    };
    CZTBox *later = nullptr;
    for (CZTBox *box : all) {
        if (box != all.front() && !below(box, branch))
            later = box;
    }
    ASSERT_NE(later, nullptr);
    XChPosition *branchPosition = branch->GetRecord(), *insidePosition = inside->GetRecord(),
                *laterPosition = later->GetRecord(), *topPosition = all.front()->GetRecord();
    setPhoto(insidePosition, first.Get());
    setPhoto(laterPosition, first.Get());
    setPhoto(topPosition, second.Get());
    chart.Init();

    const zt::IZtImage *firstImage = first->GetImage(), *secondImage = second->GetImage();
    ASSERT_NE(firstImage, nullptr);
    ASSERT_NE(secondImage, nullptr);
    ASSERT_NE(firstImage, secondImage);
    auto boxOf = [&](CZTField *field) { return field ? field->GetZTBox() : nullptr; };
    CZTField *found = chart.Finder().FindPicture(firstImage);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(boxOf(found)->GetRecord(), insidePosition) << "the first box of the walk";
    EXPECT_EQ(found->GetFieldType(), CZTField::ftPicture);
    EXPECT_EQ(found->GetPicture(), first.Get());
    found = chart.Finder().FindPicture(secondImage);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(boxOf(found)->GetRecord(), topPosition);

    // With the branch collapsed the plain walk reaches only the later box.
    collapse(chart.Finder().FindBox(branchPosition, wfHidden | wfCollapsed)->AsBox());
    found = chart.Finder().FindPicture(firstImage);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(boxOf(found)->GetRecord(), laterPosition);
    EXPECT_EQ(chart.Finder().FindPicture(nullptr), nullptr);

    // A picture nobody shows any more is found nowhere.
    setPhoto(laterPosition, second.Get());
    chart.Init();
    EXPECT_EQ(chart.Finder().FindPicture(firstImage), nullptr);
}

} // namespace kvx::test::FindFieldsTest
