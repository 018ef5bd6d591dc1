// Feeds header and footer texts, as stored texts hold them, to the expansion of their
// auto-text tags over a real chart: a generated organisation whose main sub-chart heads two
// sub-charts (made once), its chart and the three sub-charts named by the input as a rename
// names them. Input: the sub-chart the text is expanded for (the first byte: the main one, the
// first or the second below it, or none), then four names (the chart's, the main sub-chart's
// and the two others', UTF-8, each ended by a 0x00; U+0001, which only tags hold, is
// left out), then the text: a byte 0xF0 to 0xFF stands for a tag (the next byte picks one of
// the chart and date tags; after a date tag the byte after that, when odd, puts a format code
// after it, the two bytes after that its value), every other byte a character (no "&" and no
// U+0001, so the text holds no tag of its own). Checks the expansion against a model of its
// own, built from what the harness made: the text with each tag replaced by its value and
// nothing else changed, a date tag's format code taken with it; the sub-chart's name and its
// path of names from the top ("--invalid name--" for an empty name), the chart's name, the
// numbers 1, 1.1 and 1.2, the page among the chart's three sub-charts, the group's twelve
// no-break spaces; each date tag's value with its code as the tag gives it alone; without a
// sub-chart every value empty. And a format code's text reads back as its code, while any nine
// characters read as a code exactly as the form "&[", blanks, a sign, digits up to the eighth
// character, U+0001, "]" says.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace kvx;

/// The chart made once: the generated organisation, its main sub-chart and two below it made
/// at boxes of the main one.
struct HFModelChart
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<test::COrgGenerator> generator;
    CChart *chart = nullptr;
    std::array<XPtr<XChSubChart>, 3> subCharts; ///< from the top down
    bool built = false;

    HFModelChart()
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 150);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<CChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subCharts[0]))
            return;
        // Two sub-charts below the main one, at the first two boxes below the top box that
        // may head one.
        CPosition *top = dynamic_cast<CPosition *>(generator->Boxes().front());
        std::vector<CPosition *> heads;
        for (const XPtr<CPosition> &child : top ? top->Children() : noBoxes())
            if (child && child->CanCreateSubChart(false) && heads.size() < 2)
                heads.push_back(child.Get());
        if (heads.size() < 2)
            return;
        CDoingScope step(project.Get());
        built = heads[0]->CreateSubChart(&subCharts[1], false) && subCharts[1] &&
                heads[1]->CreateSubChart(&subCharts[2], false) && subCharts[2];
    }
    ~HFModelChart()
    {
        for (XPtr<XChSubChart> &subChart : subCharts)
            subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }

    static const std::vector<XPtr<CPosition>> &noBoxes()
    {
        static const std::vector<XPtr<CPosition>> none;
        return none;
    }
};

HFModelChart &hfModelChart()
{
    static HFModelChart made;
    return made;
}

void hfModelRename(XObj *object, const QString &name, CProject &project)
{
    CDoingScope step(&project);
    XVariant text;
    text.SetText(name);
    if (auto *named = dynamic_cast<CDataTNamed *>(object->AsDataUnknown()))
        named->SetValue(text);
}

QString hfModelShown(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("--invalid name--") : name;
}

QString hfModelTagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

/// The chart and date tags the input picks from.
constexpr EAutoTextTag hfModelTags[] = {attPageNumber, attPages,      attSubchart,
                                        attSubchartPath, attChart,    attGroup,
                                        attSubchartNum,  attCreated,  attModified,
                                        attLastPrinted,  attRefreshed};

/// The model's value of a chart tag for sub-chart `level` (0: the main one, 1 and 2 the two
/// below it) of the chart named `names[0]` and the sub-charts named `names[1..3]`.
QString hfModelValue(EAutoTextTag tag, int level, const std::array<QString, 4> &names)
{
    switch (tag) {
    case attPageNumber: return QString::number(level + 1);
    case attPages: return QStringLiteral("3");
    case attSubchart: return hfModelShown(names[std::size_t(level) + 1]);
    case attSubchartPath:
        return level == 0 ? hfModelShown(names[1])
                          : hfModelShown(names[1]) + u'/' + hfModelShown(names[std::size_t(level) + 1]);
    case attChart: return hfModelShown(names[0]);
    case attGroup: return QString(12, QChar(0x00A0));
    case attSubchartNum: return level == 0 ? QStringLiteral("1") : QStringLiteral("1.%1").arg(level);
    default: return QString();
    }
}

