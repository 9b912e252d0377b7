#include "platform/database/Connection.h"
#include "platform/database/Location.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvan"));
    return 0;
}
