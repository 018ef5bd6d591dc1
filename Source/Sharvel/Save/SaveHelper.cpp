#include "Sharvel/Save/SaveHelper.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveError.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration saveHelperTexts(
    kSharvelModuleName,
    {{XSaveHelper::kLostFeaturesText, "Found features that are not compatible with earlier "
                                      "versions of Zentrel files - they will be lost"}});

} // namespace

int CZentrelDocBase::SaveThroughChoice(const wchar_t *path, int type)
{
    XSaveHelper choice(this);
    return XSaveProjectFile(&choice, path, type, true);
}

XSaveHelper::XSaveHelper(CZentrelDocBase *document)
    : m_document(document)
    , m_selection(document ? document->GetCurrentView() : nullptr)
{}

XSaveHelper::XSaveHelper(const XSaveHelper &other)
    : XObj(other)
    , XSaveChoice(other)
    , CAutoObj(other)
    , m_document(other.m_document)
    , m_selection(other.m_selection)
    , m_warn(other.m_warn)
{}

XSaveHelper &XSaveHelper::operator=(const XSaveHelper &other)
{
    m_document = other.m_document;
    m_selection = other.m_selection;
    m_warn = other.m_warn;
    return *this;
}

XSaveHelper::~XSaveHelper() = default;

bool XSaveHelper::solveErrors(XIterator *errors)
{
    if (m_warn) {
        const QString text = sharvelString(kLostFeaturesText);
        zt::platform::prompter().Message(nullptr, text, QCoreApplication::applicationName(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    }
    if (!errors)
        return true;
    CZTView *view = m_document ? m_document->GetCurrentView() : nullptr;
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    bool ok = true;
    errors->Reset();
    XPtr<XObj> object;
    while (ok && errors->Next(object)) {
        auto *error = dynamic_cast<XSaveError *>(object.Get());
        if (!error) {
            ok = false;
            break;
        }
        if (error->GetKind() == kChartSizeError) {
            if (!chart) {
                ok = false;
                break;
            }
            const CDSize size = chart->Geometry().GetSize();
            const std::array<double, 4> values = {chart->Items().GetHeaderHeight(false),
                                                  chart->Items().GetTitleHeight(false), size.cx,
                                                  size.cy};
            ok = error->Solve(0, values);
        } else {
            ok = error->Solve(-1, {});
        }
    }
    return ok;
}

XObj *XSaveHelper::getTopChoice()
{
    if (!m_document)
        return nullptr;
    const ESaveType type = m_document->GetSaveType();
    if (type == stProject)
        return m_document->GetXProject();
    CZTView *view = m_document->GetCurrentView();
    if (!view)
        return nullptr;
    switch (type) {
    case stChart: return view->GetXChart();
    case stSubChart: return view->GetXSubChart();
    case stSelection: return view->GetXSubChart() ? static_cast<XObj *>(&m_selection) : nullptr;
    default: return nullptr;
    }
}

bool XSaveHelper::enumChoices(int level, XPtr<XIterator> *out)
{
    if (!m_document)
        return false;
    if (m_document->GetSaveType() == stProject) {
        auto *project = dynamic_cast<XSaveChoice *>(m_document->GetXProject());
        return project && project->enumChoices(level, out);
    }
    if (out)
        out->Release();
    return true;
}

bool XSaveHelper::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        out->Release();
    return false;
}

bool XSaveHelper::enumFlags(int *out)
{
    if (!m_document)
        return false;
    const int flags = m_document->GetSaveChoiceFlags();
    if (out)
        *out = flags;
    return flags != 0;
}

} // namespace kvx
