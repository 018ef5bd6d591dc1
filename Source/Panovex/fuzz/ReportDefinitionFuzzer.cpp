// Feeds arbitrary bytes as a report definition file: to the predefined-report cache's reader
// (bytes as a file holds them, the encoding from their mark or declaration) and to the reader
// that turns a definition's text into a predefined report over a fixed chart (the bytes as
// UTF-8 text, and the text the cache kept). Checks what the report model relies on: a kept
// text reads again as itself with the same name, and a name is kept only with a text; a
// definition reads the same every time; every column, group and sort key stands on a field of
// an accepted kind, every group holds four summaries over chart or absent fields only, and
// placeholders are numbered from -4 on, one per listed field at most; a plain ASCII file
// reads the same from its bytes and from the cache's text.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/fuzz/FuzzProject.h"
#include "Panovex/Reports/PreReport.h"
#include "Panovex/Reports/PredefinedReportCache.h"
#include "Panovex/Reports/XMLReportCreator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

/// What one read gave: its answer and the field ids of its items.
struct SReportFuzzRead
{
    bool read = false;
    std::vector<long> columns, groups, sorts, summed;
    bool operator==(const SReportFuzzRead &) const = default;
};

bool reportFuzzItemKind(long id)
{
    return id >= 0 || id <= -4 || id == -1 || id == -2;
}

SReportFuzzRead reportFuzzRead(kvx::XChReport *host, kvx::XProject *project, const QString &text)
{
    auto report = std::make_unique<Report::CPreReport>(host, QString());
    Report::CXMLReportCreator creator(project, report.get());
    SReportFuzzRead out;
    out.read = creator.Create(text);
    std::vector<Report::SelectedItemPtr> columns;
    report->GetSelectedItems(columns);
    for (const Report::SelectedItemPtr &column : columns)
        out.columns.push_back(column->GetFieldDef(nullptr));
    std::vector<Report::GroupPtr> groups;
    report->GetGroups(groups);
    for (const Report::GroupPtr &group : groups) {
        out.groups.push_back(group->GetFieldDef(nullptr));
        std::vector<Report::SummaryPtr> summaries;
        ZT_FUZZ_REQUIRE(group->GetSummaries(summaries) == 4);
        for (const Report::SummaryPtr &summary : summaries) {
            std::vector<Report::FieldDefPtr> fields;
            summary->GetFieldDefs(fields);
            for (const Report::FieldDefPtr &field : fields) {
                ZT_FUZZ_REQUIRE(field != nullptr);
                out.summed.push_back(field->GetFieldDefId());
            }
        }
    }
    std::vector<Report::SortItemPtr> sorts;
    report->GetSortItems(sorts);
    for (const Report::SortItemPtr &sort : sorts)
        out.sorts.push_back(sort->GetFieldDef(nullptr));
    const long lowest = -3 - static_cast<long>(text.count(QStringLiteral("fielddef")));
    for (const std::vector<long> *list : {&out.columns, &out.groups, &out.sorts, &out.summed})
        for (long id : *list) {
            ZT_FUZZ_REQUIRE(reportFuzzItemKind(id));
            ZT_FUZZ_REQUIRE(id >= lowest);
        }
    for (long id : out.summed)
        ZT_FUZZ_REQUIRE(id >= 0 || id <= -4);
    return out;
}

kvx::XPtr<kvx::CProject> reportFuzzProject(kvx::XPtr<kvx::XChReport> &host)
{
    kvx::XPtr<kvx::CProject> made = kvx::fuzz_support::NewAttachedProject();
    kvx::CDoingScope step(made.Get());
    struct SField
    {
        const char *name;
        std::int32_t schema;
    };
    for (const SField &field : {SField{"Name", 0x102}, SField{"Job Title", 0x101},
                                SField{"Salary", 2308}}) {
        kvx::XPtr<kvx::XChFieldDef> fieldDef;
        made->NewFieldDef(&fieldDef, -1);
        if (auto *own = dynamic_cast<kvx::CFieldDef *>(fieldDef.Get())) {
            own->SetFieldValue(kvx::CFieldDef::tagSchema, &field.schema, 0);
            kvx::XVariant text;
            text.SetText(QString::fromUtf8(field.name));
            own->SetValue(text);
        }
    }
    made->NewReport(&host);
    return made;
}

bool reportFuzzAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 18)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString name;
    QString text;
    Report::PredefinedReportCache::ReadBytes(bytes, name, text);
    ZT_FUZZ_REQUIRE(name.isEmpty() || !text.isEmpty());
    if (!text.isEmpty()) {
        QString nameAgain;
        QString textAgain;
        Report::PredefinedReportCache::ReadBytes(text.toUtf8(), nameAgain, textAgain);
        ZT_FUZZ_REQUIRE(textAgain == text);
        ZT_FUZZ_REQUIRE(nameAgain == name);
    }

    kvx::XPtr<kvx::XChReport> host;
    kvx::XPtr<kvx::CProject> project = reportFuzzProject(host);
    ZT_FUZZ_REQUIRE(host.Get() != nullptr);
    const QString input = QString::fromUtf8(bytes);
    const SReportFuzzRead first = reportFuzzRead(host.Get(), project.Get(), input);
    ZT_FUZZ_REQUIRE(reportFuzzRead(host.Get(), project.Get(), input) == first);
    if (!text.isEmpty()) {
        const SReportFuzzRead kept = reportFuzzRead(host.Get(), project.Get(), text);
        if (reportFuzzAscii(bytes))
            ZT_FUZZ_REQUIRE(kept == first);
    }
    host.Release();
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
