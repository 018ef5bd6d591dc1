#include "Tessarin/Layout/OutlineEngine.h"

#include "Tessarin/Layout/BandingMakers.h"
#include "Tessarin/Layout/BoxListMakers.h"
#include "Tessarin/Layout/DrillMaker.h"
#include "Tessarin/Layout/EmptyMaker.h"
#include "Tessarin/Layout/FirstPassMemo.h"
#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/KeptOutline.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/LineAssistantMakers.h"
#include "Tessarin/Layout/MultiColumnLineMaker.h"
#include "Tessarin/Layout/MultiColumnTreeMaker.h"
#include "Tessarin/Layout/OneColumnAssistMakers.h"
#include "Tessarin/Layout/OneColumnMakers.h"
#include "Tessarin/Layout/TwoColumnAssistMaker.h"
#include "Tessarin/Layout/VTreeCoManMaker.h"
#include "Tessarin/Layout/VTreeMaker.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kvx::nsLayout {

namespace {

/// Whether ChooseMaker settles on an empty maker: a box without subordinates or a collapsed
/// one that is neither a drill nor a free-form box of its own. Its style and the hint change
/// nothing of that maker, which takes of the choice only its level and assistant count.
bool choosesEmptyMaker(const SContourChoice &answers, const CLayoutMaker *freeForm)
{
    return (freeForm || !answers.freeForm) && !answers.downDrill &&
           (answers.collapsed || answers.count == 0);
}
} // namespace

