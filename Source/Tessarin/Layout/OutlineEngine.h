#pragma once

#include <vector>

// The outline engine's entry points: the two passes a chart's layout runs, the choice of a
// maker for each contour by its branch style, and the ratio optimisation.

namespace kvx {
class CLayoutInfo;
struct CDRect;
}

namespace kvx::nsLayout {

class CLayoutContext;
class CLayoutMaker;
class IContour;
class IOutline;
struct SContourChoice;

/// The maker classes of the style tables, as the choice answers them.
enum class EMakerClass {
    VTree,
    VTreeCoMan,
    Empty,
    Drill,
    FreeForm,
    MultiColumnLine,
    MultiColumnTree,
    BandingLine,
    BandingTree,
    OneColumnRight,
    OneColumnLeft,
    OneColumnRightCenter,
    OneColumnLeftCenter,
    OneColumnRightList,
    OneColumnLeftList,
    OneColumnRightest,
    OneColumnLeftest,
    BoxListCenter,
    BoxListRight,
    BoxListLeft,
    BoxListSuperior,
    OneColumnLeftAssist,
    OneColumnRightAssist,
    TwoColumnAssist,
    BoxListAssist,
    BoxListSuperiorAssist,
    LineLeftAssist,
    LineRightAssist,
    LineCenterAssist,
};

/// What the choice of a maker settles for one contour.
struct SMakerChoice
{
    EMakerClass makerClass = EMakerClass::VTree;
    int code = 0;  ///< the style code the maker is made for
    int level = 0; ///< the maker's level
    int mode = 0;  ///< the free-form mode
    int assistantChildren = 0;
};

SMakerChoice ChooseMaker(IContour *contour, CLayoutMaker *parent, CLayoutMaker *freeForm,
                         int hint);
/// The same from the contour's answers to the choice's questions (IContour::ChoiceAnswers).
SMakerChoice ChooseMaker(IContour *contour, const SContourChoice &answers, CLayoutMaker *parent,
                         CLayoutMaker *freeForm, int hint);
/// Makes the maker of one contour; without a parent or free-form maker it starts a new tree
/// (with its own arena).
CLayoutMaker *CreateMaker(IContour *contour, CLayoutMaker *parent, CLayoutMaker *freeForm,
                          int hint);
/// Destroys a tree made by CreateMaker without a parent (null is allowed).
void DestroyMakerTree(CLayoutMaker *root);

/// What a final pass laying out top down tells between its choice of ratio and its connecting
/// walk: the root maker's outline rectangle in inches (GetOutlineRect), which its store
/// gives the root's contour as its child extents.
class IBeforeConnect
{
public:
    virtual void BeforeConnect(const CDRect &rootOutline) = 0;

protected:
    ~IBeforeConnect() = default;
};

/// The worker of both passes; answers the root maker (null when the chart has no root). The
/// final pass builds again the tree `prepared` the first pass left (when it stands for the
/// chart's root; otherwise it is destroyed and a new one made).
CLayoutMaker *RunOutline(IOutline &outline, bool finalPass, CLayoutInfo *info,
                         CLayoutMaker *prepared = nullptr, bool keptFromRun = false,
                         const std::vector<IContour *> *changed = nullptr,
                         IBeforeConnect *beforeConnect = nullptr, bool keepLaidOut = true);
/// Builds with assertions run a first pass that RunOutline leaves out all the same, and check
/// that it would have styled the contours as they stand; false leaves it out as other builds
/// do (so that a test meets the path they take). Answers the setting before; in other builds
/// it is always false.
bool CheckLeftOutFirstPasses(bool check);
/// The first pass: hands the styles to the contours.
void PrepareOutline(IOutline &outline, CLayoutInfo *info);
/// The first pass, keeping its maker tree for the final pass (MakeOutline with it), which
/// then makes no makers of its own. The contours' tree and styles must not change between.
[[nodiscard]] CLayoutMaker *PrepareOutlineTree(IOutline &outline, CLayoutInfo *info);
/// The final pass; the caller owns the answered tree and releases it with FreeOutline.
CLayoutMaker *MakeOutline(IOutline &outline, CLayoutInfo *info);
/// The final pass over the tree PrepareOutlineTree answered (taken over; null makes one).
CLayoutMaker *MakeOutline(IOutline &outline, CLayoutInfo *info, CLayoutMaker *prepared);
/// Whether the tree a final pass answered may serve a later run's final pass over the same
/// contours (MakeOutlineAgain): its makers all set again, as they are built and laid out,
/// what this run left in them, and the run laid them out top-down without ratio trials.
bool MayMakeOutlineAgain(const CLayoutMaker *root);
/// The final pass over `kept`, the tree a final pass answered before (MayMakeOutlineAgain)
/// over the same contours, their tree and styles unchanged since, when the first pass of this
/// run was left out: its makers are built and laid out again instead of made anew. A run for
/// which that does not hold (the first pass run, another root, ratio trials, another
/// orientation) destroys it and makes a tree of its own. Answers as MakeOutline.
CLayoutMaker *MakeOutlineAgain(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept);
/// MakeOutlineAgain where only the boxes listed in `changed` may answer their placing
/// otherwise than when the run before laid `kept` out (the others keep their size, extents,
/// border and spacing): each listed as its contours from the root down, a null after each.
/// Only the makers on the way to them are built and laid out again; every other branch with
/// sub-makers takes back the state that run's laying out left it in (moved where its
/// superior now places it). A tree laid out otherwise before, or a listed contour without
/// its maker, lays out every maker as MakeOutlineAgain does.
CLayoutMaker *MakeOutlineAgain(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept,
                               const std::vector<IContour *> *changed,
                               IBeforeConnect *beforeConnect = nullptr);
/// MakeOutlineAgain for a run whose contours may place otherwise than when `kept` was laid
/// out (another styles epoch over the same choices): every maker is laid out, and none keeps
/// its laid-out state for a later run to take back; `beforeConnect` as MakeOutlineAgain's.
CLayoutMaker *MakeOutlineAgainWhole(IOutline &outline, CLayoutInfo *info, CLayoutMaker *kept,
                                    IBeforeConnect *beforeConnect = nullptr);
/// How many final passes took back kept branches (the changed boxes' form), for tests.
long OutlinesLaidOutInPart();
/// How many final passes built and laid out a kept tree in one walk (CLayoutMaker::
/// BuildAndLayOut), for tests.
long OutlinesBuiltAndLaidOutInOneWalk();
/// How many final passes built a kept tree again (MakeOutlineAgain), for tests.
long OutlinesMadeAgain();
/// Finishes and destroys the tree; clears the caller's pointer.
void FreeOutline(CLayoutMaker *&root);
CLayoutMaker *OptimizeOutlineRatio(CLayoutMaker *root, CLayoutContext &context);
/// | width / (height x ratio) - 1 |; a zero height or ratio is infinitely far off.
double RatioDeviation(double width, double height, double ratio);

} // namespace kvx::nsLayout
