#pragma once

// CPositionProps: how a box answers and applies its properties. A property of one kind is
// filled from the box's own fields and the shared formats it refers to and, when asked with
// rules, overlaid with what the chart's rule set gives the box; applying a property writes
// the box's fields through its ExchAttr, so every change is recorded for undo.
//
// The box keeps the rule results it needs often in CPositionRuleCache: the layout and the
// flag bits the rules give, and its box style and box shadow with the rules applied.

#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvx {

class CDataUnknown;
class CPosLayout;
class CPosition;
class XChBoxDesign;
class XChPosition;
class XProperty;

/// The property kinds boxes of a kind carry, in the order they are offered: kinds 1 to 5 (and
/// 10, which stands for any box) carry nine, group boxes four, any other kind none (null).
int XGetPositionPropIds(const int **ids, int kind);

/// What the rules give a box, kept until a field the rules depend on changes.
struct CPositionRuleCache
{
    CPositionRuleCache();
    ~CPositionRuleCache();
    CPositionRuleCache(const CPositionRuleCache &) = delete;
    CPositionRuleCache &operator=(const CPositionRuleCache &) = delete;

    XPtr<kvxl6::ILSBoxLayout> ruleLayout; ///< the layout in effect
    std::uint32_t ruleFlags = 0;          ///< only the bits the rules may change count
    /// The four answers above were computed since the last reset (a cache made for a design
    /// look's stamp alone holds none yet).
    bool filled = false;
    std::array<double, 2> ruleMinSize{};
    double ruleMaxWidth = 0;
    XPtr<XProperty> boxStyle; ///< the box style with the rules applied; null until filled
    XPtr<XProperty> shadow;   ///< the box shadow with the rules applied; null until filled

    /// The stamp the design look of one field was last answered under, with the formats that
    /// look was made of (see CPosition::DesignLookStamp).
    struct DesignLookStamp
    {
        int fieldDefId;
        std::array<const CDataUnknown *, 4> formats;
        std::uint64_t stamp;
    };
    std::vector<DesignLookStamp> designLookStamps; ///< by field, in the order first asked
};

class CPositionProps
{
public:
    /// The flag bits the rules may change.
    static constexpr std::uint32_t ruleFlagMask = 0x3001e00;
    /// A box between the boxes that show records (no rules for it but spacing).
    static constexpr std::uint32_t intermediateFlag = 0x20;
    /// The chart flag that switches the rules off for every box.
    static constexpr std::uint32_t chartRulesOffFlag = 0x2000;
    /// The branch style a box with groups, or a multi-record box, answers: its groups say more.
    static constexpr std::int32_t styleByGroups = 256;

    explicit CPositionProps(CPosition &box);

    bool Get(XProperty *property, bool rules);
    void Set(XProperty *property);

    /// What a box's measuring asks of its properties.
    struct SMeasuringRead
    {
        std::array<double, 2> minSize{};     ///< the position layout's least size
        double maxWidth = 0;                 ///< and greatest width
        XPtr<kvxl6::ILSBoxLayout> boxLayout; ///< the version-6 style's box layout; null for none
    };
    /// The answers of SMeasuringRead in one question, as Get answers a CPosLayout::mBoxSize and
    /// a CL6PosStyle::mBoxLayout question with `rules` (the rule cache filled as they fill it),
    /// without making either property.
    void ReadMeasuring(bool rules, SMeasuringRead &read);

    /// Computes the rule cache from `rules` (null: no rules).
    void RefreshRuleCache(XChClamping *rules);