CLayoutMaker *CreateMaker(IContour *contour, CLayoutMaker *parent, CLayoutMaker *freeForm,
                          int hint)
{
    // One question to the contour for everything the choice needs.
    SContourChoice answers;
    contour->ChoiceAnswers(answers);
    CLayoutArena *arena = parent ? &parent->Arena() : (freeForm ? &freeForm->Arena() : nullptr);
    if (!arena)
        arena = new CLayoutArena();
    // The maker's base takes the answers (its kind, collapsed, demoted group, up drill).
    arena->SetChoiceAnswers(&answers);
    arena->NoteChoice(answers.keptStylesOnly);
    arena->PlaceNextInTreeOrder(answers.treeOrder, answers.treeCount);
    // Most boxes have no subordinates: their maker is made without the rest of the choice
    // (the style codes, the automatic styles and the forced ones decide nothing for it).
    if (choosesEmptyMaker(answers, freeForm)) {
        CLayoutMaker *empty = arena->Make<CEmptyMaker>(contour, answers.assistantChildren, *arena);
        empty->SetTreePlace(parent, freeForm,
                            !parent ? 0 : parent->Level() + (answers.group ? 0 : 1));
        return empty;
    }
    const SMakerChoice choice = ChooseMaker(contour, answers, parent, freeForm, hint);
    CLayoutMaker *maker = nullptr;
    EMakerClass makerClass = choice.makerClass;
    // An assistant group inside an assistant group has no owner box to stand beside: it is
    // laid out as an ordinary group, one more member of the outer group.
    const bool nestedAssistant = parent && parent->IsAssistant() &&
                                 (makerClass == EMakerClass::LineLeftAssist ||
                                  makerClass == EMakerClass::LineRightAssist ||
                                  makerClass == EMakerClass::LineCenterAssist ||
                                  makerClass == EMakerClass::BoxListAssist ||
                                  makerClass == EMakerClass::BoxListSuperiorAssist);
    if (nestedAssistant)
        makerClass = EMakerClass::VTree;
    switch (makerClass) {
    case EMakerClass::Empty:
        maker = arena->Make<CEmptyMaker>(contour, choice.assistantChildren, *arena);
        break;
    case EMakerClass::Drill:
        maker = arena->Make<CDrillMaker>(contour, true, *arena);
        break;
    case EMakerClass::FreeForm: {
        auto *freeForm = arena->Make<CFreeFormMaker>(contour, choice.mode, *arena);
        arena->NoteNotBuiltAgain();
        freeForm->SetTreePlace(parent, nullptr, choice.level);
        freeForm->MakeInner();
        return freeForm;
    }
    case EMakerClass::VTree:
        maker = arena->Make<CVTreeMaker>(contour, nestedAssistant ? 0 : choice.code, *arena);
        break;
    case EMakerClass::VTreeCoMan:
        maker = arena->Make<CVTreeCoManMaker>(contour, *arena);
        break;
    case EMakerClass::MultiColumnLine:
        maker = arena->Make<CMultiColumnLineMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::MultiColumnTree:
        maker = arena->Make<CMultiColumnTreeMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::OneColumnRightAssist:
        maker = arena->Make<COneColumnRightAssistMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnLeftAssist:
        maker = arena->Make<COneColumnLeftAssistMaker>(contour, *arena);
        break;
    case EMakerClass::TwoColumnAssist:
        maker = arena->Make<CTwoColumnAssistMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnRight:
        maker = arena->Make<COneColumnRightMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnLeft:
        maker = arena->Make<COneColumnLeftMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnRightCenter:
        maker = arena->Make<COneColumnRightCenterMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnLeftCenter:
        maker = arena->Make<COneColumnLeftCenterMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnRightList:
        maker = arena->Make<COneColumnRightListMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnLeftList:
        maker = arena->Make<COneColumnLeftListMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnRightest:
        maker = arena->Make<COneColumnRightestMaker>(contour, *arena);
        break;
    case EMakerClass::OneColumnLeftest:
        maker = arena->Make<COneColumnLeftestMaker>(contour, *arena);
        break;
    case EMakerClass::BandingLine:
        maker = arena->Make<CBandingLineMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BandingTree:
        maker = arena->Make<CBandingTreeMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListCenter:
        maker = arena->Make<CBoxListCenterMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListRight:
        maker = arena->Make<CBoxListRightMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListLeft:
        maker = arena->Make<CBoxListLeftMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListSuperior:
        maker = arena->Make<CBoxListSuperiorMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListAssist:
        maker = arena->Make<CBoxListAssistMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::BoxListSuperiorAssist:
        maker = arena->Make<CBoxListSuperiorAssistMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::LineLeftAssist:
        maker = arena->Make<CLineLeftAssistMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::LineRightAssist:
        maker = arena->Make<CLineRightAssistMaker>(contour, choice.code, *arena);
        break;
    case EMakerClass::LineCenterAssist:
        maker = arena->Make<CLineCenterAssistMaker>(contour, choice.code, *arena);
        break;
    default:
        // Families whose makers are not here yet are laid out as the default tree.
        maker = arena->Make<CVTreeMaker>(contour, 0, *arena);
        break;
    }
    // Only the plain tree, the empty maker and the one-column assistants' block (a group:
    // the kinds it lends its owner while connecting come back as they were) set again, as
    // they are built and laid out, everything a run left in them (see
    // CLayoutArena::MayBeBuiltAgain).
    const bool builtAgain =
        !nestedAssistant &&
        (makerClass == EMakerClass::VTree || makerClass == EMakerClass::Empty ||
         ((makerClass == EMakerClass::OneColumnLeftAssist ||
           makerClass == EMakerClass::OneColumnRightAssist) &&
          answers.group));
    if (!builtAgain)
        arena->NoteNotBuiltAgain();
    maker->SetTreePlace(parent, freeForm, choice.level);
    return maker;
}

void DestroyMakerTree(CLayoutMaker *root)
{
    if (root && !root->Parent() && !root->FreeFormMaker())
        delete &root->Arena();
}

