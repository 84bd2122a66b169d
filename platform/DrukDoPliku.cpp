#include "platform/DrukDoPliku.h"

#include "common/AtomicFile.h"
#include "common/BladSystemu.h"
#include "platform/FolderyPlikow.h"
#include "platform/ZadanieDruku.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The job's pages, or "Nie można odczytać pliku <path>: <the system's reason in Polish>".
Rezultat<QByteArray> czytajStronyWydruku(const QString &plik)
{
    const auto nieOdczytano = [&plik](int numer) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Nie można odczytać pliku %1: %2")
                                              .arg(QDir::toNativeSeparators(plik), BladSystemu::opis(numer)));
    };
    const int fd = ::open(QFile::encodeName(plik).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nieOdczytano(errno);
    QByteArray dane;
    char bufor[64 * 1024];
    for (;;) {
        const ssize_t przeczytane = ::read(fd, bufor, sizeof bufor);
        if (przeczytane < 0 && errno == EINTR)
            continue;
        if (przeczytane <= 0) {
            const int numer = przeczytane < 0 ? errno : 0;
            ::close(fd);
            if (numer != 0)
                return nieOdczytano(numer);
            return dane;
        }
        dane.append(bufor, qsizetype(przeczytane));
    }
}

} // namespace

const QString DrukDoPliku::kNazwa = QStringLiteral("Drukuj do pliku PDF");

std::function<QString(const QString &)> DrukDoPliku::WybierzPlik;

UstawieniaDrukarki DrukDoPliku::Ustawienia()
{
    UstawieniaDrukarki u;
    u.nazwa = kNazwa;
    u.rozdzielczosc = 600;
    return u;
}

QStringList DrukDoPliku::Papiery()
{
    return {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
}

Rezultat<> DrukDoPliku::Drukuj(const ZadanieDruku &zadanie)
{
    const QString plik = WybierzPlik ? WybierzPlik(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf)) : QString();
    if (plik.isEmpty()) {
        return Rezultat<>::Blad(QStringLiteral("nie wybrano pliku PDF"));
    }
    const Rezultat<QByteArray> strony = czytajStronyWydruku(zadanie.plikPdf);
    if (!strony) {
        return Rezultat<>::Blad(QStringLiteral("nie można przygotować stron wydruku\n") + strony.blad());
    }
    if (Rezultat<> zapis = AtomicFile::write(plik, *strony, AtomicFile::Mode::Private); !zapis) {
        return zapis;
    }
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Pdf, plik);
    return {};
}
