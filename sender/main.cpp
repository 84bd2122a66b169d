#include "sender/TForm2.h"
#include "sender/UstawieniaNadawcy.h"

#include "common/NameValueList.h"

#include <QApplication>
#include <QTimer>

#include <poll.h>
#include <unistd.h>

namespace {

// Certificate passwords may come as key=value lines on standard input, so the request file holds no
// secret. A terminal or a caller that never writes is not waited for beyond a short grace period.
NameValueList czytajStdin()
{
    NameValueList hasla;
    if (isatty(STDIN_FILENO)) {
        return hasla;
    }
    QByteArray dane;
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    while (dane.size() < 65536 && poll(&pfd, 1, 3000) > 0) {
        char bufor[4096];
        const ssize_t n = read(STDIN_FILENO, bufor, sizeof bufor);
        if (n <= 0) {
            break;
        }
        dane.append(bufor, qsizetype(n));
    }
    hasla.setText(QString::fromUtf8(dane));
    return hasla;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesperin"));
    QStringList argumenty = QApplication::arguments();
    argumenty.removeFirst();
    const NameValueList hasla =
        argumenty.size() == 2 && argumenty.at(0) == QLatin1String("client") ? czytajStdin() : NameValueList();
    TForm2 form(argumenty, UstawieniaNadawcy::wczytaj(UstawieniaNadawcy::domyslnaSciezka()), hasla);
    QTimer::singleShot(0, &form, [&form] { form.FormActivate(); });
    return app.exec();
}
