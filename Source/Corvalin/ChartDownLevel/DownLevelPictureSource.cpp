#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"

#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"

namespace ZTX {

namespace {

class CDownLevelImagePicture final : public IDownLevelPicture
{
public:
    explicit CDownLevelImagePicture(zt::IZtImage &image)
        : m_image(image)
    {}
    int Format() override { return int(m_image.getImgType()); }
    bool Save(zt::platform::Stream &stream, int &format) override
    {
        auto type = zt::EImgType(format);
        const bool saved = m_image.saveToStream(&stream, type);
        format = int(type);
        return saved;
    }
    void PixelSize(int &width, int &height) override
    {
        zt::ImgInfo info;
        if (!m_image.getImgInfo(info))
            info = zt::ImgInfo();
        width = info.width;
        height = info.height;
    }
    bool SizeInches(double &width, double &height) override
    {
        return m_image.getSizeInches(width, height);
    }

private:
    zt::IZtImage &m_image;
};

/// The data a picture source holds in the chart, in its own format only.
class CDownLevelHeldPicture final : public IDownLevelPicture
{
public:
    explicit CDownLevelHeldPicture(kvxpu::IPUPicture &source)
        : m_source(source)
    {}
    int Format() override { return int(m_source.GetDataFormat()); }
    bool Save(zt::platform::Stream &stream, int &format) override
    {
        if (format != Format())
            return false;
        std::int32_t written = 0;
        const bool saved = m_source.SaveToStream(&stream, written);
        format = int(written);
        return saved;
    }
    void PixelSize(int &width, int &height) override
    {
        width = 0;
        height = 0;
    }
    bool SizeInches(double &, double &) override { return false; }

private:
    kvxpu::IPUPicture &m_source;
};

/// The source kind of data held in the chart.
constexpr std::uint8_t pictureSourceHeld = 3;
/// The held formats the layout's picture chunks carry unchanged.
constexpr int pictureHeldJpeg = 4;
constexpr int pictureHeldMetafile = 7;

} // namespace

std::unique_ptr<IDownLevelPicture> DownLevelPictureOf(kvxpu::IPUPicture *source)
{
    if (!source)
        return nullptr;
    // Data the chart holds in a form the layout carries goes as it is, byte for byte.
    const int held = source->GetSourceKind() == pictureSourceHeld ? source->GetDataFormat() : 0;
    if (held == pictureHeldJpeg || held == pictureHeldMetafile)
        return std::make_unique<CDownLevelHeldPicture>(*source);
    return DownLevelPictureOf(source->GetImage());
}

std::unique_ptr<IDownLevelPicture> DownLevelPictureOf(zt::IZtImage *image)
{
    if (!image)
        return nullptr;
    return std::make_unique<CDownLevelImagePicture>(*image);
}

} // namespace ZTX
