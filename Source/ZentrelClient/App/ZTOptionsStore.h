#pragma once
// CZTOptionsStore: how the options are read from and written to section "Options" of the
// application profile, value by value in a fixed order (the value names, their kinds and
// defaults are those of CZTOptions' members). A missing value, or one of the wrong type,
// reads as its default; an arrow style, label type, chart properties kind or colour scheme
// out of its range reads as its default; a recent-file count of 10 or more reads as 9; a
// refresh period of another length than 8 bytes, or beyond the longest time span, reads as 0.

namespace kvx {

class CZTOptions;

class CZTOptionsStore
{
public:
    static void Load(CZTOptions &options);
    static void Save(CZTOptions &options);

private:
    static void LoadSmtp(CZTOptions &options);
    static void SaveSmtp(CZTOptions &options);
    static void LoadLabelFont(CZTOptions &options);
};

} // namespace kvx
