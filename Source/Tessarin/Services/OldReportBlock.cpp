#include "Tessarin/Services/OldReportBlock.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/OldReportReader.h"
#include "Tessarin/Services/OldReportWriter.h"
#include "Tessarin/Services/ReportWrap.h"

#include <QByteArray>

#include <exception>
#include <memory>
#include <vector>

namespace kvx {

namespace {

void oldBlockPutU32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

void COldReportBlock::Read(XProject *project, const XVariant &block)
{
    if (!project || block.GetKind() != xvBytes || !block.GetBytes())
        return;
    const char *bytes = reinterpret_cast<const char *>(block.GetBytes());
    const long length = long(block.GetBytesLength());
    try {
        COldReportReader frame(project, bytes, length);
        if (frame.ReadU32() != blockMark)
            return;
        const std::int32_t count = frame.ReadI32();
        long at = 8;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t size = frame.ReadI32();
            at += 4;
            if (size < 0 || size > frame.Left())
                return;
            COldReportReader(project, bytes + at, size).ReadReport();
            frame.ReadBytes(size);
            at += size;
        }
    } catch (const CConvertReportError &) {
        // The reports converted so far stay.
    } catch (const std::exception &failure) {
        zt::platform::prompter().Message(nullptr, QString::fromLocal8Bit(failure.what()),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
    } catch (...) {
    }
}

void COldReportBlock::Write(XProject *project, XVariant &block, expression::IFieldMap *fieldMap,
                            XLocaleInfo *locale)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return;
    std::vector<QByteArray> records;
    try {
        XPtr<XIterator> reports;
        chProject->GetReports(&reports);
        if (reports) {
            reports->Reset();
            XPtr<XObj> next;
            while (reports->Next(next)) {
                auto *report = dynamic_cast<XChReport *>(next.Get());
                if (!report)
                    continue;
                XPtr<CReportWrap> wrap(new CReportWrap(report, project));
                COldReportWriter writer(project, fieldMap, locale);
                const unsigned size = writer.GetReportSize(*wrap);
                if (size == 0)
                    continue;
                QByteArray record = writer.ConvertReport(*wrap);
                if (unsigned(record.size()) != size)
                    continue; // never announce a size the record does not fill
                records.push_back(std::move(record));
            }
        }
    } catch (...) {
        // Nothing is shown while writing: the reports written so far go out.
    }
    QByteArray out;
    oldBlockPutU32(out, blockMark);
    oldBlockPutU32(out, std::uint32_t(records.size()));
    for (const QByteArray &record : records) {
        oldBlockPutU32(out, std::uint32_t(record.size()));
        out.append(record);
    }
    block.SetBytes(std::uint32_t(out.size()), out.constData());
}

} // namespace kvx