namespace {

SFirstPassContext firstPassContext(const CLayoutContext &context)
{
    SFirstPassContext answer;
    answer.drillWidth = context.m_drillSize.cx;
    answer.drillHeight = context.m_drillSize.cy;
    answer.orientation = context.m_orientation;
    answer.alignment = context.m_alignment;
    answer.autoStyle = context.m_autoStyle;
    answer.levels = context.m_levels;
    answer.firstAutoLevel = context.m_firstAutoLevel;
    answer.mirrorLastBranch = context.m_mirrorLastBranch;
    answer.resortPeers = context.m_resortPeers;
    answer.contoursPerLevel = context.m_contoursPerLevel;
    answer.leavesPerLevel = context.m_leavesPerLevel;
    return answer;
}

/// A first pass over `outline` with `context` begins: true when it is left out, its
/// contours holding what it would hand them (see SFirstPassMemo). Otherwise the memo takes
/// the pass's inputs and `recordable` whether its end may note that the contours hold them.
bool firstPassLeftOut(IOutline &outline, SFirstPassMemo &memo, const CLayoutContext &context,
                      bool &recordable)
{
    SStylingInputs inputs;
    const bool known = !context.m_ratioWanted && outline.StylingInputs(inputs) &&
                       inputs.stylesEpoch != 0;
    SFirstPassContext now = firstPassContext(context);
    const bool same = known && memo.known && memo.inputs == inputs && memo.context == now;
    if (same && memo.holds) {
        memo.emptyConnectors = true;
        ++memo.leftOut;
        return true;
    }
    memo.known = known;
    memo.inputs = inputs;
    memo.context = std::move(now);
    memo.holds = false;
    memo.emptyConnectors = false;
    recordable = same;
    return false;
}

std::atomic<long> outlinesMadeAgain{0};

#ifndef NDEBUG
bool checkLeftOutPasses = true;

/// Builds with assertions check a first pass left out: run, it must leave every contour's
/// styling as it found it.
void checkLeftOutPass(IOutline &outline, IContour *rootContour, CLayoutContext &context)
{
    std::vector<std::int64_t> before, after;
    outline.StylingSnapshot(before);
    CLayoutMaker *tree = CreateMaker(rootContour, nullptr, nullptr, 0);
    tree->Build(&context);
    DestroyMakerTree(tree);
    outline.StylingSnapshot(after);
    assert(before == after && "a first pass left out would have styled the contours otherwise");
}

/// Builds with assertions check a kept tree built again: a tree made for the run now (by a
/// first pass's building, which the run left out) has the same makers, of the same classes,
/// styles, kinds and places.
void checkKeptTree(const CLayoutMaker &kept, IOutline &outline, IContour *rootContour)
{
    CLayoutContext context;
    context.SetUp(outline, true);
    CLayoutMaker *tree = CreateMaker(rootContour, nullptr, nullptr, 0);
    tree->Build(&context);
    std::vector<std::pair<const CLayoutMaker *, const CLayoutMaker *>> stack{{&kept, tree}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        const bool same = typeid(*a) == typeid(*b) && a->Contour() == b->Contour() &&
                          a->Style() == b->Style() && a->Kind() == b->Kind() &&
                          a->Index() == b->Index() && a->Level() == b->Level() &&
                          a->ChildCount() == b->ChildCount() &&
                          !a->Assistant() == !b->Assistant() && !a->FollowingMaker() &&
                          !b->FollowingMaker();
        assert(same && "a kept maker tree differs from the one the run would make");
        if (!same)
            break;
        if (a->Assistant())
            stack.emplace_back(a->Assistant(), b->Assistant());
        for (int i = 0; i < a->ChildCount(); ++i)
            stack.emplace_back(a->ChildAt(i), b->ChildAt(i));
    }
    DestroyMakerTree(tree);
}
#endif

} // namespace

bool CheckLeftOutFirstPasses([[maybe_unused]] bool check)
{
#ifndef NDEBUG
    return std::exchange(checkLeftOutPasses, check);
#else
    return false;
#endif
}

