// The paste of a chart from the clipboard: a branch copied in one chart arrives below the
// active box of another with its formatted fields; a box cut and pasted back into its own
// chart is one step "Move boxes" that Undo takes back, and the clipboard then says copied, so
// that the next paste is a copy; damaged clipboard charts paste nothing and leave no step;
// floating objects copied without boxes land on the other chart in one step, selected, and
// copied with their box they are bound to the box's copy.

#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace kvx::test::ClipboardPasteTest {

using EPaste = CChartPaste::EResult;
using modelchanges::NewestUndoName;

CZTBox *boxOf(CZentrelView &view, CPosition *position)
{
    auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
    return box && !dynamic_cast<CZTMRBInnerBox *>(box) ? box : nullptr;
}

void selectOnly(CZentrelView &view, const std::vector<CPosition *> &positions)
{
    CZTElementList list;
    for (CPosition *position : positions)
        if (CZTBox *box = boxOf(view, position))
            list.AddTail(box);
    view.SelectElements(list, true);
}

/// The positions of `top`'s branch, `top` first.
std::vector<CPosition *> branchOf(CPosition *top)
{
    std::vector<CPosition *> branch{top};
    for (std::size_t at = 0; at < branch.size(); ++at)
        for (const XPtr<CPosition> &child : branch[at]->Children())
            if (child && child->GetKind() != CPosition::pkGroupBox)
                branch.push_back(child.Get());
    return branch;
}

/// The display texts of the branch's boxes (their fields in their formats) in `view`.
std::multiset<QString> textsOf(CZentrelView &view, const std::vector<CPosition *> &branch)
{
    std::multiset<QString> texts;
    for (CPosition *position : branch) {
        QString text;
        if (CZTBox *box = boxOf(view, position); box && CopyUtils::GetContent(box, text))
            texts.insert(text);
    }
    return texts;
}

/// A box of `org` below the top with the fewest boxes in its branch, at least `size`; none.
CPosition *branchOfSize(COrgModel &org, std::size_t size)
{
    CPosition *found = nullptr;
    std::size_t fewest = 0;
    for (CPosition *position : org.generator->Boxes()) {
        const std::size_t boxes = branchOf(position).size();
        if (position->ParentBox() && position->ParentBox()->ParentBox() && boxes >= size &&
            (!found || boxes < fewest)) {
            found = position;
            fewest = boxes;
        }
    }
    return found;
}

/// The boxes below `box` that were not there before (`before`).
std::vector<CPosition *> newChildren(CPosition *box, const std::set<CPosition *> &before)
{
    std::vector<CPosition *> made;
    for (const XPtr<CPosition> &child : box->Children())
        if (child && !before.count(child.Get()))
            made.push_back(child.Get());
    return made;
}

std::set<CPosition *> childrenOf(CPosition *box)
{
    std::set<CPosition *> children;
    for (const XPtr<CPosition> &child : box->Children())
        children.insert(child.Get());
    return children;
}

std::size_t liveChildren(CPosition *box)
{
    std::size_t count = 0;
    for (const XPtr<CPosition> &child : box->Children())
        count += child && !child->IsDeleted() ? 1 : 0;
    return count;
}

class ClipboardPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
    }
    CSelectEditCommands Commands(CZentrelView &on, COrgModel &model)
    {
        return CSelectEditCommands(&on, &model.Model());
    }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, otherView;
};

