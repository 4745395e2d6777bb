// Placeholder start-up until the desktop program's shell lands.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label("Mero2000");
    label.show();
    return app.exec();
}
