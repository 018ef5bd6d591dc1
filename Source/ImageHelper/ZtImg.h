#pragma once
// The managed image behind `IZtImage`.

#include "ZtImage.h"

namespace zt {

class CZtImgMgr;

class CZtImg final : public IZtImage
{
public:
    /// A picture file (`eSourceFile`) or a web picture (`eSourceUrl`).
    CZtImg(CZtImgMgr *manager, EImgSourceKind kind, const QString &name);
    /// A picture held as a store stream; EMF, PCX and TGA are converted to JPEG at once.
    CZtImg(CZtImgMgr *manager, int streamId, EImgType type);
    ~CZtImg() override;

    IZtImgMgr *getImgMgr() override;
    void applyDownloadState() override;
    int getSourceKind() const override { return m_kind; }
    EImgType getImgType() const override { return m_type; }
    int getState() const override { return m_state; }
    int getStreamId() const override { return m_streamId; }
    int getConvertedStreamId() const override { return m_convertedStreamId; }
    bool getSizeInches(double &width, double &height) override;
    bool getPhysicalSize(QSizeF &inches) override;
    bool saveToStream(platform::Stream *stream, EImgType &type) override;
    void release() override;
    QString getName() const override { return m_name; }
    bool getImgInfo(ImgInfo &info) override;
    bool isStatusOk() const override { return m_lastStatus == eStatusOk; }
    bool isExcluded() const override { return m_excluded; }
    void getStatusText(QString &text) const override;
    bool requestDownload() override;
    void cancelDownload() override;
    std::unique_ptr<platform::MemoryStream> createStreamFile(EImgType &type, bool reset) override;
    void getStyleSize(const ImgStyleView &style, double &width, double &height) override;
    void getStyleSizeF(const ImgStyleView &style, QSizeF &size) override;
    void getSizingSize(const ImgSizing &sizing, double &width, double &height) override;
    void getSizingSizeF(const ImgSizing &sizing, QSizeF &size) override;
    void getSizingSize2(const ImgSizing &sizing, double &width, double &height) override;
    void fitRect(const platform::Rect &target, const ImgStyleView *style,
                 platform::Rect &result) override;
    void fitRectF(const QRectF &target, const ImgStyleView &style, QRectF &result) override;
    int getLastStatus() const override { return m_lastStatus; }
    QImage getGdiImage() override;
    QImage getGdiBitmap() override;
    QImage makeThumbnailBitmap(int width, int height, bool keepAspect, uint32_t colour) override;
    bool drawToGraphics(QPainter *graphics, const ImgDrawInfo &info) override;
    bool drawToDC(QPainter *dc, const ImgDrawInfo &info) override;
    bool drawFaded(QPainter *graphics, const QRectF &rect, float transparency) override;
    bool tileToDC(QPainter *dc, const platform::Rect &rect) override;
    bool tileToGraphics(QPainter *graphics, const QRectF &rect, bool skipWhenTurned,
                        const QTransform *matrix, double turn) override;

    /// The text kept for a load status (empty for statuses without one).
    static QString statusText(int status);

    // Used by the manager and the download helper.
    int pendingState() const { return m_pendingState; }
    void setPendingState(int state) { m_pendingState = state; }
    /// Sets the visible and the pending state.
    void setBothStates(int state) { m_state = m_pendingState = state; }
    void setStreamId(int streamId) { m_streamId = streamId; }
    void setExcluded(bool excluded) { m_excluded = excluded; }
    /// Forgets the manager (it is going away).
    void detachManager() { m_manager = nullptr; }

private:
    /// The physical size, or an empty size when it cannot be had.
    QSizeF knownSize();
    QImage loadPicture(bool bitmap);
    QImage loadOnce(bool bitmap, int &status);
    QImage placeholder(bool failed) const;
    bool computeFacts(const QImage &image);
    bool ensureFacts();
    QByteArray sourceBytes(bool &ok);
    void destroyStream(int streamId);

    CZtImgMgr *m_manager;
    int m_kind;
    EImgType m_type = eImgUnknown;
    int m_state = eStateReady;
    int m_streamId = 0;
    int m_convertedStreamId = 0;
    QString m_name;
    bool m_needsConversion = false;
    bool m_excluded = false;
    QSizeF m_physicalSize;
    bool m_factsCached = false;
    ImgInfo m_info;
    int m_lastStatus = eStatusOk;
    int m_pendingState = eStateReady;
};

} // namespace zt
