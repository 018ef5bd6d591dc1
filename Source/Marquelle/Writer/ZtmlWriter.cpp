#include "Marquelle/Writer/ZtmlWriter.h"

#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/EmptySubChart.h"
#include "Corvalin/ChartDownLevel/RebindDrawing.h"
#include "Corvalin/ChartDownLevel/UnheldText.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataFactory.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/DeepHierarchy.h"
#include "Marquelle/Writer/HierarchyWriter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <climits>
#include <deque>
#include <exception>
#include <memory>

namespace ZT4 {

namespace {

constexpr int writerResultEmpty = 103;
constexpr int writerResultFailed = 153;

} // namespace

CWriter::CWriter(XSaveFilter *sink, const QString &schemaPath)
    : m_sink(sink)
    , m_hasSchema(zt::platform::XmlSchema::isSchemaFile(schemaPath, zt::platform::ztmlNamespace))
{}

CWriter::~CWriter() = default;

QString CWriter::installedSchemaPath()
{
    return ZTML::CReader::installedSchemaPath();
}

bool CWriter::CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors)
{
    if (errors)
        *errors = nullptr;
    m_checked.reset();
    m_checkedProject = nullptr;
    m_checkedState.reset();
    if (!project)
        return false;
    kvx::XPtr<ZTX::CErrorList> list;
    list.Assign(new ZTX::CErrorList);
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(project);
    if (!subChart) {
        kvx::XPtr<ZTX::EEmptySubChart> empty;
        empty.Assign(new ZTX::EEmptySubChart(project));
        list->Add(static_cast<kvx::XSaveError *>(empty.Get()));
    } else {
        // A hierarchy deeper than a document carries would be written unreadable.
        const int depth = CHierarchyWriter::DeepestLevel(*subChart);
        if (depth > CHierarchyWriter::MaxDepth) {
            kvx::XPtr<EDeepHierarchy> deep;
            deep.Assign(new EDeepHierarchy(project, depth));
            list->Add(static_cast<kvx::XSaveError *>(deep.Get()));
        }
        kvx::XPtr<ZTX::ERebindDrawing> rebind;
        for (const kvx::XPtr<kvx::XObj> &drawing : ZTX::DownLevelDrawingsOf(*subChart)) {
            if (!ZTX::ERebindDrawing::IsBound(drawing.Get()))
                continue;
            if (!rebind)
                rebind.Assign(new ZTX::ERebindDrawing(project));
            rebind->AddDrawing(drawing.Get());
        }
        if (rebind)
            list->Add(static_cast<kvx::XSaveError *>(rebind.Get()));
    }
    // What the document would hold as bytes in its code page and could not give back whole
    // (a hierarchy too deep to write has no document to look into).
    const bool tooDeep = subChart && CHierarchyWriter::DeepestLevel(*subChart) > CHierarchyWriter::MaxDepth;
    std::unique_ptr<CBodyWriter> body;
    if (!tooDeep) {
        try {
            body = std::make_unique<CBodyWriter>(project, CBodyWriter::EPeople::streamed);
            if (!body->Run())
                body.reset();
        } catch (const std::exception &) {
            body.reset();
        }
    }
    kvx::XPtr<ZTX::EUnheldText> unheld;
    if (body)
        for (kvx::XObj *object : body->UnheldObjects()) {
            if (!unheld)
                unheld.Assign(new ZTX::EUnheldText(project));
            unheld->AddObject(object);
        }
    if (unheld)
        list->Add(static_cast<kvx::XSaveError *>(unheld.Get()));
    if (list->xiGetSize() == 0) {
        // Nothing to solve before the write: the document made is the one it would make.
        m_checked = std::move(body);
        m_checkedProject = m_checked ? project : nullptr;
        m_checkedState = m_checked ? modelState(project) : std::nullopt;
        return false;
    }
    list->xiRestart();
    if (errors)
        *errors = kvx::XPtr<kvx::XIterator>(list.Get());
    return true;
}

std::optional<std::uint64_t> CWriter::modelState(kvx::XProject *project)
{
    const auto *factory = dynamic_cast<const kvx::CDataFactory *>(project);
    if (!factory)
        return std::nullopt;
    return factory->ChangeSerial() - factory->ReadMadeChanges() - factory->SaveStampChanges();
}

std::unique_ptr<CBodyWriter> CWriter::takeChecked(kvx::XProject *project)
{
    std::unique_ptr<CBodyWriter> checked = std::move(m_checked);
    const bool same = checked && project && project == m_checkedProject && m_checkedState &&
                      modelState(project) == m_checkedState;
    m_checkedProject = nullptr;
    m_checkedState.reset();
    if (!same)
        checked.reset();
    return checked;
}

std::vector<kvx::XPtr<kvx::XObj>> CWriter::UnheldObjects(kvx::XProject *project)
{
    std::vector<kvx::XPtr<kvx::XObj>> objects;
    try {
        CBodyWriter body(project, CBodyWriter::EPeople::streamed);
        if (body.Run())
            for (kvx::XObj *object : body.UnheldObjects())
                objects.emplace_back(object);
    } catch (const std::exception &) {
        objects.clear();
    }
    return objects;
}

bool CWriter::DocumentBytes(kvx::XProject *project, QByteArray &bytes)
{
    bytes.clear();
    try {
        CBodyWriter body(project, CBodyWriter::EPeople::streamed);
        return body.Run() && body.SaveDocument(bytes);
    } catch (const std::exception &) {
        return false;
    }
}

int CWriter::WriteProject(kvx::XDataFactory *source)
{
    m_wroteChecked = false;
    kvx::XProject *project = source ? source->GetProject() : nullptr;
    std::unique_ptr<CBodyWriter> body = takeChecked(project);
    if (!project)
        return writerResultFailed;
    // A document is always made for its schema: without the file there is no save.
    if (!m_hasSchema)
        return writerResultFailed;
    // The document is made whole before the sink is handed any of it, in its parts: the
    // streamed people and hierarchy, most of it, go to the sink as they stand instead of
    // being copied into one array first.
    std::deque<QByteArray> made;
    std::vector<const QByteArray *> parts;
    m_wroteChecked = body != nullptr;
    try {
        if (!body) {
            body = std::make_unique<CBodyWriter>(project, CBodyWriter::EPeople::streamed);
            if (!body->Run())
                return writerResultFailed;
        }
        if (!body->SaveDocument(made, parts))
            return writerResultFailed;
    } catch (const std::exception &) {
        return writerResultFailed;
    }
    qint64 size = 0;
    for (const QByteArray *part : parts)
        size += part->size();
    if (size == 0)
        return writerResultEmpty;
    if (size >= LONG_MAX || !m_sink)
        return writerResultFailed;
    // A sink that does not take the whole document fails the save.
    for (const QByteArray *part : parts)
        if (!part->isEmpty() &&
            m_sink->Write(part->constData(), long(part->size())) != long(part->size()))
            return writerResultFailed;
    return 0;
}

} // namespace ZT4
