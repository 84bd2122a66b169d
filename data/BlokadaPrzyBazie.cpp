#include "data/BlokadaPrzyBazie.h"

#include "common/BladSystemu.h"
#include "common/FlockPliku.h"
#include "common/ZPowodem.h"
#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A name whose file another program keeps making and removing is given up after this many takes.
constexpr int kProby = 100;

QString nazwaPliku(const QString &sciezka)
{
    return QDir::toNativeSeparators(sciezka);
}

// A lock that could not be taken: the file and the reason.
QString nieZablokowano(const QString &sciezka, const QString &powod)
{
    return ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(nazwaPliku(sciezka)), powod);
}

// A take over that failed: the file, the reason and what to do, as the reason says.
QString nieZajeto(const QString &sciezka, const QString &powod)
{
    return ZPowodem(nieZablokowano(sciezka, powod),
                    FlockPliku::PowodWDostepie(powod) ? BlokadaPrzyBazie::kCoSprawdzicPrzejecie
                                                      : BlokadaPrzyBazie::kSprobujPonownie);
}

// The group's name, or its number where it has none.
QString nazwaGrupy(gid_t grupa)
{
    struct group wpis {};
    struct group *znaleziona = nullptr;
    char bufor[4096];
    if (::getgrgid_r(grupa, &wpis, bufor, sizeof bufor, &znaleziona) == 0 && znaleziona)
        return QString::fromLocal8Bit(znaleziona->gr_name);
    return QString::number(grupa);
}

} // namespace

const QString BlokadaPrzyBazie::kCoSprawdzic =
    QStringLiteral("Sprawdź, czy to konto użytkownika może odczytać ten plik (tak jak plik bazy danych) i czy pod jego "
                   "nazwą nie stoi folder ani inny plik specjalny, a potem spróbuj ponownie.");
const QString BlokadaPrzyBazie::kCoSprawdzicPrzejecie =
    QStringLiteral("Sprawdź, czy to konto użytkownika może zapisać ten plik (tak jak plik bazy danych) i czy pod jego "
                   "nazwą nie stoi folder ani inny plik specjalny, a potem spróbuj ponownie.");
const QString BlokadaPrzyBazie::kSprobujPonownie = QStringLiteral("Spróbuj ponownie za chwilę.");

const QString BlokadaPrzyBazie::kBezGrupy =
    QStringLiteral("Inne konta użytkowników korzystające z tej samej bazy danych mogą nie móc sprawdzić, czy ten "
                   "program właśnie wysyła lub drukuje dokumenty: plikowi blokady [%1] nie udało się nadać grupy "
                   "pliku bazy danych (%2). Dodaj to konto użytkownika do tej grupy albo ustaw folderowi bazy danych "
                   "bit set-group-ID (chmod g+s), aby nowe pliki przyjmowały jego grupę.");

BlokadaPrzyBazie::BlokadaPrzyBazie(const TDataModuleFak &dm)
    : m_dm(&dm)
{}

BlokadaPrzyBazie::~BlokadaPrzyBazie()
{
    Pusc();
}

BlokadaPrzyBazie::BlokadaPrzyBazie(BlokadaPrzyBazie &&inna) noexcept
    : m_dm(inna.m_dm)
    , m_sciezka(std::move(inna.m_sciezka))
    , m_plik(std::exchange(inna.m_plik, -1))
    , m_uwaga(std::move(inna.m_uwaga))
{}

BlokadaPrzyBazie &BlokadaPrzyBazie::operator=(BlokadaPrzyBazie &&inna) noexcept
{
    if (this != &inna) {
        Pusc();
        m_dm = inna.m_dm;
        m_sciezka = std::move(inna.m_sciezka);
        m_plik = std::exchange(inna.m_plik, -1);
        m_uwaga = std::move(inna.m_uwaga);
    }
    return *this;
}

QString BlokadaPrzyBazie::PlikBazy(const TDataModuleFak &dm)
{
    const QString baza = dm.ADOBaza.plik();
    if (baza.isEmpty())
        return QString();
    const QString plik = QFileInfo(baza).canonicalFilePath();
    return plik.isEmpty() ? baza : plik;
}

QString BlokadaPrzyBazie::Sciezka(const TDataModuleFak &dm, const QString &nazwa)
{
    const QString baza = PlikBazy(dm);
    if (baza.isEmpty())
        return QString();
    const QFileInfo plik(baza);
    return plik.dir().filePath(QStringLiteral(".%1.%2.lock").arg(plik.fileName(), nazwa));
}

