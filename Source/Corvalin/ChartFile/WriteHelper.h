#pragma once

// ZTX::CWriteHelper: the records of one project written by a chart writer, made for one
// WriteProject. A down-level writer (type 1) writes the stamps and the document group with
// the version 4.1 body of the current sub-chart (ChartFile/DownLevelHooks.h) and nothing
// else. A current writer writes the file information record 0x0004, the format and document stamps
// (0x0003, 0x0002), the document group 0x4001 holding the chart body group 0x4002 with the
// placeholder body and the embedded copy (group 0x4023 of chunks 0x00AA).
//
// The embedded copy is the project saved as a viewer file of the writer's family (through
// the registry that made the writer) into a memory stream, compressed in place, enciphered in
// place with the project's password when it has one, and written chunk by chunk straight from
// that stream: the payload is never held twice by this writer. A copy that cannot be made,
// compressed or enciphered fails the save: a file without it would open as the placeholder
// alone and lose the project, and one left unenciphered would hand out a protected project.

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvx {
class CProject;
class XDataFactory;
} // namespace kvx

namespace ZTX {

class CWriter;

/// A preview picture as the placeholder body stores it: its bytes (a bitmap's file header
/// dropped), kind and size in pixels. Empty without a preview.
struct CPreviewBytes
{
    QByteArray bytes;
    std::int32_t kind = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool IsEmpty() const { return bytes.isEmpty() || width <= 0 || height <= 0; }
};

class CWriteHelper
{
public:
    explicit CWriteHelper(CWriter &writer);
    ~CWriteHelper();
    CWriteHelper(const CWriteHelper &) = delete;
    CWriteHelper &operator=(const CWriteHelper &) = delete;

    /// Everything before the description; false when the project cannot be written in this
    /// format or its embedded copy could not be made (sink failures show at the trailer).
    bool WriteHeaderAndBody(kvx::XDataFactory *source);
    /// The placeholder body, with the preview when there is one.
    bool WriteBody();
    /// The compatibility phrase and the embedded copy in the viewer code of the family.
    bool WriteCompatibleCopy();

    const CPreviewBytes &Preview() const { return m_preview; }

private:
    /// The whole of a down-level (type 1) save: stamps and the down-level body.
    bool writeDownLevel();
    bool writeFileInformation();
    void writeStamps();
    bool writeEmbeddedCopy(int viewerCode);

    CWriter &m_writer;
    kvx::CProject *m_project = nullptr;
    CPreviewBytes m_preview;
};

} // namespace ZTX