/// Whether nine characters read as a format code, by the form alone.
std::optional<unsigned short> hfModelCode(QStringView text)
{
    if (text.size() != 9 || !text.startsWith(u"&[") || text[7] != QChar(0x0001) ||
        text[8] != u']')
        return std::nullopt;
    const QStringView middle = text.mid(2, 5);
    qsizetype at = 0;
    while (at < 5 && QStringView(u" \t\n\v\f\r").contains(middle[at]))
        ++at;
    bool negative = false;
    if (at < 5 && (middle[at] == u'+' || middle[at] == u'-'))
        negative = middle[at++] == u'-';
    if (at == 5)
        return std::nullopt;
    long value = 0;
    for (; at < 5; ++at) {
        if (middle[at] < u'0' || middle[at] > u'9')
            return std::nullopt;
        value = value * 10 + (middle[at].unicode() - u'0');
    }
    return static_cast<unsigned short>(negative ? -value : value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    HFModelChart &made = hfModelChart();
    ZT_FUZZ_REQUIRE(made.built);

    // Any nine characters read as a code by the form alone.
    if (size >= 9) {
        const QString nine = QString::fromLatin1(reinterpret_cast<const char *>(data), 9);
        unsigned short code = 4321;
        const bool read = CHFTarget::GetTagFormatCode(nine, code);
        const std::optional<unsigned short> model = hfModelCode(nine);
        ZT_FUZZ_REQUIRE(read == model.has_value());
        ZT_FUZZ_REQUIRE(code == (read ? *model : 4321));
    }

    const int level = data[0] % 4 == 3 ? -1 : data[0] % 4;
    std::size_t at = 1;
    std::array<QString, 4> names;
    for (QString &name : names) {
        QByteArray bytes;
        while (at < size && data[at] != 0)
            bytes.append(char(data[at++]));
        ++at;
        name = QString::fromUtf8(bytes).left(64);
        name.remove(QChar(0x0001));
    }
    hfModelRename(made.chart, names[0], *made.project);
    for (std::size_t i = 0; i < 3; ++i)
        hfModelRename(made.subCharts[i].Get(), names[i + 1], *made.project);
    made.project->ClearHistory(true, true);
    XChSubChart *subChart = level >= 0 ? made.subCharts[std::size_t(level)].Get() : nullptr;

    QString text, expected;
    QByteArray run;
    const auto flush = [&] {
        QString plain = QString::fromUtf8(run);
        plain.remove(QChar(u'&'));
        plain.remove(QChar(0x0001));
        text += plain;
        expected += plain;
        run.clear();
    };
    for (; at < size; ++at) {
        if (data[at] < 0xF0 || at + 1 >= size) {
            run.append(char(data[at]));
            continue;
        }
        flush();
        const EAutoTextTag tag = hfModelTags[data[++at] % std::size(hfModelTags)];
        text += hfModelTagText(tag);
        if (IsDateTag(tag)) {
            unsigned short code = 0;
            if (at + 3 < size && (data[at + 1] & 1)) {
                code = static_cast<unsigned short>(data[at + 2] | data[at + 3] << 8);
                QString codeText;
                CHFTarget::GetTagFormat(codeText, code);
                unsigned short back = 0;
                ZT_FUZZ_REQUIRE(CHFTarget::GetTagFormatCode(codeText, back) && back == code);
                text += codeText;
                at += 3;
            }
            QString value;
            if (subChart)
                GetTagValue(tag, value, code, subChart);
            expected += value;
        } else if (level >= 0) {
            expected += hfModelValue(tag, level, names);
        }
    }
    flush();
    ExposeAutoText(text, subChart);
    ZT_FUZZ_REQUIRE(text == expected);
    return 0;
}
