#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kardelo"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kardelo [brak danych]"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
