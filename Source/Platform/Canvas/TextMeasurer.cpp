#include "Platform/Canvas/TextMeasurer.h"

#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zt::gfx {
namespace {

/// More results than this and the kept ones are dropped (a chart's texts fit many times).
constexpr qsizetype kMaxKeptResults = 1 << 19;
/// The largest font size (pixels per em) measured as it is: the font engine's metrics
/// overflow a little above four times this (a 30,000-point line would measure a fifth of its
/// height). Larger fonts are measured at a size halved until it is below this, their results
/// grown back: an unhinted layout scales with its font.
constexpr double kLargestMeasuredPixels = 4096.0;

/// What a kept result is looked up by within its font and format.
struct MeasureKey
{
    QString text;
    double width;
    double height;
    bool operator==(const MeasureKey &) const = default;
};

size_t qHash(const MeasureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.width, k.height);
}

/// The font and format a group of kept results was measured with.
struct MeasureGroupKey
{
    QString face;
    double points;
    int style;
    int flags;
    int align;
    int lineAlign;
    bool operator==(const MeasureGroupKey &) const = default;
};

size_t qHash(const MeasureGroupKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.face, k.points, k.style, k.flags, k.align, k.lineAlign);
}

struct FontKey
{
    QString face;
    double points;
    int style;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.face, k.points, k.style);
}

/// Line breaks as the layout takes them: CR LF, CR and LF each end a line.
QString measureBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

} // namespace

struct TextMeasurer::Impl
{
    double dpiX;
    double dpiY;
    QImage device;
    mutable std::mutex mutex;
    mutable QHash<FontKey, QFont> fonts;
    mutable QHash<FontKey, QFontMetricsF> metrics;
    mutable QHash<FontKey, double> lineHeights;
    // Kept results by font and format, then by text and layout size; the group of the last
    // call is remembered, as a chart measures many texts in one font in a row.
    mutable QHash<MeasureGroupKey, QHash<MeasureKey, TextMetrics>> kept;
    mutable MeasureGroupKey lastGroupKey;
    mutable QHash<MeasureKey, TextMetrics> *lastGroup = nullptr;
    mutable qsizetype keptTotal = 0;

    QHash<MeasureKey, TextMetrics> &groupOf(const MeasureGroupKey &key) const
    {
        if (!lastGroup || !(lastGroupKey == key)) {
            lastGroup = &kept[key];
            lastGroupKey = key;
        }
        return *lastGroup;
    }
    void dropKept() const
    {
        kept.clear();
        lastGroup = nullptr;
        keptTotal = 0;
    }

    /// The power of two a font of `points` is measured smaller by (1: as it is).
    double downScale(double points) const
    {
        double scale = 1.0;
        while (points / scale * dpiY / 72.0 > kLargestMeasuredPixels)
            scale *= 2.0;
        return scale;
    }

    Impl(double x, double y)
        : dpiX(x)
        , dpiY(y)
        , device(1, 1, QImage::Format_ARGB32_Premultiplied)
    {
        device.setDotsPerMeterX(int(std::lround(x / 0.0254)));
        device.setDotsPerMeterY(int(std::lround(y / 0.0254)));
    }

    const QFont &font(const FontSpec &spec) const
    {
        const FontKey key{spec.face, spec.points, spec.style};
        auto it = fonts.find(key);
        if (it != fonts.end())
            return *it;
        QFont f(spec.face);
        f.setPointSizeF(std::max(spec.points, 0.01));
        f.setBold(spec.style & 1);
        f.setItalic(spec.style & 2);
        f.setUnderline(spec.style & 4);
        f.setStrikeOut(spec.style & 8);
        f.setHintingPreference(QFont::PreferNoHinting);
        // Scripts that need no shaping are laid out by plain advances, as text is measured.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return *fonts.insert(key, QFont(f, &device));
    }

    const QFontMetricsF &metricsOf(const FontSpec &spec) const
    {
        const FontKey key{spec.face, spec.points, spec.style};
        auto it = metrics.find(key);
        if (it != metrics.end())
            return *it;
        return *metrics.insert(key, QFontMetricsF(font(spec), &device));
    }

    /// The height of one laid-out line of the font (the layout rounds it).
    double lineHeightOf(const FontSpec &spec) const
    {
        const FontKey key{spec.face, spec.points, spec.style};
        auto it = lineHeights.find(key);
        if (it != lineHeights.end())
            return *it;
        QTextLayout tl(QStringLiteral("0"));
        const double height = layout(tl, spec, TextFormat{}, 0.0, [](QTextLine &, int) {});
        return *lineHeights.insert(key, height);
    }

