#pragma once
// CSaveChoiceImpl: what CreateChartObject asks the chart-file writer to save, alive on the
// stack for one save. The sub-chart; the constants and expression groups whole; the field
// definitions named by the id list (ended by -1); the profiles, reports, directories and
// summaries the publication does not leave out; options 3 (settings cleaned up, formulas
// made plain). Making it sets the project's plain-embedded switch to the wanted value through
// an undoable command; ending it puts the switch back the same way. Reference counting does
// nothing: nothing deletes it.

#include "Smorvale/Model/XSaveChoice.h"

#include <cstdint>

namespace kvx {

class CDataInterfaceHolder;
class XChSubChart;

class CSaveChoiceImpl final : public XSaveChoice
{
public:
    CSaveChoiceImpl(XChSubChart *subChart, const CDataInterfaceHolder &holder, bool plainEmbedded,
                    const std::int32_t *ids, bool computeTopLevel);
    ~CSaveChoiceImpl() override;
    CSaveChoiceImpl(const CSaveChoiceImpl &) = delete;
    CSaveChoiceImpl &operator=(const CSaveChoiceImpl &) = delete;

    unsigned long AddRef() override { return static_cast<unsigned long>(-1); }
    unsigned long Release() override { return static_cast<unsigned long>(-1); }

    bool solveErrors(XIterator *errors) override;
    XObj *getTopChoice() override;
    long getTopLevel() override { return m_topLevel; }
    bool enumChoices(int classId, XPtr<XIterator> *out) override;
    bool enumExtraChoices(XPtr<XIterator> *out) override;
    bool enumFlags(int *out) override;
    bool acceptPrepared(XObj *prepared) override;

    /// The options every chart object is saved with.
    static constexpr int kSaveOptions = 3;

private:
    bool m_previousFlag = false;
    XChSubChart *m_subChart;
    const std::int32_t *m_ids;
    long m_topLevel = 0;
    const CDataInterfaceHolder &m_holder;
    bool m_changedFlag = false;
};

} // namespace kvx
