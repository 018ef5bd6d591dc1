// The placeholder body current chart files carry for older versions, record by record as
// those versions read it: without a preview (an empty drawing group, second branch distance
// 0), with a preview of 176 by 132 pixels (drawing bottom 540, second branch distance 494, the
// picture in one chunk), and a bitmap preview without its file header.

#include "ChartFileFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartPlaceholderBodyTest {

using namespace chart_file;

/// The placeholder body as older versions read it, record by record.
std::vector<Record> placeholder(const QByteArray &secondDistance, const QByteArray &drawings)
{
    const QByteArray zero16 = hex("10 00") + QByteArray(14, 0);
    const QByteArray border = hex("10 00 01 00 00 00 00 00 01 00") + QByteArray(6, 0);
    const auto attribute = [](int id, int value) {
        return Record{0x0061,
                      QByteArray(1, char(id)) + QByteArray(1, 0) + QByteArray(1, char(value)) +
                          QByteArray(5, 0),
                      0};
    };
    const QByteArray message =
        QByteArray("This chart was created in Veltrane Zentrel 2012 and cannot be edited in "
                   "previous versions.\rPlease upgrade.") +
        '\0';
    std::vector<Record> body = {
        {0x4005, {}, 0},
        {0x0010, hex("01 00"), 0},
        {0x4008, {}, 0},
        {0x0011, hex("00 00"), 0},
        {0x0012, hex("01 00"), 0},
        {0x0060, QByteArray("Name", 5), 0},
        {0x6008, {}, 0},
        {0x0FFD, hex("22 00 00 00 00 00 00 00 00 00 00 00 FF FF 00 00 00 00 1D 00") +
                     QByteArray(14, 0),
         0},
        {0x6005, {}, 0},
        {0x4003, {}, 0},
        {0x0021, hex("08 00 00 00 90 00 64 00"), 0},
        {0x0020, hex("22 00 01 00 24 00 00 00 2E 2C 01 00 02 00 01 00 FF FF FF") +
                     QByteArray(15, 0),
         0},
        {0x0091, hex("06 00 20 03 58 02"), 0},
        {0x0022, hex("2C 00 00 00 01 00") + QByteArray(26, 0) + hex("01 00") + QByteArray(11, 0),
         0},
        {0x400A, {}, 0},
        {0x0023, hex("00 00 08 00 08 00 08 00 08 00 04 01 00 06 00"), 0},
        {0x600A, {}, 0},
        {0x400B, {}, 0},
        {0x009C, hex("00 00 00 00"), 0},
        {0x0025, hex("00 00") + QByteArray("Calibri", 8), 0},
        {0x600B, {}, 0},
        {0x4010, {}, 0},
    };
    for (const auto &[id, value] :
         {std::pair{8, 0}, {5, 0}, {6, 0}, {7, 1}, {2, 0}, {9, 12}, {1, 0}, {3, 0}, {14, 0}})
        body.push_back(attribute(id, value));
    body.push_back({0x6010, {}, 0});
    body.push_back({0x4009, {}, 0});
    for (int k = 0; k <= 5; ++k) {
        body.push_back({0x0026, QByteArray(1, char(k)) + QByteArray(1, 0), 0});
        body.push_back({0x0060, QByteArray(1, 0), 0});
        body.push_back({0x4010, {}, 0});
        body.push_back(attribute(2, 0));
        body.push_back({0x6010, {}, 0});
    }
    const std::vector<Record> rest = {
        {0x6009, {}, 0},
        {0x0095, border, 0},
        {0x0096, zero16, 0},
        {0x0024, hex("00 00"), 0},
        {0x4006, {}, 0},
        {0x0041, hex("11 00 00 00 00 00 FF FF 00 00 01 00 00 00 00 00 00"), 0},
        {0x0042, hex("12 00 00 00 00 00") + secondDistance + QByteArray(8, 0), 0},
        {0x4007, {}, 0},
        {0x0050, hex("01 00"), 0},
        {0x0051, hex("24 00") + QByteArray(26, 0) + hex("FF FF FF 00") + QByteArray(4, 0), 0},
        {0x0054, hex("14 00 00 00 00 00 C8 02 0C 00") + QByteArray(10, 0), 0},
        {0x0095, border, 0},
        {0x0096, zero16, 0},
        {0x4008, {}, 0},
        {0x0011, hex("00 00"), 0},
        {0x0060, message, 0},
        {0x4010, {}, 0},
        attribute(2, 0),
        attribute(6, 1),
        attribute(7, 1),
        {0x6010, {}, 0},
        {0x6008, {}, 0},
        {0x6007, {}, 0},
        {0x400C, {}, 0},
        {0x600C, {}, 0},
        {0x6006, {}, 0},
        {0x4012, {}, 0},
        {0x6012, {}, 0},
        {0x400E, {}, 0},
    };
    body.insert(body.end(), rest.begin(), rest.end());
    if (!drawings.isEmpty()) {
        body.push_back({0x0083, hex("16 00 08 00 00 00 00 00 00 00 00 00 D0 02 00 00 1C 02 00 "
                                    "00 00 00"),
                        0});
        body.push_back({0x0053, zero16, 0});
        body.push_back({0x0092, zero16, 0});
        body.push_back({0x0080, hex("28 00 B0 00 00 00 84 00 00 00 B0 00 00 00 84 00 00 00 00 "
                                    "00 00 00 00 00 00 00 B0 00 00 00 84 00 00 00 01 00 01 00 "
                                    "01 00"),
                        0});
        body.push_back({0x0085, drawings, 0});
    }
    body.push_back({0x600E, {}, 0});
    body.push_back({0x6003, {}, 0});
    return body;
}

