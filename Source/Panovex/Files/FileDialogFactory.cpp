#include "Panovex/Files/FileDialogFactory.h"

namespace kvx {

namespace {

IFileDialogFactory *registeredFileDialogFactory = nullptr;

} // namespace

IFileDialogFactory *fileDialogFactory()
{
    return registeredFileDialogFactory;
}

IFileDialogFactory *setFileDialogFactory(IFileDialogFactory *factory)
{
    IFileDialogFactory *former = registeredFileDialogFactory;
    registeredFileDialogFactory = factory;
    return former;
}

} // namespace kvx