Rezultat<bool> BlokadaPrzyBazie::Utworz(const QString &nazwa)
{
    const Rezultat<FlockPliku::Zajecie> zajecie = UtworzPlik(nazwa);
    if (!zajecie)
        return Rezultat<bool>::Blad(nieZablokowano(Sciezka(*m_dm, nazwa), zajecie.blad()));
    return Rezultat<bool>(zajecie->stan == FlockPliku::Stan::Wziety);
}

Rezultat<FlockPliku::Zajecie> BlokadaPrzyBazie::UtworzPlik(const QString &nazwa)
{
    Pusc();
    m_uwaga.clear();
    const QString sciezka = Sciezka(*m_dm, nazwa);
    if (sciezka.isEmpty())
        return FlockPliku::Zajecie{FlockPliku::Stan::Wziety};
    QString uwaga;
    const Rezultat<FlockPliku::Zajecie> zajecie =
        FlockPliku::Utworz(sciezka, {.rekordowa = true}, [&](int plik) { uwaga = UstawDostep(plik, sciezka); });
    if (zajecie && zajecie->stan == FlockPliku::Stan::Wziety) {
        m_sciezka = sciezka;
        m_plik = zajecie->plik;
        m_uwaga = uwaga;
    }
    return zajecie;
}

Rezultat<BlokadaPrzyBazie::Zastana> BlokadaPrzyBazie::Zajmij(const QString &nazwa)
{
    Pusc();
    m_uwaga.clear();
    const QString sciezka = Sciezka(*m_dm, nazwa);
    if (sciezka.isEmpty())
        return Zastana::Brak;
    const Rezultat<FlockPliku::Zajecie> zajecie = FlockPliku::Zajmij(sciezka, {.rekordowa = true});
    if (!zajecie)
        return Rezultat<Zastana>::Blad(nieZajeto(sciezka, zajecie.blad()));
    switch (zajecie->stan) {
    case FlockPliku::Stan::Wziety:
        break;
    case FlockPliku::Stan::Zajety:
        return Zastana::Trzymana;
    case FlockPliku::Stan::Brak:
    case FlockPliku::Stan::Istnieje:
    case FlockPliku::Stan::Wolny:
        return Zastana::Brak;
    }
    m_sciezka = sciezka;
    m_plik = zajecie->plik;
    return Zastana::Wzieta;
}

Rezultat<bool> BlokadaPrzyBazie::ZajmijLubUtworz(const QString &nazwa)
{
    for (int proba = 0; proba < kProby; ++proba) {
        const Rezultat<Zastana> zastana = Zajmij(nazwa);
        if (!zastana)
            return zastana.niepowodzenie();
        if (*zastana != Zastana::Brak)
            return Rezultat<bool>(*zastana == Zastana::Wzieta);
        // Its owner removed it at its end: made again, so what it stood for is settled under the lock.
        const Rezultat<FlockPliku::Zajecie> utworzona = UtworzPlik(nazwa);
        if (!utworzona)
            return Rezultat<bool>::Blad(nieZajeto(Sciezka(*m_dm, nazwa), utworzona.blad()));
        if (utworzona->stan == FlockPliku::Stan::Wziety)
            return Rezultat<bool>(true);
        // Another program made it meanwhile: taken as it stands.
    }
    return Rezultat<bool>::Blad(nieZajeto(Sciezka(*m_dm, nazwa), FlockPliku::kNazwaWciazZmieniana));
}

QString BlokadaPrzyBazie::UstawDostep(int plik, const QString &sciezka) const
{
    struct stat baza {};
    struct stat nowy {};
    if (::stat(QFile::encodeName(PlikBazy(*m_dm)).constData(), &baza) != 0 || ::fstat(plik, &nowy) != 0)
        return QString();
    // Every account that may write the data file may write the lock's file too, and takes it over with a lock for
    // writing, which every test sees. Not told: the owner of a file may always change its bits, and where a share
    // keeps no bits another account's take over is refused with what to check.
    static_cast<void>(::fchmod(plik, S_IRUSR | S_IWUSR | (baza.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH))));
    // The group matters only where it lets the data file be read or written; a folder without the set-group-ID bit
    // gives new files their maker's group.
    if (!(baza.st_mode & (S_IRGRP | S_IWGRP)) || nowy.st_gid == baza.st_gid)
        return QString();
    if (::fchown(plik, static_cast<uid_t>(-1), baza.st_gid) != 0)
        return ZPowodem(kBezGrupy.arg(nazwaPliku(sciezka), nazwaGrupy(baza.st_gid)), BladSystemu::opis(errno));
    return QString();
}

