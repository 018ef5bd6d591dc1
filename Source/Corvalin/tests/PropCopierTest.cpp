// The property copier: the looks of real boxes copied within a project and into another one
// (shared formats arrive once and nothing refers back into the source project), members that
// never travel, the caller's filter, the copier's own answers, and what the check keeps of the
// references a property holds.

#include "AnnotationTestSupport.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Copy/AutoProjectDate.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Copy/PropCopyCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldTestSupport.h"
#include "PositionBoard.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kvx::test::PropCopierTest {

using position_board::Board;

// Collects the objects a box refers to.
class ReferenceSink final : public XAction
{
public:
    void OnReference(XObj *object) override
    {
        // Only the shared formats: the box's record and the like are its own.
        if (auto *format = dynamic_cast<CDataCached *>(object ? object->AsDataUnknown() : nullptr))
            references.insert(format);
    }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }
    std::set<CDataUnknown *> references;
};

std::set<CDataUnknown *> ReferencesOf(CPosition &box)
{
    ReferenceSink sink;
    box.WriteHeader(sink);
    return sink.references;
}

// One project with a chart of three boxes.
struct ChartOfBoxes
{
    ChartOfBoxes()
    {
        first = board.Add(board.top);
        second = board.Add(board.top);
    }
    ~ChartOfBoxes() { project->ClearHistory(true, true); }

    void Apply(CPosition &box, XProperty &property)
    {
        CDoingScope step(project.Get());
        box.SetProp(&property);
    }

    static CDataUnknown *NewScenario(CProject &project)
    {
        XPtr<XChScenario> scenario;
        project.Creation().NewScenario(&scenario, nullptr);
        return scenario ? scenario->AsDataUnknown() : nullptr;
    }

    XPtr<CProject> project = AnnotationProject();
    Board board{*project, NewScenario(*project)};
    CPosition *first = nullptr;
    CPosition *second = nullptr;
};

XPtr<CBoxStyleProp> GreenRoundBox()
{
    XPtr<CBoxStyleProp> style(new CBoxStyleProp());
    style->m_members = CBoxStyle::AllMembers;
    style->m_shape = bsRoundRect;
    style->m_borderStyle = brDouble;
    style->m_borderPattern = lsDashed;
    style->m_background.SetType(bkSimple);
    style->m_background.m_color = 0x00ff00;
    style->m_borderColor = 0x112233;
    return style;
}

void ExpectGreenRoundBox(CPosition &box)
{
    XPropAuto<CBoxStyleProp> read(0);
    read.m_members = CBoxStyle::AllMembers;
    ASSERT_TRUE(box.GetProp(&read, false));
    EXPECT_EQ(read.m_shape, bsRoundRect);
    EXPECT_EQ(read.m_background.m_color, 0x00ff00u);
    EXPECT_EQ(read.m_borderColor, 0x112233u);
}

TEST(PropCopier, ABoxLookCopiedWithinAProjectAndIntoAnotherArrivesWithItsOwnFormats)
{
    ChartOfBoxes source;
    ChartOfBoxes target;
    XPtr<CBoxStyleProp> look = GreenRoundBox();
    source.Apply(*source.first, *look);
    ExpectGreenRoundBox(*source.first);

    CPropCopier copier;
    copier.propcpy(source.second, source.first, nullptr);
    ExpectGreenRoundBox(*source.second);
    EXPECT_EQ(ReferencesOf(*source.second), ReferencesOf(*source.first))
        << "within one project the copy shares the source's formats";
    EXPECT_EQ(copier.SourceProject(), source.project.Get());

    const long steps = AnnotationUndoSteps(*target.project);
    copier.propcpy(target.first, source.first, nullptr);
    copier.propcpy(target.second, source.first, nullptr);
    ExpectGreenRoundBox(*target.first);
    ExpectGreenRoundBox(*target.second);
    const std::set<CDataUnknown *> first = ReferencesOf(*target.first);
    ASSERT_FALSE(first.empty());
    for (CDataUnknown *format : first)
        EXPECT_EQ(format->GetFactory(), target.project.Get()) << "nothing points into the source";
    EXPECT_EQ(ReferencesOf(*target.second), first) << "the formats arrived once";
    EXPECT_EQ(copier.Destination(), static_cast<XObj *>(static_cast<XObject *>(target.second)));
    EXPECT_EQ(AnnotationUndoSteps(*target.project), steps + 2) << "each copy is one undoable step";
    target.project->UndoRedo(-1);
    EXPECT_TRUE(ReferencesOf(*target.second).empty()) << "undone as a whole";
}

