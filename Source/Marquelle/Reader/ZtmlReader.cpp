#include "Marquelle/Reader/ZtmlReader.h"

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Designs/SetDesignSelector.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Reader/AuxLineReader.h"
#include "Marquelle/Reader/FreeObjectReader.h"
#include "Marquelle/Reader/HierarchyReader.h"
#include "Marquelle/Reader/ParametersReader.h"
#include "Marquelle/Reader/PeopleChecker.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/TitlesReader.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Xml/XmlCompactCapture.h"
#include "Platform/Xml/XmlCompactSection.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"

#include <chrono>
#include <exception>

namespace ZTML {

namespace {

constexpr long readerBlockSize = 65536;
constexpr int resultStopped = 11;
constexpr int resultUnreadable = 106;
constexpr int resultNotChart = 154;
/// The section of the document read from its bytes element by element, and its type.
constexpr const char *peopleSection = "people";
constexpr const char *peopleSectionType = "peopleSection";

/// The caption of the notices.
const QString &readerCaption()
{
    static const QString caption = QStringLiteral("Zentrel");
    return caption;
}

} // namespace

const char16_t *CReader::productName()
{
    return u"Zentrel 4SE(or previous)";
}

const QString &CReader::PastBoundsText()
{
    static const QString text = QStringLiteral("The document cannot be opened: %1.");
    return text;
}

QString CReader::installedSchemaPath()
{
    return zt::platform::dataFolder() + QStringLiteral("ztml.xsd");
}

CReader::CReader(XReadFilter *source, const QString &schemaPath)
    : m_schemaPath(schemaPath)
{
    bool buffered = source != nullptr;
    try {
        QByteArray block(readerBlockSize, Qt::Uninitialized);
        while (source) {
            const long got = source->Read(block.data(), readerBlockSize);
            if (got <= 0)
                break;
            m_input.append(block.constData(), got);
        }
    } catch (const std::exception &) {
        buffered = false;
    }
    if (!buffered) {
        m_result = resultUnreadable;
        m_done = true;
        return;
    }
    try {
        m_worker = std::thread(&CReader::workerRun, this);
    } catch (const std::exception &) {
        m_result = resultUnreadable;
        m_done = true;
    }
}

CReader::~CReader()
{
    if (m_worker.joinable()) {
        post(ECommand::end);
        m_worker.join();
    }
}

void CReader::post(ECommand command)
{
    std::lock_guard lock(m_mutex);
    m_commands.push_back(command);
    m_changed.notify_all();
}

void CReader::AddMessage(int code, const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_messages.emplace(code, text);
}

bool CReader::IsStopRequested() const
{
    // Asked for every person and value: no lock (the flag is set under it, for the worker's
    // wait).
    return m_stop.load(std::memory_order_relaxed);
}

void CReader::workerRun()
{
    for (;;) {
        ECommand command = ECommand::none;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_commands.empty() || m_stop; });
            if (m_stop)
                command = ECommand::end;
            else {
                command = m_commands.front();
                m_commands.pop_front();
            }
            if (m_stop && m_result == 0)
                m_result = resultStopped;
        }
        bool end = command == ECommand::end;
        try {
            if (command == ECommand::load)
                end = !loadDocument() || m_infoOnly;
            else if (command == ECommand::read) {
                readDocument();
                end = true;
            }
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (m_result == 0)
                m_result = resultUnreadable;
            end = true;
        }
        if (end)
            break;
    }
    m_document.reset();
    m_people.reset();
    std::lock_guard lock(m_mutex);
    m_done = true;
    m_changed.notify_all();
}

