#pragma once

// The application's services a project is made with, as doubles that record what the project
// asks of them, and the scenarios, writer and template builder the holder tests share.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "TestModel.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvx::test::ProjectHolderFixture {

// A holder with every service but the application object.
struct Services
{
    Services()
    {
        holder.locale = &locale;
        holder.richText = &richText;
        holder.backing = &backing;
        holder.notify = &notify;
    }

    LocaleDouble locale;
    RichTextDouble richText;
    BackingDouble backing;
    NotifyDouble notify;
    HolderDouble holder;
};

// Scenarios whose chain is made of HolderChartNode while it lives.
struct HolderScenarios
{
    HolderScenarios()
        : creator(ciScenario, [](CDataUnknown *holder, int id) -> CDataUnknown * {
            return HolderChartNode::New(holder, id, ciScenario);
        })
    {}
    ~HolderScenarios()
    {
        HolderChartNode::prepareSubChart = nullptr;
        HolderChartNode::realSubCharts = false;
    }

    StandInCreator creator;
};

inline HolderChartNode *SubChartOf(XChScenario *scenario)
{
    auto *node = dynamic_cast<HolderChartNode *>(scenario);
    if (!node || node->children.empty())
        return nullptr;
    auto *hierarchy = static_cast<HolderChartNode *>(node->children[0].Get());
    if (hierarchy->children.empty())
        return nullptr;
    auto *chart = static_cast<HolderChartNode *>(hierarchy->children[0].Get());
    return chart->children.empty() ? nullptr
                                   : static_cast<HolderChartNode *>(chart->children[0].Get());
}

class SaveWriter final : public CObj, public XDataWriter
{
public:
    SaveWriter(NotifyDouble &notify, bool throws)
        : m_notify(notify)
        , m_throws(throws)
    {}
    bool CheckBeforeSave(XProject *, XPtr<XIterator> *) override { return false; }
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(XDataFactory *) override
    {
        notifiesWhileWriting = m_notify.calls;
        if (m_throws)
            throw std::runtime_error("disk full");
        return 0;
    }
    std::vector<bool> notifiesWhileWriting;

private:
    NotifyDouble &m_notify;
    bool m_throws;
};

// Stands in for the drawing of design templates: records its calls, draws "template".
struct TemplateBuilder
{
    static int Build(XProject *project, void *buffer, long &length, int &width, int &height, bool)
    {
        calls.push_back(project);
        lengths.push_back(length);
        sizes.push_back(width * 1000 + height);
        static const char drawn[] = "template";
        std::memcpy(buffer, drawn, sizeof drawn);
        length = sizeof drawn;
        return 7;
    }
    static inline std::vector<XProject *> calls;
    static inline std::vector<long> lengths;
    static inline std::vector<int> sizes;
};

} // namespace kvx::test::ProjectHolderFixture