namespace {

std::atomic<long> outlinesLaidOutInPart{0};
std::atomic<long> outlinesInOneWalk{0};

/// Marks the makers on the way to each contour of `changed` (see MakeOutlineAgain) to be
/// built and laid out again; false when a contour listed has no maker where its superior's
/// maker has sub-makers (the tree is then laid out whole).
bool markChanged(CLayoutMaker &root, const std::vector<IContour *> &changed)
{
    // The path before, its contours and the makers found for them: a path beginning as it
    // did takes those makers (marked already) up to where the two part.
    std::vector<std::pair<IContour *, CLayoutMaker *>> before;
    std::size_t depth = 0;
    bool sharing = true;
    CLayoutMaker *maker = nullptr;
    for (IContour *contour : changed) {
        if (!contour) {
            maker = nullptr;
            depth = 0;
            sharing = true;
            continue;
        }
        if (sharing && depth < before.size() && before[depth].first == contour) {
            maker = before[depth++].second;
            continue;
        }
        if (sharing) {
            sharing = false;
            before.resize(depth);
        }
        if (!maker) {
            if (contour != root.Contour())
                return false;
            maker = &root;
            maker->MarkLaidOutAgain();
            before.emplace_back(contour, maker);
            continue;
        }
        CLayoutMaker *found = nullptr;
        if (maker->Assistant() && maker->Assistant()->Contour() == contour)
            found = maker->Assistant();
        for (int i = 0; !found && i < maker->ChildCount(); ++i)
            if (maker->ChildAt(i)->Contour() == contour)
                found = maker->ChildAt(i);
        if (!found) {
            // Below a box laid out without its branch (collapsed): nothing to lay out.
            if (maker->ChildCount() == 0 && !maker->Assistant()) {
                before.emplace_back(contour, maker);
                continue;
            }
            return false;
        }
        maker = found;
        maker->MarkLaidOutAgain();
        before.emplace_back(contour, maker);
    }
    return true;
}

} // namespace

CLayoutMaker *RunOutline(IOutline &outline, bool finalPass, CLayoutInfo *info,
                         CLayoutMaker *prepared, bool keptFromRun,
                         const std::vector<IContour *> *changed, IBeforeConnect *beforeConnect,
                         bool keepLaidOut)
{
    IContour *rootContour = outline.RootContour();
    if (prepared && (!rootContour || prepared->Contour() != rootContour)) {
        DestroyMakerTree(prepared);
        prepared = nullptr;
    }
    if (!rootContour)
        return nullptr;
    CLayoutContext context;
    context.SetUp(outline, !finalPass);
    SFirstPassMemo *memo = outline.FirstPassMemo();
    // A tree kept from a run before is built again only by a final pass whose first pass was
    // left out (the contours' styles as that run's), laid out as that run laid it out.
    if (prepared && keptFromRun &&
        (!finalPass || !memo || !memo->emptyConnectors || context.m_ratioWanted ||
         context.m_orientation != 0 || !MayMakeOutlineAgain(prepared))) {
        DestroyMakerTree(prepared);
        prepared = nullptr;
    }
    if (prepared && keptFromRun) {
        prepared->Arena().KeepForLaterRun();
        ++outlinesMadeAgain;
#ifndef NDEBUG
        if (checkLeftOutPasses)
            checkKeptTree(*prepared, outline, rootContour);
#endif
    }
    bool recordable = false;
    if (!finalPass && memo && firstPassLeftOut(outline, *memo, context, recordable)) {
#ifndef NDEBUG
        if (checkLeftOutPasses)
            checkLeftOutPass(outline, rootContour, context);
#endif
        return nullptr;
    }
    CLayoutMaker *root = prepared ? prepared : CreateMaker(rootContour, nullptr, nullptr, 0);
    if (finalPass && memo && std::exchange(memo->emptyConnectors, false) &&
        (!prepared || keptFromRun))
        root->Arena().SetResetsAsKept();
    // A kept tree laid out again keeps each branch's laid-out state for the next such run,
    // which lays out again only the branches whose boxes changed.
    if (prepared && keptFromRun && root->Arena().ResetsAsKept()) {
        context.m_keepLaidOut = keepLaidOut;
        const bool laidOutBefore = root->HoldsLaidOut();
        root->ForgetLaidOut();
        context.m_restoreLaidOut =
            keepLaidOut && changed && laidOutBefore && markChanged(*root, *changed);
        if (context.m_restoreLaidOut)
            ++outlinesLaidOutInPart;
    }
    // Without ratio trials every tree laid out below is the one stored (trial trees are laid
    // out and dropped without a store).
    context.m_writeAtStore = finalPass && !context.m_ratioWanted;
    // A kept tree laid out whole (no branch keeps its state) is built and laid out in one
    // walk: each maker's lines are at hand for its measuring and arranging.
    const bool oneWalk = prepared && keptFromRun && !context.m_keepLaidOut;
    // A run asked to stop (see CChartStopRequest) hands back its tree as far as it came.
    bool built = false;
    if (oneWalk) {
        ++outlinesInOneWalk;
        built = root->BuildAndLayOut(&context, info) && !CChartStopRequest::IsStopRequested();
    } else if (root->Build(&context) && !CChartStopRequest::IsStopRequested()) {
        root->Layout(info);
        built = true;
    }
    if (built) {
        root = OptimizeOutlineRatio(root, context);
        switch (context.m_orientation) {
        case 1:
            root->Connect();
            root->StoreLeftToRight();
            break;
        case 2:
            root->Connect();
            root->StoreRightToLeft();
            break;
        case 3: {
            root->Connect();
            int height = root->BoxOutline().Rect().bottom;
            if (root->HasBranchOutline())
                height = std::max(height, root->BranchOutline().Rect().bottom);
            root->StoreBottomUp(height);
            break;
        }
        default:
            if (beforeConnect && finalPass)
                beforeConnect->BeforeConnect(root->GetOutlineRect());
            root->ConnectAndStoreTopDown();
            break;
        }
    }
    // A first pass that styled every contour of its tree from their kept styles, over the
    // inputs of the pass before it, may be left out while they hold.
    CLayoutArena &arena = root->Arena();
    if (recordable && arena.TreeStyled() && arena.ChosenFromKeptStyles() &&
        !arena.HasFinishingMakers() && !CChartStopRequest::IsStopRequested())
        memo->holds = true;
    // The tree handed back outlives the context of this run.
    arena.KeepContext(context);
    return root;
}