bool CReader::loadDocument()
{
    // A chart document has no document type declaration, and a picture it holds is one CDATA
    // section that may pass the parser's 10 MB text limit. The people, the bulk of a large
    // document, never become a tree: the tree is built without them while the schema checks
    // the whole document as it streams, and the same parse keeps the people in a compact form
    // (their texts mostly spans into the bytes), read once the lists they refer to are read.
    // The people are checked by a checker of their own, the rest by the schema with the people
    // left to it.
    const std::unique_ptr<zt::platform::XmlSchema> schema =
        zt::platform::XmlSchema::load(m_schemaPath);
    const std::unique_ptr<zt::platform::XmlSchema> withoutPeople =
        zt::platform::XmlSchema::loadWithTypeUnchecked(m_schemaPath, peopleSectionType);
    ZT4::CPeopleChecker people;
    const zt::platform::XmlSectionCheck check{withoutPeople.get(), &people};
    zt::platform::XmlSectionReader::Outcome outcome =
        zt::platform::XmlSectionReader::Outcome::NotWellFormed;
    std::unique_ptr<zt::platform::XmlCompactCapture> capture;
    if (!m_infoOnly)
        capture = std::make_unique<zt::platform::XmlCompactCapture>(m_input);
    // The parse holds to the bounds of the section reader and ends at a stop the host asks for.
    zt::platform::XmlSectionBounds bounds;
    bounds.stopAsked = [this] { return IsStopRequested(); };
    QString error;
    m_document = zt::platform::XmlSectionReader::parseWithoutSection(
        m_input, schema.get(), peopleSection, outcome, &error, nullptr, &check, capture.get(),
        bounds);
    m_input = QByteArray();
    int result = 0;
    if (outcome == zt::platform::XmlSectionReader::Outcome::Stopped) {
        result = resultStopped;
    } else if (outcome == zt::platform::XmlSectionReader::Outcome::PastBounds) {
        result = resultUnreadable;
        AddMessage(pastBoundsCode, PastBoundsText().arg(error));
    } else if (!m_document || outcome == zt::platform::XmlSectionReader::Outcome::NotWellFormed)
        result = resultUnreadable;
    else if (outcome != zt::platform::XmlSectionReader::Outcome::Valid)
        result = resultNotChart;
    else if (capture && capture->overflowed())
        result = resultUnreadable; // people past what the compact form holds
    if (result == 0 && capture)
        m_people = std::make_unique<zt::platform::XmlCompactSection>(capture->take());
    capture.reset();
    std::lock_guard lock(m_mutex);
    m_valid = result == 0;
    m_result = result;
    return m_valid;
}

