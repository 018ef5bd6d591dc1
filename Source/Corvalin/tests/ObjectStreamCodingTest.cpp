// The byte coding of the object stream: var-ints, records, narrow text, and the decoding loop's
// answers for whole, cut and malformed streams.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/StreamCoding.h"
#include "Corvalin/ObjectStream/StreamEncoder.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ObjectStreamCodingTest {

using QY5::CLoadBuffer;
using QY5::CStreamEncoder;

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

struct CollectingSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        ++writes;
        if (refuse)
            return false;
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
    bool refuse = false;
    int writes = 0;
};

/// Every call of a decoded stream, as text.
struct RecordingStorage final : XStorage
{
    bool BeginObject(int classId, int id, bool nested) override
    {
        log.push_back("begin " + std::to_string(classId) + ":" + std::to_string(id) +
                      (nested ? "" : " (not nested)"));
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        std::string entry = "field " + std::to_string(tag) + " #" + std::to_string(count);
        const int type = tag < 0 ? -1 : tag & 0x0F;
        int size = 0;
        if (type == 0 || type == 1)
            size = 1;
        else if (type == 2 || type == 3)
            size = 2;
        else if (type == 4 || type == 5 || type == 10)
            size = 4;
        else if (type >= 6 && type <= 9)
            size = 8;
        const bool counted = type == 1 || type == 3 || type == 5 || type == 7 || type == 9;
        const int bytes = counted ? size * count : size;
        if (bytes > 0) {
            entry += " =";
            for (int i = 0; i < bytes; ++i) {
                char hex[4];
                std::snprintf(hex, sizeof hex, " %02X", static_cast<const std::uint8_t *>(data)[i]);
                entry += hex;
            }
        }
        if (counted && count == 0)
            entry += data ? " (zeros)" : " (null)";
        log.push_back(entry);
    }
    void EndObject(int classId, int id, bool) override
    {
        log.push_back("end " + std::to_string(classId) + ":" + std::to_string(id));
    }
    std::vector<std::string> log;
};

int decode(const QByteArray &bytes, RecordingStorage &storage,
           const std::function<bool()> &aborted = {})
{
    CLoadBuffer buffer;
    buffer.SetBlock(bytes);
    return QY5::DecodeObjectStream(buffer, storage, aborted);
}

