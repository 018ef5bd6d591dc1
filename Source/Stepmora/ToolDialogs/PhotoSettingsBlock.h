#pragma once
// CPhotoSettingsBlock: the photo manager's settings as the project keeps them, two byte blocks
// (all numbers little-endian). The current form, one block: a version byte (1), the number of
// settings, the level limit, one record per setting (its length, the two field ids, the file
// type, the name template, target and store type bytes, a reserved byte and the location in
// UTF-16 without a terminator), then a 51-byte picture style (sizing mode, scale, frame
// rectangle, aspect lock, alignment). The older form, read and never written: a settings block
// (the level at 4, records from 8 with 16-bit target and store types and a location in the
// system's 8-bit code page) and a 40-byte picture style (alignment and two flag bits in a
// word, a width and a height). Reading checks every length against the block: a block that
// breaks a rule gives no settings at all (the current form) or the settings read before the
// damage (the older form).

#include "Stepmora/ToolDialogs/PhotoGenInfo7.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <map>

namespace kvx::PhotoManager {

/// The picture style the generated photos get, as the blocks carry it.
struct SPhotoStyleValues
{
    std::uint8_t sizeMode = 1; ///< autoframe
    double scaleWidth = 100.0;
    double scaleHeight = 100.0;
    double left = 0.0;
    double top = 0.0;
    double right = 20.0 / 72.0;
    double bottom = 25.0 / 72.0;
    bool keepAspect = true;
    std::uint8_t alignment = 0x1E; ///< centred both ways
    bool operator==(const SPhotoStyleValues &) const = default;
};

struct SPhotoSettings
{
    std::uint32_t level = 0;
    std::map<long, CPhotoGenInfo7> infos;
    SPhotoStyleValues style;
};

class CPhotoSettingsBlock
{
public:
    static constexpr int kCurrentEntry = 1252;
    static constexpr int kLegacyEntry = 1202;
    static constexpr int kStyleBlockSize = 51;
    static constexpr int kLegacyStyleSize = 40;
    static constexpr int kRecordHead = 20;
    static constexpr int kLegacyRecordHead = 24;
    /// Sanity bound of one block (a chart's parameter): 16 MB.
    static constexpr qsizetype kMostBytes = 16 * 1024 * 1024;

    /// The current form of `settings`.
    static QByteArray Write(const SPhotoSettings &settings);
    /// Reads the current form into `out` (level, settings, style). False when the block breaks
    /// a rule: `out`'s settings are then empty (its level and style may hold what was read).
    static bool Read(const QByteArray &block, SPhotoSettings &out);
    /// Reads the older picture style: false, `style` untouched, unless exactly 40 bytes.
    static bool ReadLegacyStyle(const QByteArray &block, SPhotoStyleValues &style);
    /// Reads the older settings into `out`; false on damage (what was read before stays).
    static bool ReadLegacy(const QByteArray &block, SPhotoSettings &out);
};

} // namespace kvx::PhotoManager
