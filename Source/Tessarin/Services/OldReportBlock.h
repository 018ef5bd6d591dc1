#pragma once

// COldReportBlock: the block of report definitions that older versions kept in one byte
// block instead of model objects, converted both ways. Reading turns each convertible record
// of a block (a byte-block value: the mark 0xFD0100FD, a count, then each record's size and
// bytes) into a new report of the project, through a report wrapper saved inside the caller's
// undo step; writing turns the project's reports into such a block for a chart written in the
// version 4.1 layout, each field named by its number in the writer's field map. Names, face
// names and texts are in the process's ANSI code page (Platform/CodePage).
//
// A record that cannot be converted (cut short, a bad version mark, count or group type, a
// filter nested deeper than maxFilterDepth or than the project's stored form of expressions
// holds, ...) is dropped and the others are still read; a
// size word that runs past the block stops the reading. Any other failure while reading is
// shown through the process's prompter; nothing is shown while writing.

#include <cstdint>

namespace expression {
class IFieldMap;
}

namespace kvx {

class XLocaleInfo;
class XProject;
class XVariant;

/// Thrown by value when a block or a report cannot be converted.
class CConvertReportError
{};

class COldReportBlock
{
public:
    static constexpr std::uint32_t blockMark = 0xFD0100FDu;
    /// A record's version mark: 0xFE01vvFE for version vv, 0 to 6.
    static constexpr std::uint32_t recordMark(int version)
    {
        return 0xFE0100FEu | (std::uint32_t(version) << 8);
    }
    static constexpr int newestVersion = 6;
    /// The deepest filter nesting a record may hold.
    static constexpr int maxFilterDepth = 1000;

    /// Reads `block` into new reports of `project`; a value that is not a byte block, or a
    /// block without the mark, changes nothing.
    static void Read(XProject *project, const XVariant &block);
    /// Replaces `block` by the block of `project`'s reports; `locale` formats constants that
    /// are written as text (may be null).
    static void Write(XProject *project, XVariant &block, expression::IFieldMap *fieldMap,
                      XLocaleInfo *locale);
};

} // namespace kvx