TEST_F(ClipboardPaste, ABranchCopiedIntoAnotherChartArrivesWithItsFormattedFields)
{
    // A manager and two of its subordinates, selected and copied.
    CPosition *top = branchOfSize(org, 3);
    ASSERT_NE(top, nullptr) << "the organisation has a branch of three boxes";
    const std::vector<CPosition *> branch{top, top->Children()[0].Get(),
                                          top->Children()[1].Get()};
    const std::multiset<QString> texts = textsOf(*view, branch);
    ASSERT_EQ(texts.size(), 3u);
    for (const QString &text : texts)
        ASSERT_FALSE(text.isEmpty()) << "the designed boxes show their fields";
    selectOnly(*view, branch);
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);

    CPosition *target = other.Box(1);
    selectOnly(*otherView, {target});
    CChartPaste paste(otherView.get(), &other.Model());
    ASSERT_TRUE(paste.CanPaste());
    const std::set<CPosition *> before = childrenOf(target);
    const long undoBefore = other.UndoCount();
    EXPECT_EQ(paste.Paste(), EPaste::Copied);
    EXPECT_EQ(other.UndoCount(), undoBefore + 1);
    EXPECT_EQ(NewestUndoName(*other.project), QStringLiteral("Paste"));
    const std::vector<CPosition *> made = newChildren(target, before);
    ASSERT_EQ(made.size(), 1u) << "the branch's top below the active box";
    QApplication::processEvents();
    const std::vector<CPosition *> pasted = branchOf(made.front());
    EXPECT_EQ(pasted.size(), branch.size());
    EXPECT_EQ(textsOf(*otherView, pasted), texts) << "the same fields in the same formats";
    EXPECT_NE(made.front()->GetProject(), top->GetProject());
    // The pasted boxes are the new selection.
    EXPECT_TRUE(otherView->IsSelected(boxOf(*otherView, made.front())));
    // The copy's source is as it was.
    EXPECT_EQ(textsOf(*view, branch), texts);

    ASSERT_TRUE(other.Model().Undo());
    EXPECT_TRUE(newChildren(target, before).empty()) << "Undo takes the whole paste back";
}

TEST_F(ClipboardPaste, ACutPastedBackIsAMoveOnceAndThenACopy)
{
    CPosition *leaf = branchOfSize(org, 1);
    ASSERT_NE(leaf, nullptr);
    const std::multiset<QString> texts = textsOf(*view, {leaf});
    CPosition *manager = org.Box(2);
    ASSERT_NE(manager, leaf->ParentBox());
    const std::size_t managerBefore = liveChildren(manager);
    selectOnly(*view, {leaf});
    ASSERT_TRUE(Commands(*view, org).Cut());
    ASSERT_TRUE(leaf->IsDeleted());
    QApplication::processEvents();

    struct Round
    {
        EPaste result;
        const char *step;
    };
    const Round rounds[] = {
        {EPaste::Moved, "Move boxes"},
        {EPaste::Copied, "Paste"},
    };
    for (const Round &round : rounds) {
        selectOnly(*view, {manager});
        const std::set<CPosition *> before = childrenOf(manager);
        const long undoBefore = org.UndoCount();
        CChartPaste paste(view.get(), &org.Model());
        ASSERT_TRUE(paste.CanPaste()) << round.step;
        EXPECT_EQ(paste.Paste(), round.result) << round.step;
        EXPECT_EQ(org.UndoCount(), undoBefore + 1) << round.step;
        EXPECT_EQ(NewestUndoName(*org.project), QString::fromLatin1(round.step));
        const std::vector<CPosition *> made = newChildren(manager, before);
        ASSERT_EQ(made.size(), 1u) << round.step;
        QApplication::processEvents();
        EXPECT_EQ(textsOf(*view, made), texts) << round.step;

        // The clipboard's chart now says copied: the engine's inheritance reads a copy.
        CSrvItemSpecInfo spec;
        std::unique_ptr<CScratchDocument> again =
            CChartPaste::ReadChart(QGuiApplication::clipboard()->mimeData(), spec);
        ASSERT_NE(again, nullptr) << round.step;
        CCutMarker marker;
        ASSERT_TRUE(CCutMarker::Read(again->GetXProject(), marker));
        EXPECT_EQ(marker.State(), CCutMarker::kCopied) << round.step;
        EXPECT_FALSE(CCutMarker::IsMoveInto(again->GetXProject(), org.Model().GetProject()));
    }
    // Each paste is one step: two undos take both back, the manager as before them.
    ASSERT_TRUE(org.Model().Undo());
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(liveChildren(manager), managerBefore);
}

