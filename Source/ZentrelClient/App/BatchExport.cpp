#include "ZentrelClient/App/BatchExport.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/CommandLinePrint.h"
#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Texts/BatchExportTexts.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cstdio>
#include <list>

namespace kvx {
namespace {

namespace et = nmBatchExportText;

/// The chart view of the document's first frame that has one; null for none.
CZTExtView *batchExportView(CZentrelDoc &document)
{
    for (CChildFrame *frame : document.CollectChildFrames()) {
        if (auto *view = frame ? dynamic_cast<CZTExtView *>(frame->GetActiveView()) : nullptr)
            return view;
    }
    return nullptr;
}

} // namespace

CBatchExport::CBatchExport(CZentrelApp &app, const CTaskDatabase &database)
    : m_app(app)
    , m_database(database)
{}

CBatchExport::EFormat CBatchExport::FormatOf(const QString &adapter, const QString &target)
{
    if (adapter == QLatin1String(kChartFileAdapter))
        return EFormat::ChartFile;
    static constexpr struct
    {
        const char *extension;
        EFormat format;
    } formats[] = {
        {"ztx", EFormat::ChartFile},        {"ztml", EFormat::ChartXml},
        {"csv", EFormat::SeparatedValues},  {"txt", EFormat::TabText},
        {"pdf", EFormat::Pdf},              {"png", EFormat::Picture},
        {"jpg", EFormat::Picture},          {"jpeg", EFormat::Picture},
        {"bmp", EFormat::Picture},          {"html", EFormat::Page},
        {"htm", EFormat::Page},
    };
    const QString suffix = QFileInfo(target).suffix();
    for (const auto &entry : formats) {
        if (suffix.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.format;
    }
    return EFormat::NotBuilt;
}

int CBatchExport::WriteModeOf(std::int32_t options)
{
    return options == 5 ? 2 : options == 4 ? 1 : 0;
}

CBatchExport::EExported CBatchExport::Export(const STask &task)
{
    if (task.target.isEmpty()) {
        Say(et::kNoTarget, et::batchExportString(et::kNoTarget).arg(task.id));
        return EExported::Failed;
    }
    const QString target = QFileInfo(task.target).absoluteFilePath();
    const EFormat format = FormatOf(task.adapter, target);
    if (format == EFormat::NotBuilt) {
        Say(et::kFormatNotBuilt, et::batchExportString(et::kFormatNotBuilt).arg(target, task.chart));
        return EExported::NotBuilt;
    }
    if (format == EFormat::ChartFile || format == EFormat::SeparatedValues ||
        format == EFormat::TabText) {
        const int mode = WriteModeOf(m_database.ReadNumber(task.id, kWriteOptions).value_or(0));
        if (mode != 0) {
            Say(et::kWriteModeNotBuilt,
                et::batchExportString(et::kWriteModeNotBuilt).arg(mode).arg(target));
            return EExported::NotBuilt;
        }
    }
    if (format == EFormat::Pdf) {
        STask pdf = task;
        pdf.target = target;
        return ExportPdf(pdf);
    }
    if (QFileInfo::exists(target) && !task.replace) {
        Say(et::kTargetKept, et::batchExportString(et::kTargetKept).arg(target));
        return EExported::FileKept;
    }
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        Say(et::kTargetNotWritable,
            et::batchExportString(et::kTargetNotWritable).arg(target, task.chart));
        return EExported::NotWritable;
    }
    CZTDocTemplate *documents = m_app.GetDocTemplate();
    if (!documents)
        return EExported::Failed;
    const bool wasOpen = documents->FindDocument(task.chart) != nullptr;
    auto *document = dynamic_cast<CZentrelDoc *>(m_app.OpenDocumentFile(task.chart));
    if (!document)
        return EExported::Failed; // the document said why
    STask opened = task;
    opened.target = target;
    const EExported exported = ExportOpened(*document, format, opened);
    if (!wasOpen)
        documents->CloseDocument(document);
    return exported;
}

CBatchExport::EExported CBatchExport::ExportOpened(CZentrelDoc &document, EFormat format,
                                                   const STask &task)
{
    switch (format) {
    case EFormat::ChartFile:
    case EFormat::ChartXml: {
        auto *project = dynamic_cast<XChProject *>(document.GetProject());
        const int type = format == EFormat::ChartFile ? ftCurrentChart : 4;
        // The engine's save puts the file in place only once it is whole.
        if (project && XSaveProjectFile(static_cast<XSaveChoice *>(project),
                                        task.target.toStdWString().c_str(), type, false) == 0)
            return EExported::Exported;
        Say(et::kExportFailed, et::batchExportString(et::kExportFailed).arg(task.target, task.chart));
        return EExported::NotWritable;
    }
    case EFormat::SeparatedValues:
    case EFormat::TabText:
        return ExportTable(document, format, task);
    case EFormat::Picture:
    case EFormat::Page: {
        CZTExtView *view = batchExportView(document);
        if (!view) {
            Say(et::kExportFailed,
                et::batchExportString(et::kExportFailed).arg(task.target, task.chart));
            return EExported::Failed;
        }
        document.SetCurrentView(view);
        const auto save = [&document](const QString &path) {
            return document.OnSaveDocument(path.toStdWString().c_str());
        };
        // The page is written whole by its save, beside a picture of a name of its own.
        if (format == EFormat::Page) {
            if (save(task.target))
                return EExported::Exported;
            Say(et::kExportFailed,
                et::batchExportString(et::kExportFailed).arg(task.target, task.chart));
            return EExported::NotWritable;
        }
        return WriteBeside(task.target, task.chart, save);
    }
    case EFormat::Pdf:
    case EFormat::NotBuilt:
        break;
    }
    return EExported::Failed;
}

CBatchExport::EExported CBatchExport::ExportTable(CZentrelDoc &document, EFormat format,
                                                  const STask &task)
{
    XProject *project = document.GetProject();
    const QByteArray definition =
        m_database.ReadBytes(task.id, kTableDefinition).value_or(QByteArray());
    if (!project || definition.isEmpty()) {
        Say(et::kNoTableDefinition,
            et::batchExportString(et::kNoTableDefinition).arg(task.id).arg(task.target));
        return EExported::Failed;
    }
    CCopyTableInfo table(project);
    table.SetBinaryData(definition.constData(), long(definition.size()));
    if (table.m_fields.isEmpty()) {
        Say(et::kNoTableDefinition,
            et::batchExportString(et::kNoTableDefinition).arg(task.id).arg(task.target));
        return EExported::Failed;
    }
    // Only the first chart of the first scenario is exported, with its sub-charts.
    CXPositionList positions;
    const XPtr<XChart> chart = FirstChartOf(project);
    XPtr<XChSubChart> main;
    CSubChart *root = chart && chart->GetChartSubChart(&main)
                          ? dynamic_cast<CSubChart *>(main.Get())
                          : nullptr;
    if (root)
        CZTExtView::GetPositionTree(root->GetLayoutRoot(), positions, true);
    QString text;
    std::list<CAdvExportExcelInfo> records;
    if (!positions.IsEmpty()) {
        table.SortPositions(&positions);
        table.CopyTable(text, &positions, &records);
    }
    if (text.isEmpty()) {
        Say(et::kNothingToExport, et::batchExportString(et::kNothingToExport).arg(task.chart));
        return EExported::Failed;
    }
    const int target = format == EFormat::SeparatedValues ? CCopyTableInfo::TARGET_CSV
                                                          : CCopyTableInfo::TARGET_TXT;
    // The table's file is written whole or not at all; a failed write is said there.
    if (!CZTExtView::ExportTableByTarget(target, task.target, records, text,
                                         table.m_unicodeFile != 0, false))
        return EExported::NotWritable;
    return EExported::Exported;
}

CBatchExport::EExported CBatchExport::WriteBeside(const QString &target, const QString &chart,
                                                  const std::function<bool(const QString &)> &write)
{
    const QFileInfo place(target);
    const QString beside = place.absoluteDir().filePath(
        QStringLiteral(".%1-%2.%3")
            .arg(place.completeBaseName(),
                 QUuid::createUuid().toString(QUuid::WithoutBraces).left(8), place.suffix()));
    bool written = write(beside) && QFileInfo(beside).size() > 0;
    // A rename within the folder replaces the target in one step.
    written = written && std::rename(QFile::encodeName(beside).constData(),
                                     QFile::encodeName(target).constData()) == 0;
    if (written)
        return EExported::Exported;
    QFile::remove(beside);
    Say(et::kExportFailed, et::batchExportString(et::kExportFailed).arg(target, chart));
    return EExported::NotWritable;
}

CBatchExport::EExported CBatchExport::ExportPdf(const STask &task)
{
    switch (CCommandLinePrint(m_app).Print(task.chart, QString::fromLatin1(CCommandLinePrint::kPdfPrinter),
                                           task.target, task.replace)) {
    case CCommandLinePrint::EPrinted::Printed:
        return EExported::Exported;
    case CCommandLinePrint::EPrinted::FileKept:
        return EExported::FileKept;
    case CCommandLinePrint::EPrinted::NotWritable:
        return EExported::NotWritable;
    case CCommandLinePrint::EPrinted::Failed:
        break;
    }
    return EExported::Failed;
}

void CBatchExport::Say(std::uint32_t number, const QString &text) const
{
    zt::platform::numberedMessage(number, m_app.GetMainWnd(), text,
                                  clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                                  zt::platform::MB_ICONERROR);
}

} // namespace kvx
