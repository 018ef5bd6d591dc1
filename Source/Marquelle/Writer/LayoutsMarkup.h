#pragma once
// ZT4::CLayoutsMarkup: the content of the layouts section written as the markup the tree's
// save would write for it, record by record, without keeping the records' elements in the
// tree. A record's element is made in the document, written out and freed at once. Records
// that read the same layout object write the same element but for their identifier (a
// record's element is made of its layout alone, and the field definitions it names keep the
// reference they were given first), so the markup after a layout's first record is reused
// for every later record of that layout with its own identifier in its place.

#include "Marquelle/Writer/LayoutRecord.h"
#include "Marquelle/Writer/RecordList.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <unordered_map>

namespace ZT4 {

class CBodyWriter;

class CLayoutsMarkup
{
public:
    explicit CLayoutsMarkup(CBodyWriter &writer)
        : m_writer(writer)
    {}
    CLayoutsMarkup(const CLayoutsMarkup &) = delete;
    CLayoutsMarkup &operator=(const CLayoutsMarkup &) = delete;

    /// Appends to `bytes` every record of `records` in list order, each on its own line
    /// indented by `indent`, then the line feed that ends the section's content, in
    /// windows-1252; false as soon as a step of the document model or the output fails.
    bool WriteAll(const ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLayoutInfo> &records,
                  const QString &indent, QByteArray &bytes);

private:
    /// The markup of `record` as the tree's save writes it in place, in `markup`.
    bool render(const ZT4_WRITE::ChCopLayoutInfo &record, const QString &indent,
                QByteArray &markup);

    CBodyWriter &m_writer;
    /// By layout: what follows a record's identifier in its markup.
    std::unordered_map<const void *, QByteArray> m_tails;
};

} // namespace ZT4
