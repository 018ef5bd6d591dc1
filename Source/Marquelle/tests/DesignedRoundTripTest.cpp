// A chart in the new chart's design written as a chart document and read back: every box
// comes back with the least size it was saved with, the design's for most boxes and its own
// for a box of a fixed size, so that the boxes read are measured as the boxes saved were; and
// compared field by field, every box comes back with its looks and every field with its look
// (the lines a title wraps onto, its place across and between top and bottom) and its value
// (the pictures of the boxes that show one).
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XChField.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace DesignedRoundTripTest {

using namespace ZTML::test;
using kvx::test::COrgFields;
using kvx::test::COrgGenerator;

/// The boxes of a chart and of its copy written as a chart document and read back, paired.
struct SRoundTrip
{
    ReadBack back;
    std::vector<kvx::CPosition *> saved;
    std::vector<kvx::CPosition *> read;
};

/// `project` written and read into `trip.back`; its boxes and those read, in one order.
::testing::AssertionResult writtenAndReadBack(kvx::CProject &project, SRoundTrip &trip)
{
    int result = -1;
    const QByteArray bytes = WrittenDocument(project, &result);
    if (result != 0)
        return ::testing::AssertionFailure() << "writing answered " << result;
    if (const int read = ReadInto(*trip.back.project, bytes); read != 0)
        return ::testing::AssertionFailure() << "reading answered " << read;
    trip.saved = DocumentBoxesOf(project);
    trip.read = DocumentBoxesOf(*trip.back.project);
    if (trip.read.size() != trip.saved.size())
        return ::testing::AssertionFailure()
               << trip.read.size() << " boxes read of " << trip.saved.size();
    return ::testing::AssertionSuccess();
}

/// The least size `box` answers, its design's where it holds none of its own.
std::pair<double, double> leastSizeOf(kvx::CPosition &box)
{
    kvx::CPosLayout layout(kvx::CPosLayout::mBoxSize);
    if (!box.GetPosLayout(layout, true) || !(layout.m_members & kvx::CPosLayout::mBoxSize))
        return {-1.0, -1.0};
    return {layout.m_boxSize.cx, layout.m_boxSize.cy};
}

TEST(DesignedRoundTrip, EveryBoxComesBackWithTheLeastSizeItWasSavedWith)
{
    Organisation org(60, COrgGenerator::EShape::Organisation, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    SRoundTrip trip;
    ASSERT_TRUE(writtenAndReadBack(*org.project, trip));
    const std::vector<kvx::CPosition *> &saved = trip.saved;
    const std::vector<kvx::CPosition *> &read = trip.read;
    ASSERT_GT(saved.size(), 40u);
    std::set<std::pair<double, double>> sizes;
    for (std::size_t at = 0; at < saved.size(); ++at) {
        const std::pair<double, double> before = leastSizeOf(*saved[at]);
        const std::pair<double, double> after = leastSizeOf(*read[at]);
        EXPECT_DOUBLE_EQ(after.first, before.first) << "box " << at;
        EXPECT_DOUBLE_EQ(after.second, before.second) << "box " << at;
        sizes.insert(before);
    }
    // The design's least size and the fixed boxes' own, none of them empty.
    EXPECT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.count({0.0, 0.0}), 0u);
}

/// What a box shows of itself and of its designed fields, as words: its least size and the
/// widest it may grow, its box look and spacing, and for each field its font, colour, the lines
/// it wraps onto, its alignment, its picture's place and the picture it shows, if any.
std::string shownOf(kvx::CPosition &box, const std::vector<kvx::CFieldDef *> &fields)
{
    std::ostringstream out;
    kvx::CPosLayout layout(kvx::CPosLayout::mBoxSize);
    if (box.GetPosLayout(layout, true) && (layout.m_members & kvx::CPosLayout::mBoxSize))
        out << "least " << layout.m_boxSize.cx << "x" << layout.m_boxSize.cy << " widest "
            << layout.m_maxWidth;
    kvx::CBoxStyle looks(kvx::CBoxStyle::AllMembers);
    if (box.GetBoxStyle(looks, true))
        out << " shape " << looks.m_shape << " border " << looks.m_borderStyle << " colour "
            << looks.m_borderColor << " pattern " << looks.m_borderPattern << " figure "
            << int(looks.m_outerFigure);
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    if (box.GetSpacingStyle(spacing, true))
        out << " spacing " << spacing.m_top << " " << spacing.m_bottom << " " << spacing.m_horizontal
            << " " << spacing.m_vertical;
    for (const int index : {COrgFields::designedNameField, COrgFields::designedTitleField,
                            COrgFields::designedDepartmentField, COrgFields::designedPictureField}) {
        kvx::CFieldDef *definition = fields[std::size_t(index)];
        kvx::XPtr<kvx::XObj> object;
        box.FindField(int(definition->CDataTNamed::GetId()), &object);
        auto *field = dynamic_cast<kvx::XChField *>(object.Get());
        out << "; field " << index << ":";
        if (!field) {
            out << " none";
            continue;
        }
        kvx::CTextStyle look(kvx::CTextStyle::AllMembers);
        if (field->GetTextStyle(look, true))
            out << " " << look.FaceName().toStdString() << " " << look.m_font.lfHeight << " "
                << look.m_font.lfWeight << " " << int(look.m_font.lfItalic) << " colour "
                << look.m_color << " wrap " << int(look.m_wordWrap) << " align "
                << int(look.m_alignment);
        // Of a picture's place, what a document holds: whether it keeps its aspect, where
        // it stands across, and for a picture shown, the size of a place given in inches.
        kvx::XPtr<kvxpu::IPUPicture> picture;
        const bool shown = ZT4::GetPictureOf(field, picture) && picture;
        kvx::CZtImageStyle place(kvx::CZtImageStyle::AllMembers);
        if (field->GetPictureStyle(place, true)) {
            out << " aspect " << int(place.m_keepAspect) << " across "
                << (place.m_alignment & kvx::CTextStyle::alignHorzMask);
            if (shown && picture->GetDataFormat() && (place.m_members & kvx::CZtImageStyle::mSize) &&
                place.m_sizeMode == kvx::ismAutoScale)
                out << " in " << place.m_rect.Width() << "x" << place.m_rect.Height();
        }
        if (shown) {
            out << " picture of format " << int(picture->GetDataFormat()) << " from "
                << int(picture->GetSourceKind());
        }
    }
    return out.str();
}

TEST(DesignedRoundTrip, EveryFieldComesBackWithTheLooksAndValueItWasSavedWith)
{
    Organisation org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CFieldDef *> &fields = org.generator->Fields().Fields();
    // The boxes that show a picture get a place of their own for it, as the picture settings
    // give one: its size in inches, its aspect and alignment those of the design.
    int placed = 0;
    for (kvx::CPosition *box : DocumentBoxesOf(*org.project)) {
        kvx::XPtr<kvx::XObj> object;
        box->FindField(int(fields[COrgFields::designedPictureField]->CDataTNamed::GetId()), &object);
        auto *field = dynamic_cast<kvx::XChField *>(object.Get());
        kvx::XPtr<kvxpu::IPUPicture> picture;
        if (!field || !ZT4::GetPictureOf(field, picture) || !picture || !picture->GetDataFormat())
            continue;
        kvx::XPropAuto<kvx::CImageStyleProp> place(kvx::CZtImageStyle::mSize);
        place.m_sizeMode = kvx::ismAutoScale;
        place.m_rect = kvx::CDRect(0.0, 0.0, 0.5, 0.625);
        place.m_scale = kvx::CDSize(100.0, 100.0);
        ASSERT_EQ(org.project->ExecuteCommand(
                      kvx::XCommand::ForValue(static_cast<kvx::XObj *>(field), &place)),
                  0);
        ++placed;
    }
    ASSERT_GT(placed, 2);
    SRoundTrip trip;
    ASSERT_TRUE(writtenAndReadBack(*org.project, trip));
    const std::vector<kvx::CPosition *> &saved = trip.saved;
    const std::vector<kvx::CPosition *> &read = trip.read;
    for (std::size_t at = 0; at < saved.size(); ++at)
        EXPECT_EQ(shownOf(*read[at], fields), shownOf(*saved[at], fields)) << "box " << at;
}

/// The body of the layout `box` is drawn with, cell by cell: each cell's place, the rows and
/// columns it covers and the fields it shows by name.
std::string cellsOf(kvx::CPosition &box)
{
    kvx::XPropAuto<kvx::CL6PosStyleProp> style(kvx::CL6PosStyle::mBoxLayout);
    if (!box.AsDataUnknown()->GetProp(&style, false) || !style.m_boxLayout)
        return "no layout";
    kvx::CL6Root *root = kvx::CL6Root::Of(style.m_boxLayout.Get());
    if (!root)
        return "no layout";
    std::ostringstream out;
    out << root->RowCount() << " rows " << root->ColumnCount() << " columns";
    for (int row = 0; row < root->RowCount(); ++row) {
        for (int column = 0; column < root->ColumnCount(); ++column) {
            kvx::CL6Cell *cell = root->CellAt(row, column);
            out << "; (" << row << "," << column << ")";
            if (!cell)
                continue;
            out << " " << cell->ColumnSpan() << "x" << cell->RowSpan();
            for (int at = 0; at < cell->GetItemCount(); ++at) {
                kvx::XPtr<kvxl6::ILSItem> item;
                kvx::XPtr<kvx::XChFieldDef> field;
                if (cell->GetItem(at, &item) && item)
                    item->GetFieldDef(&field);
                auto *definition = dynamic_cast<kvx::CFieldDef *>(field.Get());
                out << " " << (definition ? definition->NameText().toStdString() : "-");
            }
        }
    }
    return out.str();
}

TEST(DesignedRoundTrip, EveryBoxComesBackWithTheCellsOfItsLayout)
{
    Organisation org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    SRoundTrip trip;
    ASSERT_TRUE(writtenAndReadBack(*org.project, trip));
    const std::vector<kvx::CPosition *> &saved = trip.saved;
    const std::vector<kvx::CPosition *> &read = trip.read;
    std::set<std::string> layouts;
    for (std::size_t at = 0; at < saved.size(); ++at) {
        const std::string cells = cellsOf(*saved[at]);
        EXPECT_EQ(cellsOf(*read[at]), cells) << "box " << at;
        layouts.insert(cells);
    }
    // The design's layout and the one with a picture before the fields.
    EXPECT_GE(layouts.size(), 2u);
    EXPECT_EQ(layouts.count("no layout"), 0u);
}

} // namespace DesignedRoundTripTest
