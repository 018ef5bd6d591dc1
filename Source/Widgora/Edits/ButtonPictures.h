#pragma once
// SetBtnXPPictures: puts a picture on a push button. Either argument equal to the invalid
// handle answers false and changes nothing; a null picture clears the button's icon, a null
// button is passed over; otherwise the icon is set and the answer is true.

#include <QtGui/QIcon>

#include <cstdint>

class QPushButton;

namespace kvx {

/// The invalid handle value of a kind of object.
template <class T>
T *InvalidHandle()
{
    return reinterpret_cast<T *>(std::intptr_t(-1));
}

bool SetBtnXPPictures(QPushButton *button, const QIcon *pictures);

} // namespace kvx