Rezultat<> BlokadaPrzyBazie::Usun()
{
    if (m_plik < 0)
        return {};
    const int usuniety = ::unlink(QFile::encodeName(m_sciezka).constData());
    const int blad = errno;
    const QString sciezka = m_sciezka;
    Pusc();
    if (usuniety != 0 && blad != ENOENT)
        return Rezultat<>::Blad(ZPowodem(
            QStringLiteral("Nie można usunąć pliku blokady [%1]!").arg(nazwaPliku(sciezka)), BladSystemu::opis(blad)));
    return {};
}

void BlokadaPrzyBazie::Pusc()
{
    if (m_plik < 0)
        return;
    ::close(m_plik);
    m_plik = -1;
    m_sciezka.clear();
}

BlokadaPrzyBazie::Sprawdzenie BlokadaPrzyBazie::Sprawdz(const TDataModuleFak &dm, const QString &nazwa)
{
    const QString sciezka = Sciezka(dm, nazwa);
    if (sciezka.isEmpty())
        return {};
    const Rezultat<FlockPliku::Zajecie> zajecie = FlockPliku::Sprawdz(sciezka);
    if (!zajecie)
        return {Stan::Nieznany,
                ZPowodem(ZPowodem(QStringLiteral("Nie można sprawdzić blokady [%1]!").arg(nazwaPliku(sciezka)),
                                  zajecie.blad()),
                         FlockPliku::PowodWDostepie(zajecie.blad()) ? kCoSprawdzic : kSprobujPonownie)};
    switch (zajecie->stan) {
    case FlockPliku::Stan::Zajety:
        return {Stan::Trzymana, QString()};
    case FlockPliku::Stan::Wolny:
        ::close(zajecie->plik);
        return {Stan::Wolna, QString()};
    case FlockPliku::Stan::Brak:
    case FlockPliku::Stan::Wziety:
    case FlockPliku::Stan::Istnieje:
        break;
    }
    return {};
}

Rezultat<QStringList>
BlokadaPrzyBazie::UsunPorzucone(const TDataModuleFak &dm, const QString &poczatek,
                                const std::function<Rezultat<bool>(const QString &reszta)> &porzucona)
{
    const QString baza = PlikBazy(dm);
    if (baza.isEmpty())
        return QStringList();
    const QDir folder = QFileInfo(baza).dir();
    const QString przed = QStringLiteral(".%1.%2").arg(QFileInfo(baza).fileName(), poczatek);
    const QString po = QStringLiteral(".lock");
    const auto nazwaBlokady = [&](const QString &nazwa) {
        return nazwa.startsWith(przed) && nazwa.endsWith(po) && nazwa.size() > przed.size() + po.size();
    };
    QStringList nieusuniete;
    // Compared by hand: the data file's name may hold what a name filter reads as a wildcard.
    for (const QString &nazwa : folder.entryList(QDir::Files | QDir::Hidden)) {
        const bool blokadaPodNazwa = nazwaBlokady(nazwa);
        // A temporary name of a lock's file: one a live Utworz holds stays, one a kill left goes once free.
        const QString plik = nazwa.sliced(1).section(QLatin1Char('.'), 0, -2);
        if (!blokadaPodNazwa
            && (!nazwa.startsWith(QLatin1Char('.')) || !nazwaBlokady(plik) || !FlockPliku::JestTymczasowa(nazwa, plik)))
            continue;
        const QString sciezka = folder.filePath(nazwa);
        // Held, gone since the folder was read, or not to be tested: tried again next time, and nothing is made.
        const Rezultat<FlockPliku::Zajecie> zastana = FlockPliku::Sprawdz(sciezka);
        if (!zastana || zastana->stan != FlockPliku::Stan::Wolny)
            continue;
        // Open, holding nothing until it is taken for its removal; closed as the object goes.
        BlokadaPrzyBazie blokada(dm);
        blokada.m_sciezka = sciezka;
        blokada.m_plik = zastana->plik;
        if (blokadaPodNazwa) {
            const Rezultat<bool> bezWlasciciela = porzucona(nazwa.sliced(przed.size()).chopped(po.size()));
            if (!bezWlasciciela)
                return bezWlasciciela.niepowodzenie();
            if (!*bezWlasciciela)
                continue;
        }
        if (const Rezultat<FlockPliku::Stan> wzieta = FlockPliku::ZajmijDoUsuniecia(blokada.m_plik, sciezka);
            !wzieta || *wzieta != FlockPliku::Stan::Wziety)
            continue;
        if (const Rezultat<> usunieta = blokada.Usun(); !usunieta)
            nieusuniete << usunieta.blad();
    }
    return nieusuniete;
}