void CReader::readDocument()
{
    if (!m_valid) {
        std::lock_guard lock(m_mutex);
        m_result = resultNotChart;
        return;
    }
    // The sections of the document are read here, each asking IsStopRequested as it goes
    // (a stop raises from the reading context's queries): first the style lists, into the
    // context's tables, which the sections that follow them resolve their references through.
    // The host's rich-text builder keeps state for this thread: it goes when the read ends.
    struct ReleaseRichText
    {
        kvx::XProject *project;
        ~ReleaseRichText()
        {
            kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
            if (kvx::XRichText *builder = holder ? holder->getRichText() : nullptr)
                builder->ReleaseThread();
        }
    } releaseRichText{m_project};
    ZT4::CReadContext context(*m_document, [this] { return IsStopRequested(); });
    context.SetProject(m_project ? kvx::ProjectObject(m_project) : nullptr);
    context.SetMessageSink([this](int code, const QString &text) { AddMessage(code, text); });
    context.ReadTextLooks();
    context.ReadLinesAndBoxes();
    context.ReadBranchesAndCharts();
    context.ReadFieldDefs();
    context.ReadLayouts();
    // Read, the layouts (an element a box in most documents) need their elements no more:
    // they go before the people are read and the boxes built.
    for (_xmlNode *layouts : m_document->select("/ztml:chart/ztml:layouts"))
        m_document->freeContentOf(layouts);
    // The people, then the boxes that name them, built in a chart of their own.
    ZT4::CHierarchyReader hierarchy(context);
    // The people as the parse kept them; the form and the input's bytes go once they are read.
    if (m_people) {
        hierarchy.ReadPeople(*m_people);
        m_people.reset();
    }
    hierarchy.ReadHierarchy();
    kvx::XPtr<kvx::XObj> built;
    if (context.Project() && hierarchy.Root() && !hierarchy.Root()->m_children.empty())
        hierarchy.BuildHierarchy(&built);
    // The boxes built take the designs of their chart's levels, which are made from the looks
    // of a few of its boxes: those take their values' looks first. Every other box's values
    // then take a look of their own only where it differs from the one its design gives.
    if (auto *subChart = dynamic_cast<kvx::XChSubChart *>(built.Get())) {
        const std::vector<kvx::CPosition *> designed = kvx::CSetDesignSelector::LookBoxes(subChart);
        hierarchy.ApplyValueLooks(designed, true);
        kvxutils::SetBoxDesigns(subChart, nullptr, nullptr, false);
        hierarchy.ApplyValueLooks(designed, false);
    }
    // The drawings on the chart, then the lines drawn between the boxes just built.
    if (auto *subChart = dynamic_cast<kvx::CSubChart *>(built.Get())) {
        ZT4::CAuxLineReader lines(context, hierarchy.Root(), *subChart);
        ZT4::CFreeObjectReader(context, lines, *subChart).ReadFreeObjects();
        lines.ReadAuxLines();
    }
    // The headers and footers of the chart built, then the project's parameters.
    if (auto *subChart = dynamic_cast<kvx::XChSubChart *>(built.Get()))
        ZT4::CTitlesReader(context, *subChart).ReadTitles();
    ZT4::CParametersReader parameters(context);
    parameters.ReadIndexParameters();
    parameters.ReadProfileParameters();
    parameters.ReadParameters();
    if (IsStopRequested()) {
        std::lock_guard lock(m_mutex);
        if (m_result == 0)
            m_result = resultUnreadable;
    }
}

bool CReader::waitDone(bool poll)
{
    using namespace std::chrono_literals;
    kvx::XBacking *backing = nullptr;
    if (poll && m_project)
        if (kvx::XIFHolder *holder = m_project->GetHolder())
            backing = holder->getBacking();
    bool stopped = false;
    for (;;) {
        if (backing && !stopped && backing->IsReaderAborted()) {
            stopped = true;
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_changed.notify_all();
        }
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_for(lock, 500ms, [this] { return m_done; }))
            break;
    }
    if (m_worker.joinable())
        m_worker.join();
    return stopped;
}

void CReader::showNotices()
{
    std::map<int, QString> messages;
    {
        std::lock_guard lock(m_mutex);
        messages.swap(m_messages);
    }
    for (const auto &[code, text] : messages)
        if ((code & 0xFF0) == 0x10)
            zt::platform::prompter().Message(nullptr, text, readerCaption(), zt::platform::MB_OK,
                                             zt::platform::MB_ICONINFORMATION);
}

int CReader::Read(kvx::XDataFactory *target)
{
    if (std::exchange(m_used, true)) {
        std::lock_guard lock(m_mutex);
        return m_result;
    }
    post(ECommand::load);
    m_project = target ? target->GetProject() : nullptr;
    post(ECommand::read);
    const bool stopped = waitDone(true);
    m_project = nullptr;
    showNotices();
    std::lock_guard lock(m_mutex);
    if (stopped)
        m_result = resultStopped;
    return m_result;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    if (std::exchange(m_used, true)) {
        std::lock_guard lock(m_mutex);
        return m_result;
    }
    {
        std::lock_guard lock(m_mutex);
        m_infoOnly = true;
    }
    post(ECommand::load);
    waitDone(false);
    showNotices();
    std::lock_guard lock(m_mutex);
    if (m_result != 0 || !m_valid || !info)
        return m_result;
    info->version = formatCode;
    info->programVersion = versionNumber;
    info->savedValue = -1;
    info->count = -1;
    info->preview.Clear();
    info->productName = QString::fromUtf16(productName());
    return 0;
}

} // namespace ZTML
