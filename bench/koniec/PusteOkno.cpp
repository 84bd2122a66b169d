// The yardstick of the start-up benchmark: an empty Qt main window of Kardelo's size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow okno;
    okno.resize(684, 557);
    okno.show();
    return app.exec();
}