TEST_F(ClipboardPaste, DamagedChartsPasteNothingAndLeaveNoStep)
{
    CPosition *top = branchOfSize(org, 3);
    ASSERT_NE(top, nullptr);
    selectOnly(*view, {top});
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);
    const QByteArray good =
        QGuiApplication::clipboard()->mimeData()->data(CZentrelDocBase::m_cfChart);
    ASSERT_GT(good.size(), 64);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        EPaste result;
    };
    QByteArray flipped = good;
    for (qsizetype at = 40; at < flipped.size(); at += 7)
        flipped[at] = char(flipped[at] ^ 0x5A);
    const Case cases[] = {
        {"empty", QByteArray(), EPaste::Damaged},
        {"the header alone", good.left(12), EPaste::Damaged},
        {"a truncated chart", good.left(good.size() / 2), EPaste::Damaged},
        {"bytes changed all through", flipped, EPaste::Damaged},
        {"no boxes carried", QByteArray(12, '\0') + good.mid(12), EPaste::NotOffered},
    };
    CPosition *target = other.Box(1);
    for (const Case &c : cases) {
        auto *data = new QMimeData;
        data->setData(CZentrelDocBase::m_cfChart, c.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        selectOnly(*otherView, {target});
        const std::set<CPosition *> before = childrenOf(target);
        const long undoBefore = other.UndoCount();
        CChartPaste paste(otherView.get(), &other.Model());
        const EPaste result = paste.Paste();
        if (c.result == EPaste::Damaged)
            EXPECT_EQ(result, EPaste::Damaged) << c.name;
        else
            EXPECT_NE(result, EPaste::Copied) << c.name;
        EXPECT_EQ(other.UndoCount(), undoBefore) << c.name;
        EXPECT_TRUE(newChildren(target, before).empty()) << c.name;
    }
}

