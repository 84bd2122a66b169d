#include "sender/Nadawca.h"
#include "sender/TForm2.h"
#include "sender/UstawieniaNadawcy.h"

#include "common/BladSystemu.h"
#include "common/BlokadaZapytania.h"
#include "common/NameValueList.h"
#include "common/ProcesProgramu.h"
#include "common/Rezultat.h"
#include "common/TlumaczeniaQt.h"
#include "common/WatkiPuliQt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace {

// Certificate passwords may come as key=value lines on standard input, so the request file holds no
// secret. A terminal, a closed input or a caller that never writes is not waited for beyond a short grace
// period, and that grace is one deadline for the whole input, however slowly it trickles. Fails, with the
// system's reason, when the input cannot be read.
Rezultat<NameValueList> czytajStdin()
{
    constexpr int kGraceMs = 3000;
    NameValueList hasla;
    if (isatty(STDIN_FILENO)) {
        return hasla;
    }
    const auto blad = [](int kod) {
        return Rezultat<NameValueList>::Blad(
            QStringLiteral("Nie można odczytać haseł ze standardowego wejścia: %1").arg(BladSystemu::opis(kod)));
    };
    QByteArray dane;
    QDeadlineTimer termin(kGraceMs);
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    while (dane.size() < 65536 && !termin.hasExpired()) {
        const int gotowe = poll(&pfd, 1, int(termin.remainingTime()));
        if (gotowe < 0 && errno == EINTR) {
            continue;
        }
        if (gotowe < 0) {
            return blad(errno);
        }
        if (gotowe == 0 || (pfd.revents & POLLNVAL)) {
            break;
        }
        char bufor[4096];
        const ssize_t n = read(STDIN_FILENO, bufor, sizeof bufor);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return blad(errno);
        }
        if (n == 0) {
            break;
        }
        dane.append(bufor, qsizetype(n));
    }
    // Standard input is UTF-8 (Kardelo writes it so), unlike the cp1250 request file.
    hasla.setText(QString::fromUtf8(dane));
    return hasla;
}

// Without any display the platform plugin would abort the program before a result is written: run on
// the offscreen platform then, which works the same for the waiting window.
void wybierzPlatforme()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Kardelo shows a client run's error output to the user: it carries the sender's own Polish lines only.
void bezKomunikatowQt(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    // Private files; a write past a per-file size limit fails (EFBIG) instead of ending the program after
    // the post: the short result or the error output then keeps the keys.
    ProcesProgramu::Przygotuj();
    // Taken before anything else and, once taken, held to the end, after the final result: Kardelo sees the run
    // live from its first instant, and a request its pickup removed meanwhile is not read. A lock that failed ends
    // the run before anything is read, its result saying that nothing was sent and why.
    BlokadaZapytania blokada;
    if (argc == 3 && qstrcmp(argv[1], "client") == 0) {
        qInstallMessageHandler(bezKomunikatowQt);
        if (const Rezultat<> zablokowane = Nadawca::zablokujZapytanie(blokada, QFile::decodeName(argv[2]));
            !zablokowane) {
            std::fputs(qPrintable(zablokowane.blad() + QLatin1Char('\n')), stderr);
            return 1;
        }
    }
    wybierzPlatforme();
    const WatkiPuliQt watkiPuli;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesperin"));
    TlumaczeniaQt::Zainstaluj();
    QStringList argumenty = QApplication::arguments();
    argumenty.removeFirst();
    NameValueList hasla;
    if (argumenty.size() == 2 && argumenty.at(0) == QLatin1String("client")) {
        const Rezultat<NameValueList> zWejscia = czytajStdin();
        if (zWejscia) {
            hasla = *zWejscia;
        } else {
            // The exchange runs on the request's own passwords; the reason goes where the caller's log can take it.
            std::fputs(qPrintable(zWejscia.blad() + QLatin1Char('\n')), stderr);
        }
    }
    const Rezultat<UstawieniaNadawcy> ustawienia = UstawieniaNadawcy::wczytaj(UstawieniaNadawcy::domyslnaSciezka());
    if (!ustawienia) {
        // The exchange still runs on the defaults; the reason goes where the caller's log can take it.
        std::fputs(qPrintable(ustawienia.blad() + QLatin1Char('\n')), stderr);
    }
    TForm2 form(argumenty, ustawienia ? *ustawienia : UstawieniaNadawcy{}, hasla);
    Form2 = &form;
    QTimer::singleShot(0, &form, [&form] { form.FormActivate(); });
    const int kod = QApplication::exec();
    return kod != 0 ? kod : form.kodWyjscia();
}