    /// Lays the text out; calls `line` for each line with its index.
    template <class Line>
    double layout(QTextLayout &tl, const FontSpec &spec, const TextFormat &format, double width,
                  Line line) const
    {
        tl.setFont(font(spec));
        QTextOption option;
        const bool wrap = width > 0 && !(format.flags & TextFormat::NoWrap);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        if (format.flags & TextFormat::MeasureTrailingSpaces)
            option.setFlags(QTextOption::IncludeTrailingSpaces);
        tl.setTextOption(option);
        // The lines a leading of the font apart, as the canvases draw them.
        const double leading = metricsOf(spec).leading();
        tl.beginLayout();
        double y = 0;
        for (int i = 0;; ++i) {
            QTextLine l = tl.createLine();
            if (!l.isValid())
                break;
            l.setLineWidth(wrap ? width : 1e7);
            if (i > 0)
                y += leading;
            l.setPosition(QPointF(0, y));
            y += l.height();
            line(l, i);
        }
        tl.endLayout();
        return y;
    }
};

TextMeasurer::TextMeasurer(double dpiX, double dpiY)
    : m_impl(std::make_unique<Impl>(std::isfinite(dpiX) && dpiX > 0 ? dpiX : 96.0,
                                    std::isfinite(dpiY) && dpiY > 0 ? dpiY : 96.0))
{}

TextMeasurer::~TextMeasurer() = default;

double TextMeasurer::dpiX() const
{
    return m_impl->dpiX;
}

double TextMeasurer::dpiY() const
{
    return m_impl->dpiY;
}

TextMetrics TextMeasurer::measure(const QString &text, const FontSpec &font,
                                  const TextFormat &format, double width, double height) const
{
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(font.points))
        return {};
    if (const double scale = m_impl->downScale(font.points); scale > 1.0) {
        FontSpec smaller = font;
        smaller.points = font.points / scale;
        TextMetrics out = measure(text, smaller, format, width > 0 ? width / scale : width,
                                  height > 0 ? height / scale : height);
        out.bounds = {out.bounds.x * scale, out.bounds.y * scale, out.bounds.width * scale,
                      out.bounds.height * scale};
        return out;
    }
    const MeasureKey key{text, width, height};
    std::lock_guard lock(m_impl->mutex);
    QHash<MeasureKey, TextMetrics> *group = &m_impl->groupOf(
        {font.face, font.points, font.style, format.flags, int(format.align), int(format.lineAlign)});
    auto it = group->constFind(key);
    if (it != group->constEnd())
        return *it;

    TextMetrics out;
    out.codePoints = int(text.toUcs4().size());
    // Latin-1 text needs no fallback face, so its line is as high as any line of the font.
    const bool oneLine = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x100 && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    });
    const bool unwrapped = width <= 0 || (format.flags & TextFormat::NoWrap);
    if (!text.isEmpty() && oneLine && unwrapped && width <= 0 && height <= 0) {
        // One line from the origin: the font's metrics give what the layout would.
        const QFontMetricsF &fm = m_impl->metricsOf(font);
        qsizetype end = text.size();
        if (!(format.flags & TextFormat::MeasureTrailingSpaces))
            while (end > 0 && text[end - 1] == QLatin1Char(' '))
                --end;
        const double advance = fm.horizontalAdvance(text.left(end));
        out.lines = 1;
        out.bounds = {0, 0, advance, m_impl->lineHeightOf(font)};
    } else if (!text.isEmpty()) {
        const QString laid = measureBreaks(text);
        QTextLayout tl(laid);
        double widest = 0;
        double left = width > 0 ? 1e300 : 0;
        const double total = m_impl->layout(tl, font, format, width, [&](QTextLine &line, int) {
            double w = line.naturalTextWidth();
            if (!(format.flags & TextFormat::MeasureTrailingSpaces)) {
                // Trailing spaces do not count unless the format says so.
                int end = line.textStart() + line.textLength();
                while (end > line.textStart() &&
                       (laid[end - 1] == QLatin1Char(' ') || laid[end - 1] == QChar::LineSeparator))
                    --end;
                w = std::min(w, std::fabs(line.cursorToX(end) - line.cursorToX(line.textStart())));
            }
            widest = std::max(widest, w);
            if (width > 0) {
                const double free = width - w;
                const double x = format.align == TextAlign::Center ? free / 2
                                 : format.align == TextAlign::Far  ? free
                                                                   : 0.0;
                left = std::min(left, x);
            }
            ++out.lines;
        });
        if (out.lines == 0)
            left = 0;
        double top = 0;
        if (height > 0 && format.lineAlign != TextAlign::Near) {
            const double free = height - total;
            top = format.lineAlign == TextAlign::Center ? free / 2 : free;
        }
        out.bounds = {left, top, widest, total};
    }
    if (m_impl->keptTotal >= kMaxKeptResults) {
        m_impl->dropKept();
        group = &m_impl->groupOf(
            {font.face, font.points, font.style, format.flags, int(format.align), int(format.lineAlign)});
    }
    group->insert(key, out);
    ++m_impl->keptTotal;
    return out;
}

