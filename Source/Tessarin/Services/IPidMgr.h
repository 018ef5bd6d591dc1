#pragma once

// IPidMgr: a store of parameters by id and index, as the wizards keep their settings. Only the
// byte-block values are asked for here.

namespace kvx {

class IPidMgr
{
public:
    /// The byte block of (id, index): with `size` 0 or a null `buffer`, its length; otherwise
    /// copies at most `size` bytes into `buffer` and answers how many. 0 or less when the store
    /// holds no block there.
    virtual long GetParamBinary(long id, long size, unsigned char *buffer, long index) const = 0;
    /// Stores `size` bytes of `data` as the block of (id, index), replacing what was there;
    /// false when nothing was stored.
    virtual bool PutParamBinary(long id, long size, const unsigned char *data, long index) = 0;

protected:
    ~IPidMgr() = default;
};

} // namespace kvx
