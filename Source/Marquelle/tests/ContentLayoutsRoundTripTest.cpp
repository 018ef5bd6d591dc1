// A generated organisation whose boxes were given content layouts of their own and text looks
// of their field values by the engine's commands comes back from its document with each box
// drawn with the same layout and each field showing the same look; the boxes and fields left
// alone keep none of their own, and the read organisation writes the same people and
// hierarchy again.
#include "LayoutShape.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ContentLayoutsRoundTripTest {

using namespace ZTML::test;

int run(kvx::CProject &project, kvx::XObj *object, kvx::XProperty &property)
{
    return project.ExecuteCommand(kvx::XCommand(object, &property));
}

kvx::XObj *asObject(kvx::CPosition &box)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box));
}

/// The fields of `box` in the order of the project's field identifiers 1 to 40.
std::vector<std::pair<int, kvx::XChField *>> fieldsOf(kvx::CPosition &box,
                                                      std::vector<kvx::XPtr<kvx::XObj>> &keep)
{
    std::vector<std::pair<int, kvx::XChField *>> out;
    for (int id = 1; id <= 40; ++id) {
        kvx::XPtr<kvx::XObj> object;
        if (!box.FindField(id, &object) || !object)
            continue;
        if (auto *field = dynamic_cast<kvx::XChField *>(object.Get())) {
            out.emplace_back(id, field);
            keep.push_back(object);
        }
    }
    return out;
}

std::string fieldDifference(kvx::XChField &was, kvx::XChField &is)
{
    kvx::CTextStyle a(kvx::CTextStyle::AllMembers);
    kvx::CTextStyle b(kvx::CTextStyle::AllMembers);
    const bool answered = was.GetTextStyle(a, true);
    is.GetTextStyle(b, true);
    // A field whose chart gives it no look at all shows the look its read chart gives it.
    if (answered && a.m_members != 0 && (a.m_members != b.m_members || !a.EqualMembers(b)))
    {
        std::string which;
        for (std::int32_t bit = 1; bit <= kvx::CTextStyle::AllMembers; bit <<= 1) {
            kvx::CTextStyle x(bit), y(bit);
            x.CopyMemberValues(a, bit);
            y.CopyMemberValues(b, bit);
            if ((a.m_members & bit) != (b.m_members & bit) || !x.EqualMembers(y))
                which += " " + std::to_string(bit);
        }
        return "text look" + which;
    }
    kvx::CTextStyle ownA(kvx::CTextStyle::AllMembers);
    kvx::CTextStyle ownB(kvx::CTextStyle::AllMembers);
    const bool hadOwn = was.GetTextStyle(ownA, false) && ownA.m_members != 0;
    const bool hasOwn = is.GetTextStyle(ownB, false) && ownB.m_members != 0;
    // A field its chart gives no look at all is written with the document's plain look, which
    // the read field takes as its own; any field with a look keeps or lacks one as it did.
    if (hadOwn != hasOwn && (hadOwn || (answered && a.m_members != 0)))
        return hadOwn ? "own look lost" : "own look made";
    kvx::CShadowStyle sa(kvx::CShadowStyle::AllMembers);
    kvx::CShadowStyle sb(kvx::CShadowStyle::AllMembers);
    const bool shaded = was.GetShadowStyle(sa, true);
    is.GetShadowStyle(sb, true);
    if (shaded && sa.m_members != 0 && (sa.m_members != sb.m_members || !sa.EqualMembers(sb)))
        return "text shadow";
    return std::string();
}

QByteArray section(const QByteArray &bytes, const char *open, const char *close)
{
    const qsizetype from = bytes.indexOf(open);
    const qsizetype to = bytes.indexOf(close, from);
    return from < 0 || to < 0 ? QByteArray() : bytes.mid(from, to - from);
}

