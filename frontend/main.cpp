// Mero2000: the desktop program of the storm-runoff system.
#include "app/Main.h"
#include "platform/Pictures.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mero2000"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.1"));
    // Every window, the card editor and the run window included, shows the
    // program's own icon.
    QApplication::setWindowIcon(programIcon());
    Main();
    return QApplication::exec();
}
