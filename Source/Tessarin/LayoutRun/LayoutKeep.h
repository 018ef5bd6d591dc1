#pragma once

// CLayoutKeep: what a layout run over the whole chart read of its inputs and what it left of
// the chart, so that a later run of the external scope over the same inputs may keep that
// result instead of running the outline engine and the walks after it again.
//
// The inputs are the model's change serial and the tree's change count (every edit, undo and
// redo of the model moves the serial), the project's document mode, the chart's attributes and
// modes, the page settings the run reads afresh (paper and printer), the texts the title, headers
// and footers measure (their tags may stand for the date, the time or the file), the counts of aux
// lines and line labels, and a stamp of every node's geometry; the result is the chart's size and
// margins. A run whose inputs or result differ in anything runs in full.

#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kvx {

class IElementHost;
class IZTEditView;

class CLayoutKeep
{
public:
    /// What a run reads besides the model's styles (those follow the serial).
    struct SInputs
    {
        std::uint64_t modelSerial = 0;
        std::uint64_t treeChanges = 0;
        /// The project's document mode: styles resolve by it, and it is no change of the model.
        int documentMode = -1;
        CTessarinAttr attributes;
        bool branchMode = false;
        const void *branchRoot = nullptr;
        bool extTextMode = false;
        bool recalcPageFlags = false;
        const IZTEditView *editView = nullptr;
        CPageSettings pageSettings;
        bool uniformSizeRequest = false;
        double uniformSizeAsked[2] = {};
        int auxLines = 0;
        int lineLabels = 0;
        /// The title and the six headers and footers, each as the page and as itself.
        std::array<QString, 14> titleTexts;
        std::uint64_t treeStamp = 0;

        bool operator==(const SInputs &other) const;
    };
    /// The chart's size and margins as the run left them, bit for bit.
    using SResult = std::array<double, 17>;

    /// A stamp of every node's place, extents, box size and connector segment count, in the
    /// order of the child lists.
    static std::uint64_t TreeStamp(IElementHost &chart);

    /// Whether the last kept run read `inputs` and left `result`.
    bool Holds(const SInputs &inputs, const SResult &result) const
    {
        return m_valid && m_result == result && m_inputs == inputs;
    }
    /// The same with the tree's stamp left out of the comparison: the stamp walks every node,
    /// so a run takes it only once everything else holds.
    bool HoldsBesideTheTree(SInputs inputs, const SResult &result) const
    {
        inputs.treeStamp = m_inputs.treeStamp;
        return Holds(inputs, result);
    }
    /// The same with the model's serial left out: for a step the result is shown to follow.
    /// Without `withTreeStamp` the tree's stamp is left out too.
    bool HoldsBesideTheSerial(SInputs inputs, const SResult &result, bool withTreeStamp) const
    {
        inputs.modelSerial = m_inputs.modelSerial;
        if (!withTreeStamp)
            inputs.treeStamp = m_inputs.treeStamp;
        return Holds(inputs, result);
    }
    /// The model moved by a step the kept result follows (values that measure as before): the
    /// result is kept for the model as it is now.
    void FollowSerial(std::uint64_t serial) { m_inputs.modelSerial = serial; }
    /// `inputs` read with the tree's stamp taken at the chart's count of node writes `writes`
    /// (CChartOutline::NodeWrites).
    void Keep(const SInputs &inputs, const SResult &result, std::uint64_t writes);
    void Forget() { m_valid = false; }
    /// The tree's stamp now, without a walk, when the tree last stamped as the kept run left
    /// it at the count of node writes `writes` (every run opened and every node written
    /// outside a run moves the count): nothing wrote a node since. Otherwise the walk's.
    std::uint64_t TreeStampAt(IElementHost &chart, std::uint64_t writes) const;
    /// The tree stamped as the kept run left it at the count `writes`.
    void NoteTreeAsKept(std::uint64_t writes)
    {
        m_treeAsKeptAt = writes;
        m_treeAsKeptKnown = true;
    }
    /// The layout run whose measuring of the boxes the chart's sizes come from (a run of the
    /// external scope measures nothing and leaves it); 0 before any. Forget leaves it.
    std::uint32_t MeasuringRun() const { return m_measuringRun; }
    /// The flags of that run's request the boxes' measuring read (CZTBoxSizing::
    /// MeasuringRequestWord) and the styles epoch its nodes' styles were read for.
    std::uint32_t MeasuringRequest() const { return m_measuringRequest; }
    std::uint32_t MeasuringStylesEpoch() const { return m_measuringStylesEpoch; }
    void NoteMeasuringRun(std::uint32_t run, std::uint32_t request, std::uint32_t stylesEpoch)
    {
        m_measuringRun = run;
        m_measuringRequest = request;
        m_measuringStylesEpoch = stylesEpoch;
        m_measuringInputsKnown = false;
    }
    /// What the measuring run read as it opened, kept whether or not its result is (a run
    /// that stores the root's place keeps none).
    void NoteMeasuringInputs(const SInputs &inputs)
    {
        m_measuringInputs = inputs;
        m_measuringInputsKnown = true;
    }
    /// Whether the measuring run read `inputs`, the model's serial and the tree's stamp aside
    /// (the styles epoch answers for the model, the boxes' traces for their sizes).
    bool MeasuredWith(SInputs inputs) const
    {
        inputs.modelSerial = m_measuringInputs.modelSerial;
        inputs.treeStamp = m_measuringInputs.treeStamp;
        return m_measuringInputsKnown && inputs == m_measuringInputs;
    }

private:
    bool m_valid = false;
    bool m_treeAsKeptKnown = false;
    std::uint64_t m_treeAsKeptAt = 0;
    std::uint32_t m_measuringRun = 0;
    std::uint32_t m_measuringRequest = 0;
    std::uint32_t m_measuringStylesEpoch = 0;
    bool m_measuringInputsKnown = false;
    SInputs m_measuringInputs;
    SInputs m_inputs;
    SResult m_result{};
};

} // namespace kvx
