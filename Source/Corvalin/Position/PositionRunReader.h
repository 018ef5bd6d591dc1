#pragma once

// CPositionRunReader: what a layout run's first walk reads of every box, in one question a box.
// Asked one by one, the box's flag words and offset, branch layout, spacing and frame are four
// property questions, each finding its kind, making its property, asking the chart whether its
// rules answer, and the shared formats for their members. The reader asks the chart once for the
// walk and each box once for all of them, with the answers its property questions give, to the
// last bit. It answers a group box (whose questions never ask the rules) and a record box of the
// engine's own chart when that chart holds no rules or has them off; any other box is asked its
// properties one by one. A shared format's answer is kept for the walk: the model does not
// change while it reads.

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CPosition;

/// A box's branch layout as its property question answers it.
struct SPositionRunBranch
{
    std::int32_t branchStyle = 0;
    std::int32_t assistantStyle = 0;
    double displacement[2] = {};
};

/// What the first walk reads of a box.
struct SPositionRunStyles
{
    std::int32_t kind = 0;
    std::uint32_t plainFlags = 0; ///< GetFlags(false)
    std::uint32_t condFlags = 0;  ///< GetFlags(true)
    double offset[2] = {};        ///< the position layout's offset, conditional formats applied
    SPositionRunBranch branch;
    /// Top, bottom, horizontal, vertical and (when asked) the group distance, as the spacing
    /// question with conditional formats answers them.
    double spacing[5] = {};
    std::int32_t shape = 0; ///< with the border style and outer figure: the box style's frame
    std::int32_t borderStyle = 0;
    std::uint8_t outerFigure = 0;
    /// Whether the box's shadow question with conditional formats answers no shadow.
    bool noShadow = false;
};

class CPositionRunReader
{
public:
    /// Reads `box` (the group distance asked when `groupDistance`): the answer, held by the
    /// reader until its next read; null, the box left as it was, when the box's questions need
    /// the rules or another chart's answers, or the box is of a kind other than a record box's
    /// or a group's.
    const SPositionRunStyles *Read(CPosition &box, bool groupDistance);
    /// The branch layout of any box, as its property question without rules answers it.
    static void ReadBranch(CPosition &box, SPositionRunBranch &out);
    /// The branch style alone of that answer: what a parent's count reads of each child,
    /// without the child's own look (its displacement).
    static std::int32_t BranchStyleOf(CPosition &box);
    /// The box size of the position layout of `box`, a record box Read answered for, as the
    /// box's measuring asks it in one question (CPositionProps::ReadMeasuring, which the rules
    /// of such a box's chart give nothing): false, nothing written, for a box with a box
    /// layout format of its own or one that may link a sub-chart (its own-sub-chart or
    /// multi-record flag), whose measuring asks more of the position.
    static bool ReadMeasuring(const CPosition &box, double (&least)[2], double &widest);
    /// Whether Read answers `box` (its chart looked at as Read looks at it).
    bool Answers(CPosition &box);
    /// How many boxes Read answered.
    std::uint64_t Answered() const { return m_answered; }

private:
    /// One shared format's answer, kept for the walk.
    struct SFormatAnswer
    {
        const CDataUnknown *format = nullptr;
        bool held = false;
        double values[4] = {};
        std::int32_t ints[3] = {};
    };
    bool lookAtChart(CDataUnknown *chart);
    void spacingOf(CDataUnknown *format, double values[4]);
    void frameOf(CDataUnknown *format, SPositionRunStyles &out);
    bool noShadowOf(CDataUnknown *format);

    CDataUnknown *m_chart = nullptr;
    bool m_looked = false;
    /// Whether the boxes of m_chart are answered here, and whether their questions refresh
    /// the rule cache (a chart without rules) or leave it (the chart's rules off).
    bool m_answers = false;
    bool m_refreshes = false;
    std::uint32_t m_ruleEpoch = 0;
    SFormatAnswer m_spacing;
    SFormatAnswer m_frame;
    SFormatAnswer m_shadow;
    std::uint64_t m_answered = 0;
    /// The last box's answer (every member written by each read that answers).
    SPositionRunStyles m_read;
};

} // namespace kvx