TEST(ObjectStreamCoding, VarIntsTakeTheShortestFormAndReadBack)
{
    struct Case
    {
        std::int64_t value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {-1, bytesOf({0xC0})},
        {-64, bytesOf({0xFF})},
        {-27, bytesOf({0xDA})},
        {0, bytesOf({0x80, 0x00})},
        {44, bytesOf({0x80, 0x2C})},
        {0x3FFF, bytesOf({0xBF, 0xFF})},
        {0x4000, bytesOf({0x00, 0x00, 0x00, 0x00})},
        {0x4001, bytesOf({0x00, 0x00, 0x00, 0x01})},
        {0x40003FFF, bytesOf({0x3F, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case &c : cases) {
        QByteArray out;
        ASSERT_TRUE(QY5::AppendVarInt(out, c.value)) << c.value;
        EXPECT_EQ(out.toHex(), c.bytes.toHex()) << c.value;
        CLoadBuffer buffer;
        buffer.SetBlock(out);
        std::int32_t back = 0;
        ASSERT_TRUE(buffer.ReadVarInt(back)) << c.value;
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(buffer.Remaining(), 0u);
    }
    for (std::int64_t outside : {std::int64_t(-65), std::int64_t(0x40004000), std::int64_t(-1000000)}) {
        QByteArray out;
        EXPECT_FALSE(QY5::AppendVarInt(out, outside)) << outside;
        EXPECT_TRUE(out.isEmpty());
    }
    // The form 01xxxxxx is never written, and a cut form is no value.
    for (const QByteArray &bad : {bytesOf({0x40}), bytesOf({0x7F, 0}), bytesOf({0x80}),
                                  bytesOf({0x00, 0x00, 0x00}), QByteArray()}) {
        CLoadBuffer buffer;
        buffer.SetBlock(bad);
        std::int32_t value = 0;
        EXPECT_FALSE(buffer.ReadVarInt(value)) << bad.toHex().constData();
    }
}

TEST(ObjectStreamCoding, RecordsAreCodedByteForByte)
{
    const std::int32_t code = 31;
    const char16_t mixed[] = {0x41, 0x62};
    const char16_t withZero[] = {0x00, 0xFF, 0x41};
    const char16_t wide[] = {0x41, 0x0100};
    const char16_t terminated[] = u"ab";
    const char16_t empty[] = u"";
    const unsigned char byte = 0x7F;
    const std::uint16_t shortValue = 0x1234;
    const double one = 1.0;
    const double pair[] = {1.0, 2.0};
    struct Case
    {
        const char *name;
        int tag;
        const void *data;
        int count;
        QByteArray property;
    };
    const Case cases[] = {
        {"the project's format code", 36, &code, 1, bytesOf({0xDA, 0x1F, 0, 0, 0})},
        {"a fixed value ignores its count", 36, &code, 0, bytesOf({0xDA, 0x1F, 0, 0, 0})},
        {"narrow text as type 11", 99, mixed, 2, bytesOf({0x80, 0x2C, 0xFD, 0x41, 0x62})},
        {"narrow text may hold 0 and 0xFF", 99, withZero, 3,
         bytesOf({0x80, 0x2C, 0xFC, 0x00, 0xFF, 0x41})},
        {"one wide unit keeps type 3", 99, wide, 2,
         bytesOf({0x80, 0x24, 0xFB, 0x41, 0x00, 0x00, 0x01})},
        {"a text of count 0 runs to its terminator", 99, terminated, 0,
         bytesOf({0x80, 0x2C, 0xFD, 0x61, 0x62})},
        {"the empty text is type 3 of length 0", 99, empty, 0, bytesOf({0x80, 0x24, 0xFF})},
        {"a var-int value", 26, &code, 1, bytesOf({0xE4, 0x80, 0x1F})},
        {"no value", 28, nullptr, 0, bytesOf({0xE2})},
        {"a byte", 16, &byte, 0, bytesOf({0xEE, 0x7F})},
        {"a short as it is in memory", 18, &shortValue, 0, bytesOf({0xEC, 0x34, 0x12})},
        {"a double", 22, &one, 0, bytesOf({0xE8, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"a fixed value without data is zeros", 24, nullptr, 0,
         bytesOf({0xE6, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"a pair of doubles counted in bytes", 23, pair, 2,
         bytesOf({0xE7, 0xEF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"a tag stored in two bytes", 0x40A, &code, 1, bytesOf({0x83, 0xCB, 0x80, 0x1F})},
        {"a tag stored in four bytes", 0x4050, &byte, 1, bytesOf({0, 0, 0, 0x11, 0x7F})},
    };
    for (const Case &c : cases) {
        CollectingSink sink;
        CStreamEncoder encoder(&sink);
        encoder.BeginRecord(-48, 0);
        encoder.Property(c.tag, c.data, c.count);
        encoder.Property(-1, nullptr, 0);
        encoder.EndRecord();
        encoder.Flush();
        EXPECT_EQ(encoder.Error(), 0) << c.name;
        const QByteArray expected =
            bytesOf({0xEF, 0x80, 0x00}) + c.property + bytesOf({0xFF, 0xC0, 0xC0});
        EXPECT_EQ(sink.bytes.toHex(), expected.toHex()) << c.name;
    }
    // The project record of the format code alone is eleven bytes.
    CollectingSink sink;
    CStreamEncoder encoder(&sink);
    encoder.BeginRecord(-48, 0);
    encoder.Property(36, &code, 1);
    encoder.Property(-1, nullptr, 0);
    encoder.EndRecord();
    encoder.Flush();
    EXPECT_EQ(sink.bytes.toHex(),
              bytesOf({0xEF, 0x80, 0x00, 0xDA, 0x1F, 0, 0, 0, 0xFF, 0xC0, 0xC0}).toHex());
}

// What the encoder keeps of the records coded since BeginKeeping (the save walk keeps a fresh
// connector's records so) is those bytes, coded again as they were; a block handed on in
// between keeps nothing, for the bytes before it are gone from the encoder.
TEST(ObjectStreamCoding, KeptRecordsAreTheBytesCodedWithinOneBlock)
{
    const std::int32_t code = 31;
    const QByteArray record =
        bytesOf({0xEF, 0x80, 0x00, 0xDA, 0x1F, 0, 0, 0, 0xFF, 0xC0, 0xC0}); // as coded above
    struct Row
    {
        const char *name;
        int filler;        ///< bytes of a counted value in a record before keeping (0: none)
        bool handedOnThen; ///< whether a block is handed on while the record is coded
    };
    const Row rows[] = {
        {"at the start", 0, false},
        {"behind other records", 1000, false},
        {"over the end of a block", 32751, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CollectingSink sink;
        CStreamEncoder encoder(&sink);
        const QByteArray filler(row.filler, 'x');
        if (row.filler > 0) {
            encoder.BeginRecord(-48, 1);
            encoder.Property(0x41, filler.constData(), row.filler);
            encoder.Property(-1, nullptr, 0);
            encoder.EndRecord();
        }
        const int writesBefore = sink.writes;
        encoder.BeginKeeping();
        encoder.BeginRecord(-48, 0);
        encoder.Property(36, &code, 1);
        encoder.Property(-1, nullptr, 0);
        encoder.EndRecord();
        std::string kept;
        const bool keptSome = encoder.EndKeeping(kept);
        ASSERT_EQ(sink.writes != writesBefore, row.handedOnThen) << "the row's block ends so";
        EXPECT_EQ(keptSome, !row.handedOnThen);
        if (!keptSome)
            continue;
        EXPECT_EQ(QByteArray::fromStdString(kept).toHex(), record.toHex());
        encoder.PutKept(kept);
        encoder.Flush();
        EXPECT_EQ(encoder.Error(), 0);
        EXPECT_EQ(sink.bytes.right(2 * record.size()).toHex(), (record + record).toHex());
    }
}

TEST(ObjectStreamCoding, TheEncoderRefusesWhatTheStreamCannotHold)
{
    const std::int32_t huge = 0x40004000;
    struct Case
    {
        const char *name;
        std::int64_t id;
        int tag;
        const void *data;
        int count;
    };
    const Case cases[] = {
        {"an object id above the var-int range", 0x40004000, 20, &huge, 1},
        {"a var-int value above the range", 1, 26, &huge, 1},
        {"a model type 11", 1, 27, nullptr, 0},
        {"a count without data", 1, 21, nullptr, 4},
        {"a structural tag other than the end", 1, -2, nullptr, 0},
    };
    for (const Case &c : cases) {
        CollectingSink sink;
        CStreamEncoder encoder(&sink);
        encoder.BeginRecord(-8, c.id);
        encoder.Property(c.tag, c.data, c.count);
        encoder.Flush();
        EXPECT_EQ(encoder.Error(), CStreamEncoder::errorUncodable) << c.name;
    }
    // A sink that refuses a write: 105, and nothing is offered to it afterwards.
    CollectingSink refusing;
    refusing.refuse = true;
    CStreamEncoder encoder(&refusing);
    encoder.BeginRecord(-8, 1);
    encoder.Flush();
    encoder.BeginRecord(-8, 2);
    encoder.Flush();
    EXPECT_EQ(encoder.Error(), 105);
    EXPECT_EQ(refusing.writes, 1);
}

TEST(ObjectStreamCoding, TheDecoderHandsOnRecordsPropertiesAndChildren)
{
    // A project with a narrow text, an empty text and a double; a child with a var-int and a
    // byte array; an empty grandchild.
    const QByteArray stream =
        bytesOf({0xEF, 0x80, 0x00,                     // project -48:0
                 0x80, 0x2C, 0xFD, 0x41, 0x62,         // tag 107: narrow "Ab"
                 0x80, 0x24, 0xFF,                     // tag 99: the empty text
                 0xC8, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // tag 54 (type 6): 1.0
                 0xFF,                                 // end of properties
                 0xC7, 0x80, 0x05,                     // -8:5
                 0xE4, 0xC2,                           // tag 26: var-int -3
                 0xED, 0xFD, 0x01, 0x02,               // tag 17: bytes 01 02
                 0xFF,
                 0xC8, 0x80, 0x07, 0xFF, 0xC0, 0xC0,   // -9:7, nothing inside
                 0xC0, 0xC0,                           // close -8:5
                 0xC0, 0xC0,                           // close the project
                 0x12, 0x34});                         // after the root: not read
    RecordingStorage storage;
    EXPECT_EQ(decode(stream, storage), 0);
    EXPECT_EQ(storage.log,
              (std::vector<std::string>{"begin -48:0", "field 99 #2 = 41 00 62 00",
                                        "field 99 #0 (zeros)", "field 54 #1 = 00 00 00 00 00 00 F0 3F",
                                        "field -1 #0", "begin -8:5", "field 26 #1 = FD FF FF FF",
                                        "field 17 #2 = 01 02", "field -1 #0", "begin -9:7",
                                        "field -1 #0", "end -9:7", "end -8:5", "end -48:0"}));

    // Every cut of the stream before its root closes is a broken stream.
    const int whole = int(stream.size()) - 2;
    for (int cut = 0; cut < whole; ++cut) {
        RecordingStorage cutStorage;
        EXPECT_EQ(decode(stream.left(cut), cutStorage), 180) << "cut at " << cut;
    }
}

TEST(ObjectStreamCoding, TheDecoderReadsEveryTypeAlikeFromABlockAndFromASource)
{
    // One value of every type and every var-int form; texts at odd and even places.
    const QByteArray stream =
        bytesOf({0xEF, 0x80, 0x00,                          // project -48:0
                 0x80, 0x2C, 0xFD, 0x41, 0x62,              // tag 107: narrow "Ab"
                 0x80, 0x24, 0xFB, 0x41, 0x00, 0x00, 0x01,  // tag 99: wide text
                 0xF2,                                      // tag 12: no value
                 0x80, 0x24, 0xFD, 0x42, 0x00,              // tag 99: wide text
                 0xC8, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,       // tag 54 (type 6): 1.0
                 0xEE, 0x7F,                                // tag 16 (type 0)
                 0xEC, 0x34, 0x12,                          // tag 18 (type 2)
                 0xEA, 0x78, 0x56, 0x34, 0x12,              // tag 20 (type 4)
                 0xE9, 0xF7, 1, 0, 0, 0, 2, 0, 0, 0,        // tag 21: two 32-bit numbers
                 0xE7, 0xF7, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, // tag 23: one double
                 0xE4, 0x00, 0x00, 0x00, 0x00,              // tag 26: var-int 0x4000
                 0xD4, 0x81, 0x2C,                          // tag 42: var-int 300
                 0xFF,                                      // end of properties
                 0xC7, 0x00, 0x00, 0x00, 0x00,              // -8:0x4000
                 0xED, 0xFD, 0x01, 0x02,                    // tag 17: bytes 01 02
                 0xFF, 0xC0, 0xC0,                          // close -8:0x4000
                 0xC0, 0xC0,                                // close the project
                 0x12, 0x34});                              // after the root: not read
    CLoadBuffer block;
    block.SetBlock(stream);
    RecordingStorage fromBlock;
    EXPECT_EQ(QY5::DecodeObjectStream(block, fromBlock), 0);
    EXPECT_EQ(fromBlock.log,
              (std::vector<std::string>{
                  "begin -48:0", "field 99 #2 = 41 00 62 00", "field 99 #2 = 41 00 00 01",
                  "field 12 #0", "field 99 #1 = 42 00", "field 54 #1 = 00 00 00 00 00 00 F0 3F",
                  "field 16 #1 = 7F", "field 18 #1 = 34 12", "field 20 #1 = 78 56 34 12",
                  "field 21 #2 = 01 00 00 00 02 00 00 00",
                  "field 23 #1 = 00 00 00 00 00 00 F0 3F", "field 26 #1 = 00 40 00 00",
                  "field 42 #1 = 2C 01 00 00", "field -1 #0", "begin -8:16384",
                  "field 17 #2 = 01 02", "field -1 #0", "end -8:16384", "end -48:0"}));
    EXPECT_EQ(block.Remaining(), 2u); // the buffer reads on after the root record

    // A source hands over just the bytes each request asks for: every value comes from a
    // window filled anew, and reads as from the block.
    const auto fromSource = [](const QByteArray &bytes, RecordingStorage &storage) {
        BytesSource source(bytes);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, CReadFilter::kBlock));
        CLoadBuffer buffer;
        buffer.SetSource(filter.Get());
        return QY5::DecodeObjectStream(buffer, storage);
    };
    RecordingStorage read;
    EXPECT_EQ(fromSource(stream, read), 0);
    EXPECT_EQ(read.log, fromBlock.log);
    const int whole = int(stream.size()) - 2;
    for (int cut = 0; cut < whole; ++cut) {
        RecordingStorage cutStorage;
        EXPECT_EQ(fromSource(stream.left(cut), cutStorage), 180) << "cut at " << cut;
    }
}

TEST(ObjectStreamCoding, TheDecoderRefusesMalformedStreamsAndStopsOnRequest)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int result;
    };
    const Case cases[] = {
        {"a close marker before any record", bytesOf({0xC0, 0xC0}), 180},
        {"a form never written", bytesOf({0xEF, 0x40}), 180},
        {"an empty narrow text", bytesOf({0xEF, 0x80, 0x00, 0x80, 0x2C, 0xFF, 0xFF, 0xC0, 0xC0}), 180},
        {"a text of an odd length", bytesOf({0xEF, 0x80, 0x00, 0x80, 0x24, 0xFE, 0x41, 0xFF, 0xC0, 0xC0}), 180},
        {"a length beyond the bytes", bytesOf({0xEF, 0x80, 0x00, 0xED, 0xBF, 0x01}), 180},
        {"the smallest whole stream", bytesOf({0xEF, 0x80, 0x00, 0xFF, 0xC0, 0xC0}), 0},
    };
    for (const Case &c : cases) {
        RecordingStorage storage;
        EXPECT_EQ(decode(c.bytes, storage), c.result) << c.name;
    }
    // The host's stop request is asked before every record.
    int asked = 0;
    RecordingStorage storage;
    EXPECT_EQ(decode(bytesOf({0xEF, 0x80, 0x00, 0xFF, 0xC7, 0x80, 0x05, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0}),
                     storage, [&asked] { return ++asked == 2; }),
              11);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(storage.log, (std::vector<std::string>{"begin -48:0", "field -1 #0"}));
}

} // namespace kvx::test::ObjectStreamCodingTest