TEST_F(ClipboardPaste, NothingIsPastedWithoutAnActiveBoxOrAChart)
{
    CPosition *top = branchOfSize(org, 3);
    ASSERT_NE(top, nullptr);
    selectOnly(*view, {top});
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);
    otherView->SelectElements(CZTElementList(), true);
    CChartPaste paste(otherView.get(), &other.Model());
    EXPECT_FALSE(paste.CanPaste()) << "no active box";
    const long undoBefore = other.UndoCount();
    EXPECT_EQ(paste.Paste(), EPaste::NoTarget);
    EXPECT_EQ(other.UndoCount(), undoBefore);
    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    selectOnly(*otherView, {other.Box(1)});
    EXPECT_FALSE(paste.CanPaste()) << "the clipboard changed: no chart";
    EXPECT_EQ(paste.Paste(), EPaste::NotOffered);
    EXPECT_EQ(other.UndoCount(), undoBefore);
}

} // namespace kvx::test::ClipboardPasteTest
namespace kvx::test::ClipboardPasteTest {

// Three peers pasted below the top box of a flat chart are the chart's own: selected in the
// view pasted into, and shown by a view opened afterwards.
TEST(ClipboardPasteFlat, ThreePeersBelongToTheChartTheyWerePastedInto)
{
    CModelTestApp app;
    COrgModel org(app, 6, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    COrgModel other(app, 5, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    auto view = openToolView(org.Model(), org.FirstSubChart().Get());
    auto otherView = openToolView(other.Model(), other.FirstSubChart().Get());
    selectOnly(*view, {org.Box(3), org.Box(4), org.Box(5)});
    ASSERT_EQ(CSelectEditCommands(view.get(), &org.Model()).Copy(false), CSelectEditCommands::ECopyResult::Chart);
    selectOnly(*otherView, {other.Box(0)});
    CZTBoxList before;
    otherView->GetEditChart()->GetBoxList(&before, 0);
    CChartPaste paste(otherView.get(), &other.Model());
    EXPECT_EQ(paste.Paste(), EPaste::Copied);
    QApplication::processEvents();
    CZTBoxList after;
    otherView->GetEditChart()->GetBoxList(&after, 0);
    EXPECT_EQ(before.GetCount() + 3, after.GetCount());
    EXPECT_EQ(otherView->GetSelection()->GetSelectionList().GetCount(), 3);
    auto fresh = openToolView(other.Model(), other.FirstSubChart().Get());
    CZTBoxList again;
    fresh->GetEditChart()->GetBoxList(&again, 0);
    EXPECT_EQ(before.GetCount() + 3, again.GetCount());
    EXPECT_TRUE(fresh->GetCountBoxIndStr().contains(QString::number(again.GetCount())));
}

} // namespace kvx::test::ClipboardPasteTest

namespace kvx::test::ClipboardPasteTest {

/// The seeds of the clipboard chart's fuzzer, by file name.
std::map<QString, QByteArray> payloadSeeds()
{
    std::map<QString, QByteArray> seeds;
    const QDir folder(QDir::cleanPath(
        QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/ClipboardPayloadFuzzer")));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("box-")))
            continue; // a copied box's seeds (ClipboardBoxContentsTest)
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds[name] = file.readAll();
    }
    return seeds;
}

// The fuzzer's seeds as a paste reads them: the whole chart pastes its boxes, a chart cut
// short and a header alone paste nothing and leave no step, a chart whose header carries no
// boxes reads but pastes none.
TEST(ClipboardPayloadSeeds, TheFuzzSeedsReadAndPasteAsTheyAreMeant)
{
    struct Case
    {
        const char *seed;
        bool reads;
        CChartPaste::EResult pasted;
    };
    const Case cases[] = {
        {"chart-of-boxes.bin", true, EPaste::Copied},
        {"chart-truncated.bin", false, EPaste::Damaged},
        {"header-only.bin", false, EPaste::Damaged},
        {"chart-without-boxes.bin", true, EPaste::NotOffered},
    };
    const std::map<QString, QByteArray> seeds = payloadSeeds();
    ASSERT_EQ(seeds.size(), std::size(cases)) << "every seed has its case";
    CModelTestApp app;
    CDesignedOrg org{app, 12};
    ASSERT_TRUE(org.built);
    auto view = openToolView(org.Model(), org.FirstSubChart().Get());
    for (const Case &c : cases) {
        const auto seed = seeds.find(QString::fromLatin1(c.seed));
        ASSERT_NE(seed, seeds.end()) << c.seed;
        QMimeData data;
        data.setData(CZentrelDocBase::m_cfChart, seed->second);
        CSrvItemSpecInfo spec;
        EXPECT_EQ(CChartPaste::ReadChart(&data, spec) != nullptr, c.reads) << c.seed;
        selectOnly(*view, {org.Box(1)});
        const std::set<CPosition *> before = childrenOf(org.Box(1));
        const long undoBefore = org.UndoCount();
        EXPECT_EQ(CChartPaste(view.get(), &org.Model()).PasteChartData(&data, nullptr, false),
                  c.pasted)
            << c.seed;
        const bool pasted = c.pasted == EPaste::Copied;
        EXPECT_EQ(org.UndoCount(), undoBefore + (pasted ? 1 : 0)) << c.seed;
        EXPECT_EQ(newChildren(org.Box(1), before).empty(), !pasted) << c.seed;
    }
}

} // namespace kvx::test::ClipboardPasteTest

namespace kvx::test::ClipboardPasteTest {

// Paste as the command route carries it out with the select tool current: enabled while the
// clipboard holds a chart and a box is active, the chart pasted below that box.
TEST_F(ClipboardPaste, ThePasteCommandOfTheViewPastesTheClipboardsChart)
{
    CPosition *target = other.Box(1);
    selectOnly(*otherView, {target});
    EXPECT_FALSE(runViewCommand(*otherView, nmCommand::kEditPaste)) << "nothing to paste yet";
    selectOnly(*view, {org.Box(3)});
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);
    selectOnly(*otherView, {target});
    const std::set<CPosition *> before = childrenOf(target);
    const long undoBefore = other.UndoCount();
    ASSERT_TRUE(runViewCommand(*otherView, nmCommand::kEditPaste));
    EXPECT_EQ(other.UndoCount(), undoBefore + 1);
    EXPECT_EQ(NewestUndoName(*other.project), QStringLiteral("Paste"));
    EXPECT_EQ(newChildren(target, before).size(), 1u);
}

/// The rectangle of a drawing as its style holds it.
CDRect rectOf(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
    if (drawing)
        drawing->GetProp(&style, false);
    return style.m_rect;
}

/// The drawings a chart view shows as floating objects.
std::set<CDrawing *> drawingsOf(CZentrelView &view)
{
    std::set<CDrawing *> drawings;
    CZTFreeObjList &objects = view.GetTessarin()->Items().GetFreeObjList();
    for (auto at = objects.GetHeadPosition(); at;)
        if (CZTFreeObj *object = objects.GetNext(at); object && object->GetXFreeObject())
            drawings.insert(object->GetXFreeObject());
    return drawings;
}

// A floating line copied alone (nothing else selected) is pasted onto another chart with no
// box active: one step "Paste floating object(s)", 0.1 inch right and below where it stood,
// the copy selected; Undo takes it away.
TEST_F(ClipboardPaste, AFloatingObjectCopiedAloneLandsOnTheOtherChartInOneStep)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeLine;
    style.m_rect = CDRect(0.5, 2.0, 2.5, 2.0);
    CXPropList defaults;
    defaults.AddTail(&style);
    ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 0));
    CDrawing *line = CDrawing::Of(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
    ASSERT_NE(line, nullptr);
    CZTFreeObj *shown = view->GetTessarin()->Finder().FindFreeObj(line);
    ASSERT_NE(shown, nullptr);
    view->SetActiveElement(shown, true, true, true, true);
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);