void PrepareOutline(IOutline &outline, CLayoutInfo *info)
{
    DestroyMakerTree(RunOutline(outline, false, info));
}

CLayoutMaker *PrepareOutlineTree(IOutline &outline, CLayoutInfo *info)
{
    return RunOutline(outline, false, info);
}

CLayoutMaker *MakeOutline(IOutline &outline, CLayoutInfo *info)
{
    return RunOutline(outline, true, info);
}

CLayoutMaker *MakeOutline(IOutline &outline, CLayoutInfo *info, CLayoutMaker *prepared)
{
    return RunOutline(outline, true, info, prepared);
}

bool MayMakeOutlineAgain(const CLayoutMaker *root)
{
    if (!root || root->Parent() || root->FreeFormMaker())
        return false;
    const CLayoutArena &arena = root->Arena();
    const CLayoutContext *context = arena.Context();
    return arena.MayBeBuiltAgain() && !arena.HasFinishingMakers() && !arena.HasJoins() &&
           arena.TreeBuilt() && context && !context->m_firstPass && !context->m_ratioWanted &&
           context->m_orientation == 0;
}

CLayoutMaker *MakeOutlineAgain(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept)
{
    return RunOutline(outline, true, info, kept, true);
}

CLayoutMaker *MakeOutlineAgain(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept,
                               const std::vector<IContour *> *changed,
                               IBeforeConnect *beforeConnect)
{
    return RunOutline(outline, true, info, kept, true, changed, beforeConnect);
}

CLayoutMaker *MakeOutlineAgainWhole(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept,
                                    IBeforeConnect *beforeConnect)
{
    return RunOutline(outline, true, info, kept, true, nullptr, beforeConnect, false);
}

long OutlinesMadeAgain()
{
    return outlinesMadeAgain;
}

long OutlinesLaidOutInPart()
{
    return outlinesLaidOutInPart;
}

long OutlinesBuiltAndLaidOutInOneWalk()
{
    return outlinesInOneWalk;
}

void FreeOutline(CLayoutMaker *&root)
{
    CLayoutMaker *tree = root;
    root = nullptr;
    if (!tree)
        return;
    tree->Finish();
    DestroyMakerTree(tree);
}

} // namespace kvx::nsLayout
