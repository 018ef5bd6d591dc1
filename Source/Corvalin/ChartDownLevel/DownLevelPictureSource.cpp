#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"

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

} // namespace

std::unique_ptr<IDownLevelPicture> DownLevelPictureOf(zt::IZtImage *image)
{
    if (!image)
        return nullptr;
    return std::make_unique<CDownLevelImagePicture>(*image);
}

} // namespace ZTX
