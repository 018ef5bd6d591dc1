#pragma once

// COwnerChangeBatch: the boxes' part of new field definitions coming to be kept per box,
// gathered while a maker of many fields holds the batch installed in the project's services
// (CProjectServices::ExchangeOwnerChangeBatch) and done when it ends: one walk of each
// sub-chart's positions, every box taking each gathered field in turn, in the order the fields
// changed, while its values are at hand. Only fields the maker admits go by the batch: fields
// it made itself while the batch stood, so that no box and no person holds a value of them
// that the change would carry over. The boxes do what each notice would have had them do, as
// with the owner the field had before.

#include "Smorvale/Model/XPtr.h"

#include <utility>
#include <vector>

namespace kvx {

class CDataUnknown;
class CProjectServices;
class CSubChart;
class XChFieldDef;
class XObj;

/// One kept notice: the field, its new owner and the owner it had.
struct COwnerChangeNotice
{
    XPtr<XObj> fieldDef;
    int newOwner;
    int oldOwner;
};

class COwnerChangeBatch final
{
public:
    /// Installs the batch in `project`'s services.
    explicit COwnerChangeBatch(CProjectServices &project);
    /// Does what was gathered, then puts back the batch installed before.
    ~COwnerChangeBatch();
    COwnerChangeBatch(const COwnerChangeBatch &) = delete;
    COwnerChangeBatch &operator=(const COwnerChangeBatch &) = delete;

    /// The field was made just now: its changes of owner may go by the batch.
    void Admit(XChFieldDef *fieldDef);
    bool Admits(XObj *fieldDef) const;
    /// Keeps the notice that the admitted field's values are about to be kept by `newOwner`,
    /// for the boxes of `subChart`, the field's owner being `oldOwner`.
    void Keep(CSubChart &subChart, XObj *fieldDef, int newOwner, int oldOwner);
    /// Keeps the notice that the persons of `scenario` kept the admitted field's values until
    /// now (`oldOwner`), for the persons to let theirs go.
    void KeepForPersons(CDataUnknown &scenario, XObj *fieldDef, int oldOwner);
    /// Does the kept notices: the persons', scenario by scenario, person by person (each told of
    /// every field in turn), then the boxes', sub-chart by sub-chart.
    void Flush();

private:
    CProjectServices &m_project;
    COwnerChangeBatch *m_before = nullptr;
    std::vector<const XObj *> m_admitted;
    std::vector<std::pair<XPtr<CDataUnknown>, std::vector<COwnerChangeNotice>>> m_kept;
    std::vector<std::pair<XPtr<CDataUnknown>, std::vector<COwnerChangeNotice>>> m_keptForPersons;
};

} // namespace kvx
