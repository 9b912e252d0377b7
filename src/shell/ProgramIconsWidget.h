#pragma once
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace orvan::shell {

// The program's pictures, drawn in code so they need no files beside the
// program: the sub-menu icons by their resource number (1 to 7, 10, 11, 20 to
// 26, 30 to 36, 40, 41), the pointer 101 of the sub-menu buttons, and the
// few window pictures.
bool hasProgramIcon(int id);
QPixmap programPixmap(int id, int size = 32);
QIcon programIcon(int id);
QCursor programCursor(int id);      // 101

QPixmap inboxPicture(int size = 40);        // the nurse-inbox buttons
QPixmap packagePicture(int size = 24);      // the package button
QPixmap transactionPicture(int size = 24);  // the transaction button
QPixmap emblemPicture(const QSize& size);   // the built-in logo
QPixmap standByPicture(const QSize& size);  // the lock screen's background
QPixmap startPicture(const QSize& size);    // the start pause
QIcon windowIcon();

} // namespace orvan::shell