    otherView->SelectElements(CZTElementList(), true);
    const std::set<CDrawing *> before = drawingsOf(*otherView);
    const long undoBefore = other.UndoCount();
    ASSERT_TRUE(viewCommandState(*otherView, nmCommand::kEditPaste).m_bEnabled)
        << "floating objects need no box";
    ASSERT_TRUE(runViewCommand(*otherView, nmCommand::kEditPaste));
    EXPECT_EQ(other.UndoCount(), undoBefore + 1);
    EXPECT_EQ(NewestUndoName(*other.project), QStringLiteral("Paste floating object(s)"));
    std::vector<CDrawing *> made;
    for (CDrawing *drawing : drawingsOf(*otherView))
        if (!before.count(drawing))
            made.push_back(drawing);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Type(), CDrawing::typeLine);
    const CDRect from = rectOf(line), to = rectOf(made[0]);
    EXPECT_NEAR(to.left - from.left, 0.1, 1e-6);
    EXPECT_NEAR(to.top - from.top, 0.1, 1e-6);
    EXPECT_NEAR(to.Width(), from.Width(), 1e-6);
    CZTElement *active = otherView->GetSelection()->GetActiveElement();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetXObj(), static_cast<XObj *>(made[0])) << "the copy is selected";

    ASSERT_TRUE(other.Model().Undo());
    EXPECT_EQ(drawingsOf(*otherView), before);
    EXPECT_EQ(other.UndoCount(), undoBefore);
}

// A box copied with a floating line bound to it is pasted below a box of another chart as
// one step "Paste": the line's copy is bound to the box's copy; Undo takes both away.
TEST_F(ClipboardPaste, AFloatingObjectCopiedWithItsBoxIsBoundToTheBoxsCopy)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                       CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                       CDrawingStyle::mBottom);
    style.m_kind = CDrawing::typeLine;
    style.m_rect = CDRect(0.5, 2.0, 2.5, 2.0);
    CXPropList defaults;
    defaults.AddTail(&style);
    ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, org.FirstSubChart().Get(), nullptr, 0));
    CDrawing *line = CDrawing::Of(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
    ASSERT_NE(line, nullptr);
    CPosition *source = branchOfSize(org, 1);
    ASSERT_NE(source, nullptr);
    const auto selectBoth = [&] {
        view->SetActiveElement(view->GetTessarin()->Finder().FindFreeObj(line), true, true, true,
                               true);
        view->SetActiveElement(boxOf(*view, source), false, true, true, true);
    };
    // Bound to the box as Anchor binds it, then both copied.
    selectBoth();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kAddAnchor));
    ASSERT_EQ(line->Anchor(), static_cast<XObj *>(static_cast<XChPosition *>(source))->AsDataUnknown());
    selectBoth();
    ASSERT_EQ(Commands(*view, org).Copy(false), CSelectEditCommands::ECopyResult::Chart);

    CPosition *target = other.Box(1);
    selectOnly(*otherView, {target});
    const std::set<CPosition *> children = childrenOf(target);
    const std::set<CDrawing *> before = drawingsOf(*otherView);
    const long undoBefore = other.UndoCount();
    ASSERT_TRUE(runViewCommand(*otherView, nmCommand::kEditPaste));
    EXPECT_EQ(other.UndoCount(), undoBefore + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*other.project), QStringLiteral("Paste"));
    const std::vector<CPosition *> pasted = newChildren(target, children);
    ASSERT_EQ(pasted.size(), 1u);
    std::vector<CDrawing *> made;
    for (CDrawing *drawing : drawingsOf(*otherView))
        if (!before.count(drawing))
            made.push_back(drawing);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Anchor(),
              static_cast<XObj *>(static_cast<XChPosition *>(pasted[0]))->AsDataUnknown())
        << "bound to the box's copy";

    ASSERT_TRUE(other.Model().Undo());
    EXPECT_EQ(drawingsOf(*otherView), before);
    EXPECT_EQ(liveChildren(target), children.size());
}

} // namespace kvx::test::ClipboardPasteTest