std::vector<int> TextMeasurer::lineStarts(const QString &text, const FontSpec &font,
                                          const TextFormat &format, double width) const
{
    std::vector<int> starts;
    if (text.isEmpty() || !(width > 0) || !std::isfinite(width) || !std::isfinite(font.points) ||
        (format.flags & TextFormat::NoWrap))
        return starts;
    if (const double scale = m_impl->downScale(font.points); scale > 1.0) {
        FontSpec smaller = font;
        smaller.points = font.points / scale;
        return lineStarts(text, smaller, format, width / scale);
    }
    // The layout takes a CR LF pair as one break: its indices are mapped back to the text's.
    std::vector<int> original;
    if (text.contains(QLatin1String("\r\n"))) {
        for (int at = 0; at < text.size(); ++at) {
            original.push_back(at);
            if (text[at] == QLatin1Char('\r') && at + 1 < text.size() &&
                text[at + 1] == QLatin1Char('\n'))
                ++at;
        }
        original.push_back(int(text.size()));
    }
    std::lock_guard lock(m_impl->mutex);
    QTextLayout tl(measureBreaks(text));
    m_impl->layout(tl, font, format, width, [&](QTextLine &line, int index) {
        if (index == 0)
            return;
        const int at = line.textStart();
        starts.push_back(original.empty() ? at : original[std::size_t(at)]);
    });
    return starts;
}

std::vector<RectF> TextMeasurer::rangeRects(const QString &text, const FontSpec &font,
                                            const TextFormat &format, double width,
                                            double height, int start, int length) const
{
    std::vector<RectF> out;
    if (text.isEmpty() || length <= 0 || start < 0 || start >= text.size() ||
        !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(font.points))
        return out;
    if (const double scale = m_impl->downScale(font.points); scale > 1.0) {
        FontSpec smaller = font;
        smaller.points = font.points / scale;
        out = rangeRects(text, smaller, format, width > 0 ? width / scale : width,
                         height > 0 ? height / scale : height, start, length);
        for (RectF &r : out)
            r = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
        return out;
    }
    const int end = int(std::min<qint64>(text.size(), qint64(start) + length));
    std::lock_guard lock(m_impl->mutex);
    QTextLayout tl(measureBreaks(text));
    const double total = m_impl->layout(tl, font, format, width, [&](QTextLine &line, int) {
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from >= to)
            return;
        const double x1 = line.cursorToX(from), x2 = line.cursorToX(to);
        double offset = 0;
        if (width > 0) {
            const double free = width - line.naturalTextWidth();
            offset = format.align == TextAlign::Center ? free / 2
                     : format.align == TextAlign::Far  ? free
                                                       : 0.0;
        }
        out.push_back({offset + std::min(x1, x2), line.y(), std::fabs(x2 - x1), line.height()});
    });
    // Placed as measure places the whole text in the box's height.
    if (height > 0 && format.lineAlign != TextAlign::Near) {
        const double free = height - total;
        const double top = format.lineAlign == TextAlign::Center ? free / 2 : free;
        for (RectF &r : out)
            r.y += top;
    }
    return out;
}

namespace {

/// What the font database says of one family: whether it is installed, and which of the four
/// weight and slant pairs it offers (bit 1 bold, bit 2 italic: bit 1 << (bold | italic)).
struct InstalledFamily
{
    bool installed = false;
    unsigned offered = 0;
};

/// The families asked about so far (every text drawn asks for its face): the database's
/// answer for a family does not change while the program runs (it adds no fonts of its own).
InstalledFamily installedFamily(const QString &face)
{
    static std::mutex mutex;
    static QHash<QString, InstalledFamily> known;
    {
        std::lock_guard lock(mutex);
        if (const auto it = known.constFind(face); it != known.constEnd())
            return *it;
    }
    InstalledFamily out;
    const QStringList styles = QFontDatabase::styles(face);
    out.installed = !styles.isEmpty();
    for (const QString &style : styles)
        out.offered |= 1u << ((QFontDatabase::bold(face, style) ? 1 : 0) |
                              (QFontDatabase::italic(face, style) ? 2 : 0));
    std::lock_guard lock(mutex);
    if (known.size() > 4096) // faces read from files: never more than a few are kept
        known.clear();
    known.insert(face, out);
    return out;
}

} // namespace

bool TextMeasurer::offersStyle(const QString &face, bool bold, bool italic)
{
    return (installedFamily(face).offered >> ((bold ? 1 : 0) | (italic ? 2 : 0))) & 1u;
}

bool TextMeasurer::hasFamily(const QString &face)
{
    return installedFamily(face).installed;
}

std::size_t TextMeasurer::keptCount() const
{
    std::lock_guard lock(m_impl->mutex);
    return std::size_t(m_impl->keptTotal);
}

void TextMeasurer::clear()
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->dropKept();
    m_impl->metrics.clear();
    m_impl->lineHeights.clear();
    m_impl->fonts.clear();
}

} // namespace zt::gfx
