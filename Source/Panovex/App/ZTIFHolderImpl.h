#pragma once
// CZTIFHolderImpl<T>: a host interface T (XIFHolder or one derived from it) answered by the
// chart library's host services: its locale information, user information, backing services
// and notifications are the holder's own faces, its rich text the holder's builder. A holder
// made on its own has no application (getApp answers none), no command-line password and no
// password prompt; the application-services object derives from it and gives the rest.

#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Outputs/ZTIFHolderFake.h"

namespace kvx {

template <typename T> class CZTIFHolderImpl : public T, public CZTIFHolderFake
{
public:
    CZTIFHolderImpl()
        : CZTIFHolderFake(static_cast<XIFHolder *>(this))
    {}
    /// Copies the holder part (with the holder it serves).
    CZTIFHolderImpl(const CZTIFHolderImpl &other)
        : T()
        , CZTIFHolderFake(other)
    {}
    ~CZTIFHolderImpl() override = default;

    XLocaleInfo *getLocaleInfo() override { return this; }
    XUserInfo *getUserInfo() override { return this; }
    XRichText *getRichText() override { return CZTIFHolderFake::GetRichText(); }
    XBacking *getBacking() override { return this; }
    XNotify *getNotify() override { return this; }
    void getCmdLinePswd(QByteArray &out) override { out.clear(); }
    XChartApp *getApp() override { return nullptr; }

    /// The password prompt of a holder without one: nothing is asked.
    bool runPswdnDialog(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType type)
    {
        (void)decryptor, (void)type;
        return false;
    }
    /// The host's number among several hosts of one process; -1 for the only one.
    int GetHostNumber() const { return -1; }
};

} // namespace kvx