void expectBody(const std::vector<Record> &written, const std::vector<Record> &expected)
{
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].tag, expected[i].tag) << "record " << i;
        EXPECT_EQ(written[i].data.toHex(' '), expected[i].data.toHex(' '))
            << "record " << i << " tag " << std::hex << written[i].tag;
    }
}

TEST_F(ChartFileWriter, ThePlaceholderBodyIsFixedAndCarriesThePreview)
{
    // Without a preview (a protected project shows none): an empty drawing group.
    {
        XPtr<CProject> source = organisation(host, 5);
        setPassword(*source, QStringLiteral("pw"));
        const ChartFile file(saved(*source, 29));
        expectBody(file.Body(), placeholder(hex("00 00 00 00"), QByteArray()));
        EXPECT_EQ(longAt(file.records[0].data, 0) & 0x8000u, 0u);
        source->ClearHistory(true, true);
    }

    // A preview of 176 by 132 pixels: drawing bottom 540, second branch distance 494.
    host.backing.previewType = 7;
    host.backing.drawing = QByteArray(3000, 'v');
    host.backing.answeredWidth = 176;
    host.backing.answeredHeight = 132;
    XPtr<CProject> source = organisation(host, 5);
    const ChartFile file(saved(*source, 29));
    const QByteArray chunk = hex("00 00 B8 0B 01 00 01 00 00 00 00 00 B0 00 84 00") +
                             QByteArray(3000, 'v');
    expectBody(file.Body(), placeholder(hex("EE 01 00 00"), chunk));
    EXPECT_EQ(longAt(file.records[0].data, 0), 0xC000u) << "a preview follows";
    EXPECT_EQ(file.description, descriptionOf(" Preview. Compatible with Zentrel 11.0 Embeded "
                                              "qyv. Compressed."));
    source->ClearHistory(true, true);

    // A bitmap preview loses its 14-byte file header: 5000 bytes become 4986; picture format 0.
    host.backing.previewType = 1;
    host.backing.drawing = QByteArray(5000, 'b');
    XPtr<CProject> bitmap = organisation(host, 5);
    const ChartFile withBitmap(saved(*bitmap, 29));
    const Record *picture = withBitmap.First(0x0085);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->data.size(), 16 + 4986);
    EXPECT_EQ(picture->data.mid(2, 6).toHex(' '), QByteArray("7a 13 01 00 00 00"));
    bitmap->ClearHistory(true, true);
}

} // namespace kvx::test::ChartPlaceholderBodyTest
