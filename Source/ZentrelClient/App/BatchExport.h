#pragma once
// CBatchExport: the export of a chart that a stored task of the command line runs (its kind
// 11), into the task's second file, through the exporters this system has. The exporter is
// chosen by the task's adapter ("FakeZTXAdapter": a chart file) or else by the target's
// extension (the data-source adapters that would name it are not part of this system):
// - ".ztx" a chart file and ".ztml" the chart's XML, written by the engine;
// - ".csv" values separated by the list separator and ".txt" by tabs: a table of the first
//   chart's boxes by the table of fields the task keeps (its parameter 1234), sorted by its
//   keys;
// - ".pdf" the chart printed into that file through the print road;
// - ".png", ".jpg", ".jpeg", ".bmp" a picture and ".html", ".htm" a page showing one, drawn
//   from the chart's view as the document's Save As draws them.
// Any other format, and writing into an existing file (the task's write modes 1 and 2), are
// not built: said, and nothing is written. A target that exists is replaced only when asked
// ("-y"), and every target is written whole or not at all. Every failure is said (on stderr
// in a run without a window).

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace kvx {

class CTaskDatabase;
class CZentrelApp;
class CZentrelDoc;

class CBatchExport
{
public:
    /// The exporters, by what they write.
    enum class EFormat { ChartFile, ChartXml, SeparatedValues, TabText, Pdf, Picture, Page,
                         NotBuilt };
    /// How an export ended.
    enum class EExported {
        Exported,
        Failed,      ///< the chart could not be opened, or the task misses what it needs
        FileKept,    ///< the target exists and was kept (no "-y")
        NotWritable, ///< the target's folder is missing or read-only, or the write failed
        NotBuilt,    ///< the format or the write mode has no exporter here
    };
    /// The task parameters read here: the table of fields, the write options.
    static constexpr int kTableDefinition = 1234;
    static constexpr int kWriteOptions = 1099;
    /// The adapter whose exports are chart files.
    static constexpr const char *kChartFileAdapter = "FakeZTXAdapter";

    /// What a stored task asks for.
    struct STask
    {
        std::int32_t id = -1;
        QString chart;
        QString target;
        QString adapter;
        bool replace = false;
    };

    CBatchExport(CZentrelApp &app, const CTaskDatabase &database);

    /// The exporter of `target` for `adapter`.
    static EFormat FormatOf(const QString &adapter, const QString &target);
    /// The write mode of the task's write options: 2 for 5, 1 for 4, else 0 (a new file).
    static int WriteModeOf(std::int32_t options);

    EExported Export(const STask &task);

private:
    /// The format's export of the opened document.
    EExported ExportOpened(CZentrelDoc &document, EFormat format, const STask &task);
    EExported ExportTable(CZentrelDoc &document, EFormat format, const STask &task);
    /// Writes through a file beside the target with its extension, put in place when whole.
    EExported WriteBeside(const QString &target, const QString &chart,
                          const std::function<bool(const QString &)> &write);
    EExported ExportPdf(const STask &task);
    /// Says the message `number` with `text`.
    void Say(std::uint32_t number, const QString &text) const;

    CZentrelApp &m_app;
    const CTaskDatabase &m_database;
};

} // namespace kvx
