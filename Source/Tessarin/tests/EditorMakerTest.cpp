// Which in-place editor each element of a generated chart asks the editor library for: labels
// and text fields the field editor, smart fields the smart-field editor, pictures and fields
// without a model field none; titles, legend items, free texts and comments their own. Without
// the editor library's hook nothing is editable in place.

#include "BoxContentFakes.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Views/ZTEditorMaker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kvx::test::EditorMakerTest {

using Kind = CZTEditorMaker::EEditorKind;

/// What the hook was last asked; it makes no editor.
struct SAsked
{
    std::optional<Kind> kind;
    CZTElement *element = nullptr;
    CZTView *view = nullptr;
    int calls = 0;
};
SAsked s_asked;

CZTEditor *recordingHook(Kind kind, CZTElement *element, CZTView *view)
{
    s_asked.kind = kind;
    s_asked.element = element;
    s_asked.view = view;
    ++s_asked.calls;
    return nullptr;
}

class EditorMaker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        {
            CDoingScope step(org.project.Get());
            pictureDef = org.NewFieldDef(5, "Photo");
            smartDef = org.NewFieldDef(CZTField::smartFieldBit | 0x101, "Smart note");
        }
        previous = CZTEditorMaker::SetHostHook(recordingHook);
        s_asked = {};
    }
    void TearDown() override { CZTEditorMaker::SetHostHook(previous); }

    XChField *modelField(CZTBox *box, int defId)
    {
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        XPtr<XObj> found;
        if (!position || !position->FindField(defId, &found))
            return nullptr;
        keep.push_back(found);
        return dynamic_cast<XChField *>(found.Get());
    }
    /// The kind the element asked for, or none when it asked nothing.
    std::optional<Kind> askedBy(CZTElement &element)
    {
        s_asked = {};
        auto *view = reinterpret_cast<CZTView *>(&s_asked); // only passed through
        EXPECT_EQ(element.CreateEditor(view), nullptr);
        if (s_asked.calls) {
            EXPECT_EQ(s_asked.element, &element);
            EXPECT_EQ(s_asked.view, view);
        }
        return s_asked.kind;
    }

    CGeneratedChart org{8, COrgGenerator::EShape::Organisation, true,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    CZTEditorMaker::Hook previous = nullptr;
    int pictureDef = -1;
    int smartDef = -1;
    std::vector<XPtr<XObj>> keep;
    std::vector<XPtr<XObj>> items;
};

TEST_F(EditorMaker, LabelsAndFieldsAskForTheEditorOfTheirKind)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();
    CZTBoxLayoutInfo info(box);
    const int surnameDef = org.generator->Fields().Fields()[COrgFields::surnameField]->GetId();

    struct Case
    {
        const char *what;
        int defId; ///< 0: a label; -1: a field without a model field
        std::optional<Kind> expected;
    };
    const Case cases[] = {
        {"label", 0, Kind::Field},
        {"text field", surnameDef, Kind::Field},
        {"smart field", smartDef, Kind::SmartField},
        {"picture field", pictureDef, std::nullopt},
        {"field without a model field", -1, std::nullopt},
    };
    for (const Case &c : cases) {
        if (c.defId == 0) {
            auto *item = new boxfakes::CFakeItem(1.0, 0.2);
            items.emplace_back(item);
            CZTLabel label(box, item, &info);
            EXPECT_EQ(askedBy(label), c.expected) << c.what;
            continue;
        }
        auto *item = new boxfakes::CFakeFieldItem(c.defId > 0 ? c.defId : surnameDef);
        items.emplace_back(item);
        CZTField field(box, item, &info, c.defId > 0 ? modelField(box, c.defId) : nullptr);
        EXPECT_EQ(askedBy(field), c.expected) << c.what;
    }
}

TEST_F(EditorMaker, TitlesLegendItemsFreeTextsAndCommentsAskForTheirOwn)
{
    CTessarin chart(org.subChart.Get());
    CZTTitle title(&chart);
    EXPECT_EQ(askedBy(title), Kind::Title);
    CZTFreeObjBox text(nullptr, &chart, false);
    EXPECT_EQ(askedBy(text), Kind::FreeText);
    CZTLegend legend(nullptr, &chart, false);
    auto *item = new CZTLegendItem(&legend, nullptr, &chart); // the legend owns its items
    EXPECT_EQ(askedBy(*item), Kind::LegendItem);
    CZTComment comment(nullptr, &chart);
    EXPECT_EQ(askedBy(comment), Kind::Comment);
}

TEST_F(EditorMaker, WithoutTheEditorLibraryNothingIsEditableInPlace)
{
    CZTEditorMaker::SetHostHook(nullptr);
    CTessarin chart(org.subChart.Get());
    CZTTitle title(&chart);
    EXPECT_EQ(title.CreateEditor(nullptr), nullptr);
    EXPECT_EQ(s_asked.calls, 0);
    EXPECT_EQ(CZTEditorMaker::Make(Kind::Title, nullptr, nullptr), nullptr);
}

} // namespace kvx::test::EditorMakerTest
