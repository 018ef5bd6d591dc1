#pragma once

// The companions of the picture sources: the filter of the images a project still uses, the
// on-demand data of embedded pictures, and the writer that turns a source's records back into
// a picture image.

#include "ImageHelper/ZtImgMgr.h"
#include "Smorvale/Model/XAction.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace zt::platform {
class Stream;
}

namespace kvx {

class CDataUnknown;
class CPictureImage;

/// The images a project still uses; the image manager keeps those it accepts. The empty
/// image (null) is always accepted.
class CZtImgFilter final : public zt::IZtImgFilter
{
public:
    explicit CZtImgFilter(CDataUnknown *project);
    void Add(zt::IZtImage *image) { m_images.insert(image); }
    bool accept(zt::IZtImage *image) override { return m_images.count(image) != 0; }
    void release() override { delete this; }
    std::size_t Size() const { return m_images.size(); }
    CDataUnknown *Project() const { return m_project; }

private:
    ~CZtImgFilter() override = default;
    /// Not counted: the filter lives in the project's image manager.
    CDataUnknown *m_project;
    std::set<zt::IZtImage *> m_images;
};

/// Reads the rest of a stream whole and hands it on: to a function, or as the data of one
/// record to a writer (the on-demand data of embedded pictures).
class CPictStream final : public XOnDmnd
{
public:
    using DataFn = void (*)(int number, const void *data, std::uint32_t length, void *user);

    CPictStream(zt::platform::Stream *stream, int number)
        : m_stream(stream)
        , m_number(number)
    {}
    /// Calls `fn` once with the data; false, and no call, when the stream is missing, empty,
    /// above 2 GB or fails to read.
    bool Read(DataFn fn, void *user);
    /// Hands the data to the action as the record of tag `number`.
    void Deliver(XAction &action) override;

private:
    zt::platform::Stream *m_stream;
    int m_number;
};

/// A writer that turns the records of a picture source back into a picture image record.
class CPictGetValue final : public XAction
{
public:
    /// Clears `image` (no source, no data format, both values empty).
    explicit CPictGetValue(CPictureImage &image);
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override;
    void OnLazyValue(XOnDmnd *part) override;
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    CPictureImage &m_image;
};

} // namespace kvx