TEST(PropCopier, EveryKindOfABoxLookArrivesInAnotherProject)
{
    struct Row
    {
        const char *why;
        std::function<XPtr<XProperty>()> make;
    } rows[] = {
        {"box style", [] { return XPtr<XProperty>(GreenRoundBox().Get()); }},
        {"box shadow",
         [] {
             XPtr<CBoxShadowProp> shadow(new CBoxShadowProp());
             shadow->m_members = CShadowStyle::AllMembers;
             shadow->m_style = ssDrop;
             shadow->m_offsetX = 0.05;
             shadow->m_offsetY = 0.07;
             shadow->m_color = 0x202020;
             shadow->m_highlight = CShadow::defaultHighlight;
             return XPtr<XProperty>(shadow.Get());
         }},
        {"line with an arrow",
         [] {
             XPtr<CLineStyleProp> line(new CLineStyleProp());
             line->m_members = 0x3d;
             line->m_pattern = lsDotted;
             line->m_color = 0x0000ff;
             line->m_width = 0.03;
             line->m_startArrow.m_kind = CArrowSpec::akArrow;
             line->m_startArrow.m_height = 0.1;
             line->m_startArrow.m_length = 0.2;
             return XPtr<XProperty>(line.Get());
         }},
        {"spacing",
         [] {
             XPtr<CSpacingStyleProp> spacing(new CSpacingStyleProp());
             spacing->m_members = 0xf;
             spacing->m_top = 0.1;
             spacing->m_bottom = 0.2;
             spacing->m_horizontal = 0.3;
             spacing->m_vertical = 0.4;
             return XPtr<XProperty>(spacing.Get());
         }},
        {"branch styles",
         [] {
             XPtr<CBranchLayoutProp> branch(new CBranchLayoutProp());
             branch->m_members = CBranchLayout::mAssistantStyle | CBranchLayout::mBranchStyle;
             branch->m_assistantStyle = bsAssistTwoColumns;
             branch->m_branchStyle = bsStaggerLeft;
             return XPtr<XProperty>(branch.Get());
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ChartOfBoxes source;
        ChartOfBoxes target;
        XPtr<XProperty> look = row.make();
        source.Apply(*source.first, *look);

        CPropCopier copier;
        copier.propcpy(target.first, source.first, nullptr);

        XPtr<XProperty> sent;
        XPtr<XProperty> arrived;
        look->Duplicate(&sent);
        look->Duplicate(&arrived);
        ASSERT_TRUE(source.first->GetProp(sent.Get(), false));
        ASSERT_TRUE(target.first->GetProp(arrived.Get(), false));
        EXPECT_TRUE(arrived->IsEqual(*sent));
        for (CDataUnknown *format : ReferencesOf(*target.first))
            EXPECT_EQ(format->GetFactory(), target.project.Get());
    }
}

TEST(PropCopier, PlacementMembersNeverTravel)
{
    ChartOfBoxes source;
    ChartOfBoxes target;
    XPtr<CBranchLayoutProp> branch(new CBranchLayoutProp());
    branch->m_members = CBranchLayout::AllMembers;
    branch->m_branchStyle = bsStaggerLeft;
    branch->m_displacement = {0.0, 0.25};
    source.Apply(*source.first, *branch);
    XPtr<CPosLayoutProp> layout(new CPosLayoutProp());
    layout->m_members = CPosLayout::mHidden | CPosLayout::mOffset;
    layout->m_options = poHidden;
    layout->m_offset = {0.5, -0.5};
    source.Apply(*source.first, *layout);

    CPropCopier copier;
    copier.propcpy(target.first, source.first, nullptr);

    XPropAuto<CBranchLayoutProp> branchRead(0);
    branchRead.m_members = CBranchLayout::AllMembers;
    target.first->GetProp(&branchRead, false);
    EXPECT_EQ(branchRead.m_branchStyle, bsStaggerLeft);
    EXPECT_EQ(branchRead.m_displacement.y, 0.0) << "the displacement stays the target's";
    XPropAuto<CPosLayoutProp> layoutRead(0);
    layoutRead.m_members = CPosLayout::mHidden | CPosLayout::mOffset;
    target.first->GetProp(&layoutRead, false);
    EXPECT_TRUE(layoutRead.m_options & poHidden);
    EXPECT_EQ(layoutRead.m_offset.x, 0.0) << "the offset stays the target's";
}

// Skips one kind and proposes a members word.
class KindFilter final : public IXPropFilter
{
public:
    bool SkipProp(EXProperty id, XObj *) override { return id == skipped; }
    bool NarrowFlags(EXProperty id, std::uint32_t *members) override
    {
        if (id != xpBoxStyle)
            return false;
        *members = proposed;
        return true;
    }
    EXProperty skipped = xpNone;
    std::uint32_t proposed = 0;
};

TEST(PropCopier, TheFilterSkipsKindsAndOnlyNarrows)
{
    struct Row
    {
        const char *why;
        EXProperty skipped;
        std::uint32_t proposed;
        bool shapeArrives;
        bool borderArrives;
    } rows[] = {
        {"a skipped kind does not arrive", xpBoxStyle, 0, false, false},
        {"a narrowed word leaves members out", xpNone, CBoxStyle::mShape, true, false},
        {"a word that adds members changes nothing", xpNone, CBoxStyle::AllMembers, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ChartOfBoxes chart;
        chart.Apply(*chart.first, *GreenRoundBox());
        XPtr<CBoxStyleProp> plain = GreenRoundBox();
        plain->m_shape = bsRectangle;
        plain->m_borderColor = 0x445566;
        chart.Apply(*chart.second, *plain);
        KindFilter filter;
        filter.skipped = row.skipped;
        filter.proposed = row.proposed;
        CPropCopier copier;
        copier.propcpy(chart.second, chart.first, &filter);
        XPropAuto<CBoxStyleProp> read(0);
        read.m_members = CBoxStyle::AllMembers;
        chart.second->GetProp(&read, false);
        EXPECT_EQ(read.m_shape == bsRoundRect, row.shapeArrives);
        EXPECT_EQ(read.m_borderColor == 0x112233u, row.borderArrives);
    }
}

// A selector that counts the references taken on it.
class CountingSelector final : public IXPropSelector, public CObj
{
public:
    int getPropIds(const EXProperty *&ids) override
    {
        ids = kinds;
        return 1;
    }
    static constexpr EXProperty kinds[] = {xpBoxStyle};
};

TEST(PropCopier, AnswersWithoutASelectorAndSharesItsPartsWhenCopied)
{
    CPropCopier plain;
    for (int id = 0; id < propKindCount; ++id)
        EXPECT_TRUE(plain.hasPropId(static_cast<EXProperty>(id)));
    const EXProperty *ids = reinterpret_cast<const EXProperty *>(&plain);
    EXPECT_EQ(plain.getPropIds(ids), 0);
    EXPECT_EQ(ids, nullptr) << "no destination yet";

    XPtr<CountingSelector> selector(new CountingSelector());
    const long held = selector->refCount();
    {
        CPropCopier original(selector.Get(), nullptr);
        {
            CPropCopier copy(original);
            EXPECT_EQ(copy.getPropIds(ids), 1);
            EXPECT_FALSE(copy.hasPropId(xpTextStyle));
        }
        EXPECT_TRUE(original.hasPropId(xpBoxStyle)) << "the copy left the selector usable";
        EXPECT_EQ(selector->refCount(), held) << "the selector is not counted";
    }

    ChartOfBoxes chart;
    CPropCopier used;
    used.propcpy(chart.second, chart.first, nullptr);
    const int *kinds = nullptr;
    EXPECT_EQ(used.getPropIds(ids), chart.second->GetPropIds(&kinds))
        << "without a selector, the destination's kinds";
}

// Maps every field id to another.
class ShiftAssigner final : public IXFieldAssigner
{
public:
    explicit ShiftAssigner(long to)
        : m_to(to)
    {}
    long GetAssoc(long) override { return m_to; }

private:
    long m_to;
};

struct TwoProjects
{
    XPtr<CProject> source = AnnotationProject();
    XPtr<CProject> target = AnnotationProject();
    CFieldDef *sourceField = field_test_support::NewFieldDef(*source, 0x101);
    CFieldDef *targetField = field_test_support::NewFieldDef(*target, 0x101);
};

XObj *AsObj(CDataUnknown *object)
{
    return static_cast<XObj *>(static_cast<XObject *>(object));
}

TEST(PropCopyCheck, FormulasKeepTheirFieldOnlyWhereItIsValid)
{
    TwoProjects projects;
    struct Row
    {
        const char *why;
        std::int32_t function;
        bool fieldInTarget;
        bool kept;
    } rows[] = {
        {"a sum over a field of the source", ThreeLetterCode("sum"), false, false},
        {"a count reads no field", ThreeLetterCode("cnt"), false, true},
        {"a level reads no field", ThreeLetterCode("lvl"), false, true},
        {"a sum over a field of the target", ThreeLetterCode("sum"), true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPropAuto<CFormulaStyleProp> formula(0);
        formula.m_members = CFormulaStyle::mFunction | CFormulaStyle::mOption1;
        formula.m_function = row.function;
        formula.m_field =
            XPtr<XObj>(AsObj(row.fieldInTarget ? projects.targetField : projects.sourceField));
        CPropCopyCheck(nullptr, projects.target.Get(), projects.source.Get(), nullptr)
            .Adjust(formula);
        EXPECT_EQ((formula.m_members & CFormulaStyle::mFunction) != 0, row.kept);
        EXPECT_EQ(formula.m_field.IsNull(), !row.kept);
        EXPECT_TRUE(formula.m_members & CFormulaStyle::mOption1) << "the rest stays";
    }
}

TEST(PropCopyCheck, ExpressionsCrossProjectsOnlyAsCopiesMadeWithAnAssigner)
{
    TwoProjects projects;
    ShiftAssigner assigner(projects.targetField->CDataTNamed::GetId());
    XPtr<CExpression> condition = CExpression::New(true);
    for (IXFieldAssigner *given :
         {static_cast<IXFieldAssigner *>(nullptr), static_cast<IXFieldAssigner *>(&assigner)}) {
        XPropAuto<CExpGroupStyleProp> group(0);
        group.m_members = CExpGroupStyle::mExpression | CExpGroupStyle::mGroupValue;
        group.m_expression = condition;
        CPropCopyCheck(nullptr, projects.target.Get(), projects.source.Get(), given).Adjust(group);
        if (!given) {
            EXPECT_FALSE(group.m_members & CExpGroupStyle::mExpression);
            EXPECT_TRUE(group.m_expression.IsNull());
        } else {
            EXPECT_TRUE(group.m_members & CExpGroupStyle::mExpression);
            ASSERT_TRUE(group.m_expression);
            EXPECT_NE(group.m_expression.Get(), condition.Get()) << "a copy, not the source's";
        }
        EXPECT_TRUE(group.m_members & CExpGroupStyle::mGroupValue);
    }
    XPropAuto<CExpGroupStyleProp> same(0);
    same.m_members = CExpGroupStyle::mExpression;
    same.m_expression = condition;
    CPropCopyCheck(nullptr, projects.source.Get(), projects.source.Get(), nullptr).Adjust(same);
    EXPECT_EQ(same.m_expression.Get(), condition.Get()) << "within a project it stays";
}

TEST(PropCopyCheck, SplitFieldsAreMappedByTheAssignerOrDropped)
{
    TwoProjects projects;
    ShiftAssigner toTarget(projects.targetField->CDataTNamed::GetId());
    ShiftAssigner toNothing(-1);
    struct Row
    {
        const char *why;
        IXFieldAssigner *assigner;
        XObj *expected;
    } rows[] = {
        {"no assigner: dropped", nullptr, nullptr},
        {"mapped onto the target's field", &toTarget, AsObj(projects.targetField)},
        {"mapped to no field: dropped", &toNothing, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPropAuto<CPropT<CSplitStyle, xpSplitStyle>> split(0);
        split.m_members = CSplitStyle::mCriterion | CSplitStyle::mNameField;
        split.m_splitKind = skFieldValues;
        split.m_criterion.SetObject(AsObj(projects.sourceField));
        split.m_nameField = XPtr<XObj>(AsObj(projects.sourceField));
        CPropCopyCheck(nullptr, projects.target.Get(), projects.source.Get(), row.assigner)
            .Adjust(split);
        EXPECT_EQ(split.m_nameField.Get(), row.expected);
        EXPECT_EQ(split.m_criterion.GetObject(), row.expected);
        const std::int32_t both = CSplitStyle::mCriterion | CSplitStyle::mNameField;
        EXPECT_EQ(split.m_members & both, row.expected ? both : 0);
    }
}

// A layout that belongs to no project.
class LooseLayout final : public CObj, public kvxl6::ILSBoxLayout
{};

TEST(PropCopyCheck, ABoxLayoutOfElsewhereIsDroppedWithoutAnAssigner)
{
    ChartOfBoxes chart;
    XPtr<LooseLayout> loose(new LooseLayout());
    XPropAuto<CPropT<CL6PosStyle, xpL6PosStyle>> style(0);
    style.m_members = CL6PosStyle::AllMembers;
    style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(loose.Get());
    style.m_secondBoxLayout = XPtr<kvxl6::ILSBoxLayout>(loose.Get());
    CPropCopyCheck(AsObj(chart.first), chart.project.Get(), chart.project.Get(), nullptr)
        .Adjust(style);
    EXPECT_EQ(style.m_members, 0);
    EXPECT_TRUE(style.m_boxLayout.IsNull());
    EXPECT_TRUE(style.m_secondBoxLayout.IsNull());
}

TEST(AutoProjectDate, ReplacesOneOfTheProjectsDatesForItsScope)
{
    ChartOfBoxes chart;
    XChSubChart *subChart = chart.board.chart.Get();
    struct Row
    {
        const char *why;
        long which;
        bool replaces;
    } rows[] = {
        {"the creation date", 0, true},
        {"date 1", 1, true},
        {"date 2", 2, true},
        {"no such date", 5, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        double before = 0.0;
        chart.project->GetDate(static_cast<int>(row.which), before);
        {
            CAutoProjectDate scope(subChart, row.which, 12345.5);
            EXPECT_EQ(scope.IsActive(), row.replaces);
            double during = 0.0;
            chart.project->GetDate(static_cast<int>(row.which), during);
            EXPECT_EQ(during == 12345.5, row.replaces);
        }
        double after = 0.0;
        chart.project->GetDate(static_cast<int>(row.which), after);
        if (row.replaces) {
            EXPECT_EQ(after, before) << "put back";
        }
    }
    CAutoProjectDate outside(nullptr, 0, 1.0);
    EXPECT_FALSE(outside.IsActive());
}

} // namespace kvx::test::PropCopierTest
