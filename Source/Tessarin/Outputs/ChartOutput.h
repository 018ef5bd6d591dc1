#pragma once

// CChartOutput: the chart written out as files and recordings — enhanced and old-format
// metafiles, pictures, the master-page objects of one page and a chart file of its own. Each
// output of a chart removes the view margins and switches the symbol display off for its time
// and puts both back.
//
// It holds no state: the chart object derives from it, so that its outputs are reached on
// the chart (chart.SaveAsMetafile, CTessarin::CreateMetafile) while they are declared here.
// What only needs the chart's faces is made here (ChartOutput.cpp, ChartOutputPicture.cpp);
// what makes and lays out a chart of its own, or draws the whole chart object, is made with
// the chart (Chart/TessarinMetafile.cpp, TessarinPicture.cpp, TessarinMPMetafile.cpp,
// TessarinChartObject.cpp).

#include <cstdint>

class QImage;
class QIODevice;
class QString;

namespace kvx {

class CDataInterfaceHolder;
class CEnhMetaFileHandle;
class CMetaFileHandle;
class CTessarin;
class IChartOutputHost;
class IElementHost;
class CZTView;
class XChSubChart;
enum class EEmfType : int;
struct CDRect;
struct CDSize;
struct CTessarinAttr;

class CChartOutput
{
public:
    /// Writes the chart as an enhanced metafile file (through a temporary file: a failure
    /// leaves what was at `path`); false when it could not be written. `outSize` receives the
    /// drawn bounds in inches; a `fitSize` smaller than the chart clips it (centred across,
    /// from the top down).
    bool SaveAsMetafile(const QString &path, bool background, bool pdfPage, CZTView *view,
                        CDSize *outSize, const CDSize *fitSize);
    /// A chart of its own for the sub-chart, laid out and written by SaveAsMetafile; fitted
    /// to the publication only when the project asks for fitting and `holder`'s interface
    /// measured the sub-chart in the publication.
    static bool CreateMetafile(const QString &path, XChSubChart *subChart, bool background,
                               CTessarinAttr *attributes, CDSize *outSize, double *outRatio,
                               const CDataInterfaceHolder &holder);
    /// A chart of its own for the sub-chart saved as a picture of `fileType` (261 BMP, 262
    /// GIF, 263 TIFF, 264 PNG, any other JPEG), its longer side at most 2048 pixels; false
    /// when the picture could not be encoded or written.
    static bool CreatePicture(const QString &path, XChSubChart *subChart, int fileType,
                              bool background, CTessarinAttr *attributes, CDSize *outSize,
                              double *outRatio);
    /// An enhanced metafile of the master-page objects of one page laid out in `pageRect`
    /// (TessarinMPMetafile.cpp); false, writing nothing, when the page has none or the
    /// file could not be written. A page number or count of -1 is not handed on.
    static bool CreateMPMetafile(const QString &path, XChSubChart *subChart, const CDRect &pageRect,
                                 bool background, const CDataInterfaceHolder &holder,
                                 int pageNumber, int pageCount);
    /// The chart recorded as an enhanced metafile in memory (ChartOutput.cpp), at
    /// the reference device's 96 dots per inch, half size with `halfScale`; `wmf` draws it for
    /// the old format (text preceded by its character set). The caller owns the result.
    CEnhMetaFileHandle RenderToMetaFile(bool background, EEmfType type, bool wmf, bool halfScale);
    /// The chart drawn straight into a picture of `width` × `height` pixels over white: what
    /// RenderToMetaFile records, at the scale that fits its 96 dots per inch into the picture,
    /// leaving out texts and boxes too small to show as a view at that zoom does (a null
    /// picture for a size of no pixels).
    QImage RenderToPicture(bool background, int width, int height);
    /// The chart as an old-format metafile; none when the conversion gives nothing.
    CMetaFileHandle RenderToWMF(bool background);
    /// Writes the old-format metafile to `path` (through a temporary file); false when none
    /// could be made or written.
    bool SaveAsWMF(const QString &path, bool background);
    /// A picture of `width` by `height` pixels of the whole chart (stretched to it), encoded
    /// as `pictureType`; false for an empty path, a size of no pixels or a failed encoder.
    bool SavePicture(const QString &path, int width, int height, int pictureType);
    /// The application's save as picture: 265 the old-format metafile, 266 the enhanced one,
    /// every other file type a picture of the chart's sub-chart (CreatePicture).
    bool SaveAsFileType(const QString &path, int fileType, bool background);
    /// Writes a chart file holding the sub-chart and the items a publication uses
    /// (TessarinChartObject.cpp): without `include` the project's plain-embedded switch is
    /// on for the time of the save (and put back after); `ids` (ended by -1) names the field
    /// definitions saved with it. False when the save answers anything but success.
    static bool CreateChartObject(const QString &path, XChSubChart *subChart, bool include,
                                  CTessarinAttr *attributes, CDSize *outSize, double *outRatio,
                                  const std::int32_t *ids, const CDataInterfaceHolder &holder);
    /// The picture type (1 BMP, 2 GIF, 3 PNG, 4 JPEG, 8 TIFF) of a picture file type.
    static int PictureTypeOfFileType(int fileType);
    /// Encodes a picture of a picture type onto an open device; true when it was written.
    using PictureEncoder = bool (*)(const QImage &picture, QIODevice &device, int pictureType);
    /// The encoder CreatePicture uses (null restores the image library's); answers the old.
    static PictureEncoder SetPictureEncoder(PictureEncoder encoder);

protected:
    /// The outputs of `chart` (the chart object itself, asked as `output` for what only its
    /// outputs ask).
    CChartOutput(IElementHost &chart, IChartOutputHost &output)
        : m_chart(chart)
        , m_output(output)
    {}

private:
    /// The chart object this output belongs to, for the outputs that make and lay out charts
    /// of their own (defined with them).
    CTessarin &chart();
    /// Encodes `picture` as `pictureType` into the file at `path` through a temporary file, by
    /// the encoder SetPictureEncoder chose (ChartOutputPicture.cpp); false leaves the old file.
    static bool savePictureFile(const QImage &picture, const QString &path, int pictureType);

    IElementHost &m_chart;
    IChartOutputHost &m_output;
};

} // namespace kvx
