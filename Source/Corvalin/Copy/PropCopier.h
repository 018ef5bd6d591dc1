#pragma once

// CPropCopier: copies the look of one model object onto another, within a project or into
// another project. Every property the source carries is filled, checked and applied to the
// destination as one property command of the destination's project, so each copy is undoable
// there. References a property holds (field definitions, formulas, box layouts, linked
// objects, rule items) never point back into the source project: without a field assigner
// the part of the property that holds them is dropped; with one, formulas and layouts are
// copied into the destination and field definitions are mapped to the destination's.
//
// A caller makes one copier (usually on its stack) with an optional selector, which limits
// and pre-checks the properties, and an optional field assigner, and calls its copies any
// number of times. The project of the first source stays the copier's source project.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XObj.h"

#include <vector>

class IXFieldAssigner;

namespace kvx {

class CDrawing;
class XProject;

class CPropCopier : public IXPropSelector, public CObj
{
public:
    /// Neither `selector` nor `assigner` is counted or owned; both may be null.
    explicit CPropCopier(IXPropSelector *selector = nullptr, IXFieldAssigner *assigner = nullptr);
    /// Shares the four pointers; the new copier starts unowned.
    CPropCopier(const CPropCopier &other);
    /// Takes the four pointers; the reference count stays as it is.
    CPropCopier &operator=(const CPropCopier &other);
    ~CPropCopier() override;

    /// Copies the properties of `src` onto `dest`; `filter` (may be null) skips kinds and
    /// narrows what a property defines.
    void propcpy(XObj *dest, XObj *src, IXPropFilter *filter);
    /// The properties, then the value of `src` (when it has one) as a value command of the
    /// destination's project; nothing more when `dest` belongs to no project.
    void fullcpy(XObj *dest, XObj *src);
    /// A drawing with its own properties and value and with its legend, table or text.
    /// Legend items are bound to the destination chart's rule items: by id when `sameRules`
    /// (always when both drawings lie on one chart), else by equal rule value.
    void drawingcpy(CDrawing *dest, CDrawing *src, bool sameRules);

    // IXPropSelector
    /// The selector's kinds; without a selector the kinds the destination carries (none and
    /// null before the first copy).
    int getPropIds(const EXProperty *&ids) override;
    /// Checks one filled property against the destination project and applies what is left
    /// of it; false when the property was refused.
    bool preAnalyze(XProperty *property) override;
    /// The selector's answer; every kind without a selector.
    bool hasPropId(EXProperty id) override;

    XObj *Destination() const { return m_destination; }
    XProject *SourceProject() const { return m_sourceProject; }
    IXFieldAssigner *Assigner() const { return m_assigner; }

private:
    IXFieldAssigner *m_assigner;
    IXPropSelector *m_selector;
    XObj *m_destination = nullptr;
    XProject *m_sourceProject = nullptr;
    /// The destination's kinds as getPropIds last answered them.
    std::vector<EXProperty> m_destinationKinds;
};

} // namespace kvx