    /// The chart's rule set; null when the chart has none.
    XPtr<XChClamping> ChartRules() const;
    /// Whether the chart switches rules off.
    bool ChartRulesOff() const;
    /// The chart's box design of `level` (-1 for all levels); null when there is none.
    XPtr<XChBoxDesign> ChartBoxDesign(int level) const;
    /// The design item of `kind` in the default list of `design`; null when there is none.
    /// With `make` the item is made when the list lacks it.
    static XPtr<CDataUnknown> DesignDefaultItem(XChBoxDesign *design, int kind, bool make);
    /// Asks `format` for the members `bits` of `property`; answers the members it filled. The
    /// members the property defined before stay defined.
    static std::int32_t FillFromFormat(CDataUnknown *format, XProperty &property,
                                       std::int32_t bits);
    /// The member `member` of the chart's design of `level` for the box as a whole, in a
    /// property of `kind`; null when the design does not define it.
    XPtr<XProperty> DesignDefault(int level, EXProperty kind, std::int32_t member) const;
    /// The layout a shared layout format stands for; null for none.
    static XPtr<kvxl6::ILSBoxLayout> LayoutOf(CDataUnknown *format);
    /// The option bits of the position layout members `members` that the flag word `flags`
    /// answers (a record box's position layout without rules).
    static std::uint32_t PosLayoutOptions(std::uint32_t flags, std::int32_t members);
    /// What a property question with rules does to the rule cache of a record box whose
    /// chart (the engine's, of rule epoch `ruleEpoch`) holds no rules: the cache emptied when
    /// the chart reset every box's since, and the box's layout state learnt once after each
    /// reset (see learnWithoutRules).
    void RefreshWithoutRules(std::uint32_t ruleEpoch);
    /// Ask for what a run's first walk reads of a box, ahead of the walk, each block once the
    /// one that points to it is at hand: the box's own lines (from its interface's address,
    /// at which the box begins); with them its rare block and its child list; with those its
    /// own look, its rule cache and its children's lines (which its count reads). Without
    /// `styles` (a walk that takes the box's styles as kept and reads its box size alone) the
    /// child list, the rule cache and the children are left.
    static void PrefetchBoxLines(const XChPosition *position);
    static void PrefetchRareBlock(const CPosition &box, bool styles);
    static void PrefetchLookBlocks(const CPosition &box, bool styles);

    /// The box whose branch settings a co-managed box shows: its parent's co-manager box.
    CPosition *BranchTarget() const { return branchTarget(); }
    /// The box whose spacing this box shows.
    CPosition *SpacingTarget() const { return spacingTarget(); }

private:
    /// Fills the members it is given of a look.
    using LookFill = std::function<void(XProperty &look, std::int32_t members)>;

    CPositionRuleCache &cache();
    /// Whether a question of a kind other than spacing asked with `rules` applies them: not
    /// when the chart turned them off, nor for a record box when the chart holds no rules
    /// (whose rule cache then learns so). `ruleSet`: the chart's rules for a record box that
    /// applies them (held in `held` when not the engine's chart's).
    bool openRules(bool rules, XChClamping *&ruleSet, XPtr<XChClamping> &held);
    /// Fills a record box's look: without rules straight from `fill`, with rules from the
    /// cache's member `kept`, which keeps the whole look with the rules applied once it is made.
    void fillRecordLook(XProperty &property, std::int32_t requested, XChClamping *rules,
                        XPtr<XProperty> CPositionRuleCache::*kept, const LookFill &fill);
    bool getBoxStyle(XProperty &property, std::int32_t requested, XChClamping *rules);
    bool getShadow(XProperty &property, std::int32_t requested, XChClamping *rules);
    bool getLine(XProperty &property, std::int32_t requested, bool rules);
    bool getLineShadow(XProperty &property, std::int32_t requested);
    bool getBranchLayout(XProperty &property, std::int32_t requested);
    bool getSpacing(XProperty &property, std::int32_t requested, bool rules);
    bool getPosLayout(XProperty &property, std::int32_t requested, bool rules);
    bool getL6PosStyle(XProperty &property, std::int32_t requested, bool rules);

    void setLine(XProperty &property);
    void setBranchLayout(XProperty &property);
    void setSpacing(XProperty &property);
    void setPosLayout(XProperty &property);
    void setMultiRecord(std::int32_t members, const CPosLayout &style);
    /// A box made multi-record: its records' layout given a sub-box when it has none.
    void giveRecordsPlace();
    void setGroupLayout(XProperty &property);
    void setL6PosStyle(XProperty &property);
    void handToConnectors(XProperty &property);

    /// The box whose branch settings a co-managed box shows: its parent's co-manager box.
    CPosition *branchTarget() const;
    /// The box whose spacing this box shows.
    CPosition *spacingTarget() const;
    /// Whether the box is the top box of the chart's own tree.
    bool isMainRoot() const;
    void ensureRuleCache();
    /// Notes that the chart holds no rules for the box: its layout state is its own (0). A
    /// cache the box has is filled with its own answers; none is made, since without rules
    /// every answer is read from the box itself.
    void learnWithoutRules();

    CPosition &m_box;
};

} // namespace kvx

namespace kvxutils {

/// True when `box` is a box whose layout comes from a rule, or whose rule cache has not been
/// computed since its last reset; false for null and for other objects.
bool IsL6CondForm(kvx::XChPosition *box);

} // namespace kvxutils
