#pragma once

// CBoxDsnTemplateBuilder: a box-design template (template type 1): the look of one box as one
// box design of an otherwise empty project, with copies of the field definitions the box's
// layout shows. Over an existing project (a design template saved as type 3) it adds that box
// design to it. Properties travel through a CPropCopier whose selector is this builder: the
// builder writes every offered property itself as a property command of the template project
// and refuses it to the copier, and never lets a formula (kinds 27 and 53) through.
//
// Lives on the caller's stack for one build; it is never counted.

#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CBoxDesign;
class CDesignList;
class XChFieldDef;
class XChartApp;
class XChPosition;
class XProject;

class CBoxDsnTemplateBuilder final : public IXFieldAssigner, public IXPropSelector,
                                     public CAutoObj
{
public:
    /// A new empty template project bound to `host`, stamped with template type 1.
    explicit CBoxDsnTemplateBuilder(XChartApp *host);
    /// Adds the box design to `project` (kept unchanged otherwise); a null one fails every
    /// build with -3.
    explicit CBoxDsnTemplateBuilder(XPtr<XProject> project);
    ~CBoxDsnTemplateBuilder() override;
    CBoxDsnTemplateBuilder(const CBoxDsnTemplateBuilder &) = delete;
    CBoxDsnTemplateBuilder &operator=(const CBoxDsnTemplateBuilder &) = delete;

    /// Takes the look of `subject` (a box), or of the top box of its sub-chart; with
    /// `withFieldDefs` the field definitions its layout shows are copied too. 0 with the
    /// project in `out` (the builder lets it go); -3 without `out` or a project; -5 when no
    /// box was found. `out` is null after a failure.
    int Build(XPtr<XProject> *out, XChPosition *subject, bool withFieldDefs);

    // IXFieldAssigner: field ids keep their values between the source and the template.
    long GetAssoc(long id) override { return id; }
    // IXPropSelector
    bool preAnalyze(XProperty *property) override;
    bool hasPropId(EXProperty id) override;

private:
    void takeTopBox(XChPosition *position);
    /// The field definitions the source's first layout shows, each once.
    std::vector<XPtr<XChFieldDef>> shownFields();
    void copyFieldDefs(const std::vector<XPtr<XChFieldDef>> &fields);
    void copyLooks(CBoxDesign &design, const std::vector<XPtr<XChFieldDef>> &fields);

    XPtr<XProject> m_project;
    XPtr<XChPosition> m_source;
    int m_bestLevel = -1;
    XObj *m_fieldTarget = nullptr;
    CDesignList *m_designTarget = nullptr;
};

} // namespace kvx