TEST(ContentLayoutsRoundTrip, LayoutsAndValueLooksGivenByCommandsComeBackTheSame)
{
    Organisation org(400, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 300u);
    // A layout of its own, as the layout editor builds one: two rows of the box's first fields
    // with margins of their own.
    std::vector<kvx::XPtr<kvx::XObj>> keep;
    const auto firstFields = fieldsOf(*boxes[1], keep);
    ASSERT_GE(firstFields.size(), 2u);
    kvx::XPtr<kvxl6::ILSBoxLayout> wide;
    {
        kvx::CDoingScope step(org.project.Get());
        kvx::XPtr<kvx::CDataUnknown> made;
        ASSERT_TRUE(kvx::CDataHolder::CreateByClass(org.project.Get(), kvx::ciBoxLayout6,
                                                    std::max(org.project->NextId(kvx::ciBoxLayout6), 1), &made));
        kvx::XPtr<kvx::CL6Root> root(dynamic_cast<kvx::CL6Root *>(made.Get()));
        ASSERT_TRUE(root);
        kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> grid(0xFF);
        grid.m_rowCount = 2;
        grid.m_columnCount = 1;
        grid.m_margins = {0.25, 0.125, 0.375, 0.0625};
        root->SetProp(&grid);
        for (int row = 0; row < 2; ++row) {
            kvx::XPtr<kvxl6::ILSItem> entry;
            root->GetItemByKey(firstFields[std::size_t(row)].first, &entry);
            kvx::CL6Cell *cell = root->CellAt(row, 0);
            kvx::XPtr<kvxl6::ILSItem> placed;
            ASSERT_TRUE(entry && cell && cell->InsertItem(0, entry.Get(), &placed));
        }
        wide = kvx::box_layout_copy::NewCopy(*org.project, root.Get(), nullptr);
    }
    ASSERT_TRUE(wide);
    int laidOut = 0;
    int looked = 0;
    for (std::size_t at = 1; at < boxes.size(); ++at) {
        if (at % 5 == 0) {
            kvx::XPropAuto<kvx::CL6PosStyleProp> layout(kvx::CL6PosStyle::mBoxLayout);
            layout.m_boxLayout = wide;
            ASSERT_EQ(run(*org.project, asObject(*boxes[at]), layout), 0);
            ++laidOut;
        }
        if (at % 3 == 0) {
            const auto fields = fieldsOf(*boxes[at], keep);
            ASSERT_FALSE(fields.empty());
            kvx::XChField &field = *fields[at % fields.size()].second;
            // A field's format takes a look whole: the look it shows, made bold, italic and red.
            kvx::XPropAuto<kvx::CTextStyleProp> text(kvx::CTextStyle::AllMembers);
            ASSERT_TRUE(field.GetTextStyle(text, true));
            text.m_members = kvx::CTextStyle::AllMembers;
            text.m_font.lfWeight = 700;
            text.m_font.lfItalic = 1;
            const std::u16string face = u"Verdana";
            std::fill(std::begin(text.m_font.lfFaceName), std::end(text.m_font.lfFaceName), u'\0');
            std::copy(face.begin(), face.end(), text.m_font.lfFaceName);
            text.m_alignment = 24;
            text.m_color = 0x0000C0;
            ASSERT_EQ(run(*org.project, static_cast<kvx::XObj *>(&field), text), 0);
            ++looked;
        }
    }
    org.project->ClearHistory(true, true);
    ASSERT_FALSE(SameDrawnLayout(*boxes[5], *boxes[1]));
    ASSERT_TRUE(boxes[5]->Format(kvx::CPosition::fsLayout));

    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(PassesXmllint(bytes));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    std::vector<std::string> wrong;
    for (std::size_t at = 0; at < boxes.size() && wrong.size() < 30; ++at) {
        const std::string where = " at " + std::to_string(at);
        if (!SameDrawnLayout(*boxes[at], *read[at]))
            wrong.push_back("layout" + where);
        if ((boxes[at]->Format(kvx::CPosition::fsLayout) != nullptr) !=
            (read[at]->Format(kvx::CPosition::fsLayout) != nullptr))
            wrong.push_back("own layout" + where);
        std::vector<kvx::XPtr<kvx::XObj>> held;
        const auto was = fieldsOf(*boxes[at], held);
        const auto is = fieldsOf(*read[at], held);
        if (was.size() != is.size()) {
            wrong.push_back("fields" + where);
            continue;
        }
        for (std::size_t f = 0; f < was.size(); ++f) {
            const std::string difference = fieldDifference(*was[f].second, *is[f].second);
            if (!difference.empty())
                wrong.push_back(difference + " of field " + std::to_string(was[f].first) + where);
        }
    }
    EXPECT_GT(laidOut, 50);
    EXPECT_GT(looked, 100);
    EXPECT_TRUE(wrong.empty()) << [&] {
        std::string out;
        for (const std::string &line : wrong)
            out += line + "\n";
        return out;
    }();
    // Written again, the boxes' sections are the same bytes.
    const QByteArray again = WrittenDocument(*back.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(section(again, "<ztml:people", "</ztml:people>"), section(bytes, "<ztml:people", "</ztml:people>"));
    EXPECT_EQ(section(again, "<ztml:hierarchy", "</ztml:hierarchy>"),
              section(bytes, "<ztml:hierarchy", "</ztml:hierarchy>"));
    EXPECT_EQ(section(again, "<ztml:layouts", "</ztml:layouts>"), section(bytes, "<ztml:layouts", "</ztml:layouts>"));
}

} // namespace ContentLayoutsRoundTripTest
