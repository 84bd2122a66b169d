#include "edocs/ZalegleWyniki.h"
#include "edocs/EDokumentyTestowe.h"

#include "common/BladSystemu.h"
#include "common/BlokadaPliku.h"
#include "common/BlokadaZapytania.h"
#include "common/Clock.h"
#include "common/IniFile.h"
#include "common/OdczytPliku.h"
#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/Globals.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"
#include "edocs/NadawcaTestowy.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/TrescZajecia.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZakladkaSkierowan.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"
#include "support/CzytaDoPierwszegoCzekania.h"
#include "support/FakeP1Serwer.h"
#include "support/FolderProgramuTestowy.h"
#include "support/KrokPrzedBlokadaRekordu.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string_view>

#include <cctype>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Kill points: every removal and rename of a file in the exchange folder, every lock taken on a lock file there
// (before it: the file is made and not yet locked), and every window the user is shown, is counted in a forked
// copy of the test; at the chosen one the copy kills itself (SIGKILL), before the step
// or after it. Inert until a test arms it.
namespace PunktyZabicia {

char gFolder[4096] = {};
int gPunkt = -1;
bool gPo = false;
int gZdarzenia = 0;

bool wFolderze(const char *sciezka)
{
    const size_t n = std::strlen(gFolder);
    return gPunkt >= 0 && n > 0 && sciezka && std::strncmp(sciezka, gFolder, n) == 0;
}

void przed()
{
    if (gZdarzenia == gPunkt && !gPo)
        ::raise(SIGKILL);
}

void po()
{
    if (gZdarzenia++ == gPunkt && gPo)
        ::raise(SIGKILL);
}

char gDziennik[4096] = {};

// A pause: at the first lock taken on a request's lock file the test runs another program's work, the run held
// there. Inert when empty; it runs once.
std::function<void()> gPrzystanek;

// A window shown: the user may close the program while it is open. In a forked copy its text is kept in
// the log, for the test to read.
void okno(const QString &tekst)
{
    if (gPunkt < 0)
        return;
    if (gDziennik[0] != '\0') {
        if (std::FILE *f = std::fopen(gDziennik, "ab")) {
            const QByteArray t = tekst.toUtf8() + '\0';
            std::fwrite(t.constData(), 1, size_t(t.size()), f);
            std::fclose(f);
        }
    }
    przed();
    po();
}

} // namespace PunktyZabicia

// Calls the system refuses: an unlink or an open of a path, or a rename onto one, that ends as a test set fails with
// its error, a number of times or from then on. Inert until a test sets one (Odmowa).
namespace Odmowy {

struct Zasada {
    char koniec[64] = {};
    int blad = 0;
    int razy = 0;               // -1: from then on
    std::function<void()> krok; // runs at the first refusal: what else is so at that moment
};

Zasada gUnlink[2];
Zasada gRename[2];
Zasada gOpen[2];

bool odmow(Zasada (&zasady)[2], const char *sciezka)
{
    for (Zasada &z : zasady) {
        if (z.razy == 0 || !sciezka || !std::string_view(sciezka).ends_with(z.koniec))
            continue;
        if (z.razy > 0)
            --z.razy;
        if (z.krok)
            std::exchange(z.krok, nullptr)();
        errno = z.blad;
        return true;
    }
    return false;
}

} // namespace Odmowy

extern "C" int unlink(const char *sciezka) noexcept
{
    if (Odmowy::odmow(Odmowy::gUnlink, sciezka))
        return -1;
    const bool liczy = PunktyZabicia::wFolderze(sciezka);
    if (liczy)
        PunktyZabicia::przed();
    const int r = ::unlinkat(AT_FDCWD, sciezka, 0);
    const int blad = errno;
    if (liczy)
        PunktyZabicia::po();
    errno = blad;
    return r;
}

extern "C" int open(const char *sciezka, int flagi, ...)
{
    mode_t tryb = 0;
    if ((flagi & O_CREAT) != 0 || (flagi & O_TMPFILE) == O_TMPFILE) {
        va_list argumenty;
        va_start(argumenty, flagi);
        tryb = va_arg(argumenty, mode_t);
        va_end(argumenty);
    }
    if (Odmowy::odmow(Odmowy::gOpen, sciezka))
        return -1;
    return ::openat(AT_FDCWD, sciezka, flagi, tryb);
}

extern "C" int rename(const char *z, const char *na) noexcept
{
    if (Odmowy::odmow(Odmowy::gRename, na))
        return -1;
    const bool liczy = PunktyZabicia::wFolderze(na);
    if (liczy)
        PunktyZabicia::przed();
    const int r = ::renameat(AT_FDCWD, z, AT_FDCWD, na);
    const int blad = errno;
    if (liczy)
        PunktyZabicia::po();
    errno = blad;
    return r;
}

extern "C" int flock(int plik, int operacja) noexcept
{
    bool liczy = false;
    bool przystanek = false;
    if ((PunktyZabicia::gPunkt >= 0 || PunktyZabicia::gPrzystanek) && (operacja & LOCK_EX)) {
        char sciezka[4096] = {};
        const QByteArray fd = "/proc/self/fd/" + QByteArray::number(plik);
        const ssize_t n = ::readlink(fd.constData(), sciezka, sizeof sciezka - 1);
        const std::string_view nazwa(sciezka, n > 0 ? size_t(n) : 0);
        liczy = nazwa.ends_with(".lock") && PunktyZabicia::wFolderze(sciezka);
        przystanek = PunktyZabicia::gPrzystanek && nazwa.ends_with(".txt.lock");
    }
    if (przystanek)
        std::exchange(PunktyZabicia::gPrzystanek, nullptr)();
    if (liczy)
        PunktyZabicia::przed();
    const int r = int(::syscall(SYS_flock, plik, operacja));
    const int blad = errno;
    if (liczy)
        PunktyZabicia::po();
    errno = blad;
    return r;
}

namespace {

using Rodzaj = ZajecieWierszy::Rodzaj;

// One refusal of the system's, for as long as it lives: the unlink or the open of a path that ends with `koniec` (or a
// rename onto one) fails with `blad`, `razy` times or from then on (-1); krok runs at the first.
class OdmowaSystemu
{
public:
    enum class Wywolanie { Unlink, Rename, Open };

    OdmowaSystemu(Wywolanie wywolanie, const char *koniec, int blad, int razy = -1, std::function<void()> krok = {})
        : zasada_(wolna(wywolanie == Wywolanie::Unlink   ? Odmowy::gUnlink
                        : wywolanie == Wywolanie::Rename ? Odmowy::gRename
                                                         : Odmowy::gOpen))
    {
        std::strncpy(zasada_.koniec, koniec, sizeof zasada_.koniec - 1);
        zasada_.blad = blad;
        zasada_.razy = razy;
        zasada_.krok = std::move(krok);
    }
    ~OdmowaSystemu() { zasada_ = Odmowy::Zasada(); }
    OdmowaSystemu(const OdmowaSystemu &) = delete;
    OdmowaSystemu &operator=(const OdmowaSystemu &) = delete;

private:
    static Odmowy::Zasada &wolna(Odmowy::Zasada (&zasady)[2]) { return zasady[0].razy == 0 ? zasady[0] : zasady[1]; }

    Odmowy::Zasada &zasada_;
};

const QString kLekZaleglych = QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Apap\r\nlek_dawka=1 mg\r\n"
                                             "lek_liczba=1\r\nlek_odplatnosc=100%\r\nlek_ean=\r\n");

// One of the four operations that claim rows, with the result its sender gives and the row it leaves.
struct OperacjaZalegla {
    const char *nazwa;
    Rodzaj rodzaj;
    QByteArray wynik;
    QString statusPo; // the row's status once the result is stored
};

const OperacjaZalegla kOperacjeZalegle[] = {
    {"e-prescription send",
     Rodzaj::WysylkaLinii,
     "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n[Answer_1]\r\n"
     "NumerRecepty=N1\r\nKluczRecepty=K1\r\n",
     QStringLiteral("OK")},
    {"e-prescription cancellation", Rodzaj::AnulowanieLinii, "[Answer]\r\nStatus=OK\r\n", QStringLiteral("Anulowana")},
    {"referral send",
     Rodzaj::WysylkaSkierowania,
     "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=KS\r\nKodPakietuRecept=1111\r\nDocumentNumer=NS\r\n",
     QStringLiteral("OK")},
    {"referral cancellation", Rodzaj::AnulowanieSkierowania, "[Answer]\r\nStatus=OK\r\n", QStringLiteral("Anulowana")},
};

// A result file that does not match the request of its one row, with why.
struct NiezgodnyWynik {
    const char *nazwa;
    Rodzaj rodzaj;
    QByteArray wynik;
    QString (*powod)(); // built when read: the texts are statics of another file
};

const QByteArray kPoczatekWysylki = "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n";

const NiezgodnyWynik kNiezgodneWyniki[] = {
    {"a document the request did not name",
     Rodzaj::WysylkaLinii,
     kPoczatekWysylki
         + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\nNumerRecepty=N2\r\n"
           "KluczRecepty=K2\r\n",
     [] { return WymianaZNadawca::kDokumentSpozaZapytania.arg(2); }},
    {"a cancellation with a second document",
     Rodzaj::AnulowanieLinii,
     "[Answer]\r\nStatus=OK\r\n[Answer_1]\r\nNumerRecepty=A1\r\nKluczRecepty=\r\n[Answer_2]\r\nNumerRecepty=A2\r\n"
     "KluczRecepty=\r\n",
     [] { return WymianaZNadawca::kDokumentSpozaZapytania.arg(2); }},
    {"fewer documents than the request's lines",
     Rodzaj::WysylkaLinii,
     kPoczatekWysylki,
     [] { return WymianaZNadawca::kBrakDokumentuZapytania.arg(1); }},
    {"a key without its document's number",
     Rodzaj::WysylkaLinii,
     kPoczatekWysylki + "[Answer_1]\r\nNumerRecepty=\r\nKluczRecepty=K1\r\n",
     [] { return WymianaZNadawca::kDokumentBezNumeru.arg(1); }},
    {"a number other than the document's",
     Rodzaj::WysylkaSkierowania,
     "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=KS\r\nKodPakietuRecept=1111\r\nDocumentNumer=NS\r\n[Answer_1]\r\n"
     "NumerRecepty=NX\r\nKluczRecepty=\r\n",
     [] { return WymianaZNadawca::kObcyNumer.arg(QStringLiteral("NS")); }},
    {"a send cut in its document",
     Rodzaj::WysylkaLinii,
     kPoczatekWysylki + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRe",
     [] { return WymianaZNadawca::kWynikUrwany; }},
    {"a cancellation cut in its status",
     Rodzaj::AnulowanieSkierowania,
     "[Answer]\r\nStat",
     [] { return WymianaZNadawca::kWynikUrwany; }},
};

// The result another run stored over a row while a first run's result waited: its own document and keys.
WymianaZNadawca::Wynik wynikDrugiejWysylki()
{
    WymianaZNadawca::Wynik wynik;
    wynik.Status = QStringLiteral("OK");
    wynik.KluczPakietuRecept = QStringLiteral("PAK2");
    wynik.KodPakietuRecept = QStringLiteral("2222");
    wynik.DocumentNumer = QStringLiteral("NS2");
    wynik.Dokumenty.append({QStringLiteral("N2"), QStringLiteral("1"), QStringLiteral("K2")});
    return wynik;
}

class ZalegleWynikiTest : public EDokumentyTestowe
{
protected:
    ZalegleWynikiTest()
        : EDokumentyTestowe(QStringLiteral("nrKsiegiRejestrowejNumer=01\r\n_TypWystawcyDokumentu=1\r\n"))
    {}

    // A row the operation works on: unsent for a send, sent with its key for a cancellation.
    int dodaj(Rodzaj r)
    {
        const QString status = jestWysylka(r) ? QString() : QStringLiteral("OK");
        Zapytanie q(&modul->ADOBaza);
        if (jestLinia(r))
            EXPECT_TRUE(
                Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, "
                                               "rodzaj, nazwa, tresc, pin, kluczPakiet, KluczRecepty, idrecepty) "
                                               "values (?, ?, ?, ?, 'Rp', 'G', 'Apap', ?, '', ?, ?, '')"),
                                {okno.Profil.ids,
                                 okno.Pacjent.idp,
                                 kDzien,
                                 status,
                                 kLekZaleglych,
                                 jestWysylka(r) ? QString() : QStringLiteral("PAK0"),
                                 jestWysylka(r) ? QString() : QStringLiteral("KR0")},
                                false)));
        else
            EXPECT_TRUE(
                Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, nazwa, "
                                               "nfz, tresc, status, pin, klucz, numer) values (?, ?, ?, 30, "
                                               "'Konsultacja', '', 'Title=Konsultacja', ?, '', ?, ?)"),
                                {okno.Profil.ids,
                                 okno.Pacjent.idp,
                                 kDzien,
                                 status,
                                 jestWysylka(r) ? QString() : QStringLiteral("KS0"),
                                 jestWysylka(r) ? QString() : QStringLiteral("NS0")},
                                false)));
        return int(q.ostatnieId());
    }
    // The row's status and its marked column (the key of an unsent row).
    QPair<QString, QString> stan(Rodzaj r, int id)
    {
        if (jestLinia(r)) {
            const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
            return w && w->has_value() ? qMakePair((*w)->status, (*w)->kluczPakiet) : QPair<QString, QString>();
        }
        const Rezultat<std::optional<WierszSkierowania>> w = ESkierowaniaWBazie::Wczytaj(*modul, id);
        return w && w->has_value() ? qMakePair((*w)->status, (*w)->klucz) : QPair<QString, QString>();
    }
    // Runs the operation on the row through its button, on the data file's connection given (the fixture's when
    // none).
    void uruchom(Rodzaj r, int id, TDataModuleFak *baza = nullptr)
    {
        TDataModuleFak &dm = baza ? *baza : *modul;
        ZalegleWyniki &zalegleProgramu = baza ? zalegleDrugiego : zalegle;
        const WysylkaERecept::Interakcja i = okna();
        if (jestLinia(r)) {
            SiatkaTestowa siatka;
            siatka.dodajRecepte(id, stan(r, id).first);
            siatka.wiersze.last().klucz = stan(r, id).second;
            WysylkaERecept w(okno.Kontekst(), dm, zalegleProgramu);
            if (jestWysylka(r))
                w.ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijJedna, siatka, 0, i);
            else
                w.ButtonAnulujRecepteClick(siatka, 0, i);
            return;
        }
        ZakladkaSkierowan::Interakcja s;
        s.komunikat = i.komunikat;
        s.pytanie = i.pytanie;
        s.pokazBlad = i.pokazBlad;
        s.otworzStrone = [](const QString &) {};
        s.odswiezListe = [](int) {};
        ZakladkaSkierowan(okno.Kontekst(), dm, zalegleProgramu)
            .SkierowanieWyslij(jestWysylka(r) ? ZakladkaSkierowan::Tryb::Wyslij : ZakladkaSkierowan::Tryb::Anuluj,
                               SiatkaTestowa::Skierowanie(dm, id),
                               0,
                               s);
    }
    // The windows a run shows: each kept in the test's lists and a kill point; every question answered "Tak".
    WysylkaERecept::Interakcja okna()
    {
        WysylkaERecept::Interakcja i;
        i.komunikat = [this](const QString &t) {
            if (przyKomunikacie)
                przyKomunikacie(t);
            komunikaty << t;
            PunktyZabicia::okno(t);
        };
        i.pytanie = [this](const QString &t) {
            pytania << t;
            PunktyZabicia::okno(t);
            return true;
        };
        i.pokazBlad = [this](const QString &s, const QVector<WymianaZNadawca::Wiersz> &w) {
            bledy << s;
            wierszeBledu = w;
            PunktyZabicia::okno(s);
        };
        i.wybierzPacjenta = [] {};
        i.odswiezListe = [](int) {};
        return i;
    }
    bool dokoncz(ZalegleWyniki::Tryb tryb = ZalegleWyniki::Tryb::PrzedWysylka)
    {
        return zalegle
            .Dokoncz(
                *modul,
                gKonfiguracja.Foldery,
                [this](const QString &t) {
                    komunikaty << t;
                    PunktyZabicia::okno(t);
                },
                tryb)
            .zmiana;
    }
    // What a run that ended unseen leaves: its claim on disk beside its request and the sender's result.
    std::optional<ZajecieWierszy> porzuconaWysylka(Rodzaj r, int id, const QByteArray &wynik)
    {
        std::optional<ZajecieWierszy> z(std::in_place, *modul, r);
        const QPair<QString, QString> s = stan(r, id);
        z->Dodaj(id, jestWysylka(r) ? s.second : s.first, QStringLiteral("Dokument %1").arg(id));
        EXPECT_TRUE(WartoscRezultatu(z->Zajmij()));
        // The run's files carry its name, as its claims do.
        const QString zapytanie = folder + z->Przebieg() + QStringLiteral(".txt");
        zapytania.insert(id, zapytanie);
        EXPECT_TRUE(Udany(z->Zachowaj(zapytanie)));
        EXPECT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
        EXPECT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie), wynik));
        return z;
    }

    // The run's program ended: its lock names a process that is gone.
    void porzuc(std::optional<ZajecieWierszy> &zajecie, int id)
    {
        zajecie.reset();
        ASSERT_TRUE(TestSupport::writeAll(zajecieNaDysku(id) + QStringLiteral(".lock"),
                                          "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    }
    // The row still marked by a claim or as possibly taken.
    bool oznaczony(Rodzaj r, int id)
    {
        const QPair<QString, QString> s = stan(r, id);
        return jestWysylka(r) ? NiepewneWysylkiWBazie::Niepewna(s.first, s.second)
                              : NiepewneWysylkiWBazie::AnulowanieNiepewne(s.first);
    }
    QStringList pliki() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    // Sets the row's marked column, as another program writing it would.
    void jednaZmiana(Rodzaj r, int id, const QString &wartosc)
    {
        const QString kolumna = jestWysylka(r)
                                    ? (jestLinia(r) ? QStringLiteral("kluczPakiet") : QStringLiteral("klucz"))
                                    : QStringLiteral("status");
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(
            q.wykonaj(QStringLiteral("update %1 set %2 = ? where ider = ?")
                          .arg(jestLinia(r) ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania"), kolumna),
                      {wartosc, id},
                      false)));
    }
    QString zajecieNaDysku(int id) const { return ZajecieWierszy::SciezkaZajecia(zapytania.value(id)); }

    QHash<int, QString> zapytania;                 // the request of each row's abandoned run
    QVector<WymianaZNadawca::Wiersz> wierszeBledu; // the rows of the last result window
    // Looks at the folder as a run's message is shown.
    std::function<void(const QString &tekst)> przyKomunikacie;
};

// A run whose program ended while the sender ran (its claim and the sender's result are on disk): a live run's
// claim is left alone; once nobody holds it, the result is stored over the rows, the user is told, and the
// request, result and claim go. The same store over a row another run claimed since stores nothing, tells that
// the document may be issued twice (naming both), keeps the result in a file the message names and tells it once;
// that file stays.
TEST_F(ZalegleWynikiTest, AResultLeftByARunThatEndedIsStoredOnlyOverItsOwnClaim)
{
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        EXPECT_FALSE(dokoncz()) << "a live run's claim is its own";
        EXPECT_NE(stan(o.rodzaj, id).first, o.statusPo);
        zajecie.reset();
        // The killed program's lock names a process that is gone.
        ASSERT_TRUE(TestSupport::writeAll(zajecieNaDysku(id) + QStringLiteral(".lock"),
                                          "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie))
            << komunikaty[0].toStdString();
        EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("Dokument %1").arg(id)));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

        // Another run claimed the row after this one: this run's result is not stored over that claim.
        komunikaty.clear();
        const int drugi = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> pierwsza = porzuconaWysylka(o.rodzaj, drugi, o.wynik);
        const QString przedDruga = stan(o.rodzaj, drugi).first;
        ZajecieWierszy druga(*modul, o.rodzaj);
        druga.Dodaj(drugi, jestWysylka(o.rodzaj) ? stan(o.rodzaj, drugi).second : przedDruga);
        ASSERT_TRUE(WartoscRezultatu(druga.Zajmij()));
        const QPair<QString, QString> zajetyPrzezDruga = stan(o.rodzaj, drugi);
        pierwsza.reset();
        EXPECT_FALSE(dokoncz());
        EXPECT_EQ(stan(o.rodzaj, drugi), zajetyPrzezDruga);
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? PrzebiegWymiany::kDwukrotnie
                                                                   : PrzebiegWymiany::kAnulowanieNiezapisane))
            << komunikaty[0].toStdString();
        if (jestWysylka(o.rodzaj)) {
            EXPECT_TRUE(komunikaty[0].contains(
                PrzebiegWymiany::kDokumentDrugiejWysylki.arg(PrzebiegWymiany::kDrugaWysylkaTrwa)))
                << komunikaty[0].toStdString();
            EXPECT_TRUE(komunikaty[0].contains(
                o.rodzaj == Rodzaj::WysylkaLinii
                    ? PrzebiegWymiany::kDokumentTejWysylki.arg(QStringLiteral("N1"), QStringLiteral("K1"))
                    : PrzebiegWymiany::kDokumentTejWysylki.arg(QStringLiteral("NS"), QStringLiteral("KS"))));
        }
        const QString zachowany = PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(zapytania.value(drugi));
        EXPECT_TRUE(komunikaty[0].endsWith(QDir::toNativeSeparators(zachowany)));
        EXPECT_TRUE(QFile::exists(zajecieNaDysku(drugi)));
        // Told once; kept until the row takes it.
        EXPECT_FALSE(dokoncz());
        EXPECT_EQ(komunikaty.size(), 1);
        // The second run sent nothing: the row is this run's again and takes its result.
        ASSERT_TRUE(Udany(druga.Zwolnij()));
        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(o.rodzaj, drugi).first, o.statusPo);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(zachowany).fileName()})
            << "what a message named as kept stays";
        ASSERT_TRUE(QFile::remove(zachowany));
    }
}

// A claim whose program was killed is settled by the next pickup, on this computer and on any other that shares
// the folder, whatever was left under its lock's name: nothing, an empty file (an earlier version killed between
// making its lock file and writing its holder into it), an earlier version's lock naming a process that has
// ended here, or one naming a program of another computer; with the ".rmlock" an earlier version left beside
// it. The result is stored and told once, and nothing of the run stays in the folder.
TEST_F(ZalegleWynikiTest, AClaimWhoseHolderDiedIsSettledByTheNextPickupOnAnyComputer)
{
    const struct {
        const char *nazwa;
        std::optional<QByteArray> blokada;
    } kPozostawione[] = {
        {"no lock file", std::nullopt},
        {"an empty lock file", QByteArray("")},
        {"a lock of a process that ended", "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"a lock of a program on another computer", QByteArray::number(::getpid()) + "\nKardelo\ninny-komputer\n"},
    };
    for (const auto &p : kPozostawione) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
        const QString blokada = zajecieNaDysku(id) + QStringLiteral(".lock");
        zajecie.reset();
        if (p.blokada) {
            ASSERT_TRUE(TestSupport::writeAll(blokada, *p.blokada));
            ASSERT_TRUE(TestSupport::writeAll(blokada + QStringLiteral(".rmlock"), *p.blokada));
        }
        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
        EXPECT_EQ(pliki(), QStringList());
    }
}

// A claim lock a live process holds keeps its claim from every pickup, whatever the lock file holds; the
// holder's lock file goes with its lock.
TEST_F(ZalegleWynikiTest, AClaimALiveProcessHoldsIsLeftAloneAndItsLockFileGoesWithIt)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
    const QString blokada = zajecieNaDysku(id) + QStringLiteral(".lock");
    zajecie.reset();
    EXPECT_FALSE(QFileInfo::exists(blokada)) << "a lock file goes with its holder's lock";
    BlokadaPliku zywa;
    const Rezultat<BlokadaPliku::Stan> wziete = zywa.sprobuj(blokada);
    ASSERT_TRUE(wziete && *wziete == BlokadaPliku::Stan::Nasza);
    EXPECT_FALSE(dokoncz());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
    EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id)));
    zywa.usun();
    EXPECT_TRUE(dokoncz());
    EXPECT_EQ(pliki(), QStringList());
}

// The lock of a run beside the data file, named by the run.
QString blokadaPrzebiegu(const TDataModuleFak &dm, const QString &przebieg)
{
    return BlokadaPrzyBazie::Sciezka(dm, NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(przebieg));
}

// The run names itself on disk, its lock beside the data file first, before it marks a row: a run whose lock cannot
// be taken (here a folder stands under its name) names nothing and marks nothing, whether it names itself first or
// claims its rows at once, and leaves no file of its own.
TEST_F(ZalegleWynikiTest, ARunIsLiveBeforeItsFirstMarkAndOneWhoseLockCannotBeTakenMarksNothing)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    {
        ZajecieWierszy z(*modul, Rodzaj::WysylkaLinii);
        z.Dodaj(id, QString());
        ASSERT_TRUE(Udany(z.Zglos(folder + z.Przebieg() + QStringLiteral(".txt"))));
        EXPECT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(*modul, z.Przebieg())),
                  NiepewneWysylkiWBazie::StanPrzebiegu::Trwa)
            << "live before its first mark";
        EXPECT_FALSE(oznaczony(Rodzaj::WysylkaLinii, id));
        ASSERT_TRUE(Udany(z.Usun()));
    }
    for (const bool zgloszenie : {true, false}) {
        SCOPED_TRACE(zgloszenie ? "named first" : "claimed at once");
        ZajecieWierszy z(*modul, Rodzaj::WysylkaLinii);
        z.Dodaj(id, QString());
        const QString blokada = blokadaPrzebiegu(*modul, z.Przebieg());
        ASSERT_TRUE(QDir().mkdir(blokada));
        if (zgloszenie)
            EXPECT_FALSE(z.Zglos(folder + z.Przebieg() + QStringLiteral(".txt")));
        else
            EXPECT_FALSE(z.Zajmij());
        EXPECT_FALSE(oznaczony(Rodzaj::WysylkaLinii, id));
        EXPECT_EQ(pliki(), QStringList());
        ASSERT_TRUE(QDir().rmdir(blokada));
    }
}

// A run whose claim cannot be written after its lock beside the data file was made sends nothing and leaves neither
// its claim nor that lock's file, which would read to every program as a run nobody picked up.
TEST_F(ZalegleWynikiTest, ARunWhoseClaimCannotBeWrittenLeavesNoLockFileBesideTheDataFile)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    {
        const OdmowaSystemu odmowa(OdmowaSystemu::Wywolanie::Rename, ".zajecie", EIO);
        uruchom(Rodzaj::WysylkaLinii, id);
    }
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(WysylkaERecept::kNieWyslano)) << komunikaty[0].toStdString();
    EXPECT_FALSE(nadawcaUruchomiony());
    EXPECT_FALSE(oznaczony(Rodzaj::WysylkaLinii, id));
    EXPECT_EQ(pliki(), QStringList());
    EXPECT_EQ(QDir(katalog.path()).entryList({QStringLiteral(".dane.rec.wysylka-*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// A claim that waits for its pickup while another program holds its run's lock beside the data file (its sender
// posts on) is left alone: nothing is settled or told until the lock is free.
TEST_F(ZalegleWynikiTest, AClaimWhoseRunsLockAnotherProgramHoldsIsLeftAlone)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
    const QString przebieg = zajecie->Przebieg();
    zajecie.reset();
    BlokadaPrzyBazie nadawca(*modul);
    ASSERT_EQ(WartoscRezultatu(nadawca.Zajmij(NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(przebieg))),
              BlokadaPrzyBazie::Zastana::Wzieta);
    EXPECT_FALSE(dokoncz());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
    EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id)));
    nadawca.Pusc();
    EXPECT_TRUE(dokoncz());
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
    EXPECT_EQ(pliki(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(blokadaPrzebiegu(*modul, przebieg))) << "a settled run leaves no lock file";
}

// The lock file beside the data file goes before the claim: one that cannot go is told, the claim stays, and the
// next pickup removes the lock file and then the claim. Till then, and after, a program of another exchange folder
// never reads the settled run as one nobody picked up.
TEST_F(ZalegleWynikiTest, ARunsLockFileThatCannotGoIsToldAndTheNextPickupRemovesIt)
{
    ASSERT_TRUE(polaczDrugi());
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
    const QString przebieg = zajecie->Przebieg();
    const QString zajeta = stan(Rodzaj::WysylkaLinii, id).second;
    zajecie.reset();
    const QString blokada = blokadaPrzebiegu(*modul, przebieg);
    {
        const OdmowaSystemu odmowa(
            OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(blokada).fileName().right(41)), EIO, 1);
        (void)dokoncz();
    }
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
    const QString bledy = komunikaty.join(u'|');
    EXPECT_TRUE(
        bledy.contains(QStringLiteral("Nie można usunąć pliku blokady [%1]!").arg(QDir::toNativeSeparators(blokada))))
        << bledy.toStdString();
    EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id))) << "the claim stays for the next pickup";
    EXPECT_TRUE(QFileInfo::exists(blokada));

    ZalegleWyniki nastepny;
    QStringList powiedziane;
    (void)nastepny.Dokoncz(*modul, gKonfiguracja.Foldery, [&](const QString &t) { powiedziane << t; });
    EXPECT_FALSE(QFileInfo::exists(blokada));
    EXPECT_FALSE(QFileInfo::exists(zajecieNaDysku(id)));
    EXPECT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(drugi, przebieg)),
              NiepewneWysylkiWBazie::StanPrzebiegu::Zakonczony);
    Konfiguracja::SekcjaFoldery inny = gKonfiguracja.Foldery;
    inny.FolderDokumentow = katalog.filePath(QStringLiteral("inne-konto/"));
    const ZalegleWyniki::Dokonczenie wInnym = zalegleDrugiego.Dokoncz(drugi, inny, [](const QString &) {});
    EXPECT_FALSE(wInnym.obce.contains(zajeta)) << "an ended run's mark, asked about";
    EXPECT_FALSE(wInnym.trwajace.contains(zajeta));
}

// A run that removed its lock file beside the data file and then could not remove its claim is settled to every
// program: the pickup of its own folder settles the claim without making that file again, which would read to every
// other program as the lock of a live run, and then of one nobody picked up. Another program reads the run as ended
// while the pickup settles it (here at the removal of its request, refused once), and after.
TEST_F(ZalegleWynikiTest, APickupOfAClaimWhoseRunsLockFileIsGoneDoesNotMakeItAgain)
{
    ASSERT_TRUE(polaczDrugi());
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
    const QString przebieg = zajecie->Przebieg();
    zajecie.reset();
    ASSERT_TRUE(QFile::remove(blokadaPrzebiegu(*modul, przebieg)));
    const auto stanDlaInnego = [&] {
        return WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(drugi, przebieg));
    };
    std::optional<NiepewneWysylkiWBazie::StanPrzebiegu> wTrakcie;
    {
        const OdmowaSystemu odmowa(
            OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(zapytania.value(id)).fileName()), EIO, 1, [&] {
                wTrakcie = stanDlaInnego();
            });
        (void)dokoncz();
    }
    EXPECT_EQ(wTrakcie, std::optional(NiepewneWysylkiWBazie::StanPrzebiegu::Zakonczony));
    EXPECT_EQ(stanDlaInnego(), NiepewneWysylkiWBazie::StanPrzebiegu::Zakonczony);
    EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id))) << "the claim stays for the next pickup";
    (void)dokoncz();
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
    EXPECT_EQ(pliki(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(blokadaPrzebiegu(*modul, przebieg)));
}

// The pickup of a run's own folder settles the run's claim only under the run's lock beside the data file, or once
// nothing stands under the lock's name: an open of the file that found nothing for an instant, and its removal byte
// that another program's sweep held for an instant, are tried again. So it never settles the claim leaving the free
// file behind, which its own next pickup, and every other program, would read as a send begun by a program of another
// exchange folder that nobody picked up.
TEST_F(ZalegleWynikiTest, APickupSettlesItsRunUnderItsLockAndNeverTellsItAsAnotherFoldersAfter)
{
    for (const bool otwarcie : {true, false}) {
        SCOPED_TRACE(otwarcie ? "its open found no file once" : "its removal byte was held for an instant");
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
        const QString przebieg = zajecie->Przebieg();
        const QString zajeta = stan(Rodzaj::WysylkaLinii, id).second;
        zajecie.reset();
        const QString blokada = blokadaPrzebiegu(*modul, przebieg);
        ASSERT_TRUE(QFileInfo::exists(blokada));
        {
            // The sweep's byte, taken before the take's first lock call and let go before its third.
            int wywolanie = 0;
            int usuwanie = -1;
            std::optional<OdmowaSystemu> brakPliku;
            std::optional<KrokPrzedBlokadaRekordu> zamiatanie;
            if (otwarcie) {
                brakPliku.emplace(
                    OdmowaSystemu::Wywolanie::Open, qPrintable(QFileInfo(blokada).fileName().right(41)), ENOENT, 1);
            } else {
                zamiatanie.emplace(
                    blokada,
                    [&] {
                        ++wywolanie;
                        if (wywolanie == 1) {
                            usuwanie = ::open(QFile::encodeName(blokada).constData(), O_RDWR | O_CLOEXEC);
                            EXPECT_EQ(TestSupport::ZablokujBajty(usuwanie, 1, 1), 0);
                        } else if (wywolanie == 3) {
                            ::close(std::exchange(usuwanie, -1));
                        }
                    },
                    0,
                    -1);
            }
            (void)dokoncz();
            if (usuwanie >= 0)
                ::close(usuwanie);
        }
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        EXPECT_FALSE(QFileInfo::exists(zajecieNaDysku(id))) << komunikaty.join(u'|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(blokada)) << "the settled run's lock file stays";
        const ZalegleWyniki::Dokonczenie nastepna =
            zalegle.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
        EXPECT_FALSE(nastepna.obce.contains(zajeta)) << "its own run read as another exchange folder's";
        EXPECT_EQ(WartoscRezultatu(NiepewneWysylkiWBazie::SprawdzPrzebieg(*modul, przebieg)),
                  NiepewneWysylkiWBazie::StanPrzebiegu::Zakonczony);
    }
}

// A pickup of its own folder whose take over of its run's lock beside the data file keeps failing (a signal interrupts
// every call, the system has no lock to give, or refuses one to avoid a deadlock) made nothing: its refusal of the
// claim says that it cannot tell whether the send goes on, names the lock file with the reason and says to try again in
// a moment, not to look for a link, a folder, rights or room on the disk. The claim and its rows stay, and the next
// pickup settles them.
TEST_F(ZalegleWynikiTest, APickupThatCannotTakeItsRunsLockOverSaysWhyAndToTryAgain)
{
    for (const int blad : {EINTR, ENOLCK, EDEADLK}) {
        SCOPED_TRACE(BladSystemu::opis(blad).toStdString());
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
        const QString przebieg = zajecie->Przebieg();
        zajecie.reset();
        const QString blokada = blokadaPrzebiegu(*modul, przebieg);
        {
            const KrokPrzedBlokadaRekordu odmowa(blokada, {}, blad, -1);
            EXPECT_FALSE(dokoncz());
        }
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_EQ(komunikaty[0].toStdString(),
                  ZPowodem(ZPowodem(ZajecieWierszy::kOdrzucone.arg(QDir::toNativeSeparators(zajecieNaDysku(id))),
                                    ZajecieWierszy::kBlokadaPrzebieguNieprzejeta),
                           ZPowodem(ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!")
                                                 .arg(QDir::toNativeSeparators(blokada)),
                                             BladSystemu::opis(blad)),
                                    BlokadaPrzyBazie::kSprobujPonownie))
                      .toStdString());
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id)));
        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        EXPECT_FALSE(QFileInfo::exists(blokada));
    }
}

// What a pickup meets again at every refill it tells once while the program runs: a claim's own text (here its
// request cannot be removed, and no row holds the claim any more), and a run's lock file beside the data file that no
// mark names and that cannot go.
TEST_F(ZalegleWynikiTest, WhatAPickupMeetsAgainAtEveryRefillIsToldOnce)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
    ASSERT_TRUE(Udany(zajecie->Zwolnij()));
    zajecie.reset();
    ASSERT_TRUE(QFile::remove(PlikiPrzebiegu::SciezkaWyniku(zapytania.value(id))));
    const QString porzucona = blokadaPrzebiegu(*modul, QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    ASSERT_TRUE(TestSupport::writeAll(porzucona, QByteArray()));
    const OdmowaSystemu zapytanieZostaje(
        OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(zapytania.value(id)).fileName()), EIO);
    const OdmowaSystemu blokadaZostaje(
        OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(porzucona).fileName().right(41)), EIO);
    for (int i = 0; i < 3; ++i)
        (void)dokoncz(ZalegleWyniki::Tryb::PrzyOdswiezeniu);
    const QString zapytanie = ZPowodem(
        PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(zapytania.value(id))), BladSystemu::opis(EIO));
    const QString blokada =
        ZPowodem(QStringLiteral("Nie można usunąć pliku blokady [%1]!").arg(QDir::toNativeSeparators(porzucona)),
                 BladSystemu::opis(EIO));
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), (zapytanie + u'|' + blokada).toStdString());
    EXPECT_FALSE(oznaczony(Rodzaj::WysylkaLinii, id));
}

// A run's lock file beside the data file that nobody holds and that no row's mark names (its run was killed between
// its lock and its first mark) is removed by the pickup. A live run's lock stays, as does the lock of a run whose
// marked rows wait for the pickup of its own exchange folder.
TEST_F(ZalegleWynikiTest, APickupRemovesARunsLockFileThatNoMarkNames)
{
    ASSERT_TRUE(polaczDrugi());
    const QString porzucony = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    ASSERT_TRUE(TestSupport::writeAll(blokadaPrzebiegu(*modul, porzucony), QByteArray()));
    ZajecieWierszy zywy(*modul, Rodzaj::WysylkaLinii);
    zywy.Dodaj(dodaj(Rodzaj::WysylkaLinii), QString());
    ASSERT_TRUE(Udany(zywy.Zglos(folder + zywy.Przebieg() + QStringLiteral(".txt"))));
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> nieodebrany = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
    const QString przebieg = nieodebrany->Przebieg();
    nieodebrany.reset();
    Konfiguracja::SekcjaFoldery inny = gKonfiguracja.Foldery;
    inny.FolderDokumentow = katalog.filePath(QStringLiteral("inne-konto/"));

    const ZalegleWyniki::Dokonczenie wInnym = zalegleDrugiego.Dokoncz(drugi, inny, [](const QString &) {});
    EXPECT_FALSE(QFileInfo::exists(blokadaPrzebiegu(*modul, porzucony)));
    EXPECT_TRUE(QFileInfo::exists(blokadaPrzebiegu(*modul, zywy.Przebieg())));
    EXPECT_TRUE(QFileInfo::exists(blokadaPrzebiegu(*modul, przebieg)));
    EXPECT_TRUE(wInnym.obce.contains(stan(Rodzaj::WysylkaLinii, id).second));
    ASSERT_TRUE(Udany(zywy.Usun()));
}

// The data file is locked by another program when the answer comes: nothing is stored, the user is told the
// result is kept and where, and the next click stores it before anything is asked or sent.
TEST_F(ZalegleWynikiTest, AResultThatCameWhileTheDataFileWasLockedIsStoredBeforeTheNextQuestion)
{
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        pytania.clear();
        bledy.clear();
        const int id = dodaj(o.rodzaj);
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), o.wynik));
        std::optional<BlokadaZapisu> blokada;
        WymianaZNadawca::OknoOczekiwania = [&](bool widoczne) {
            if (widoczne)
                blokada.emplace(modul->ADOBaza, plik);
        };
        uruchom(o.rodzaj, id);
        WymianaZNadawca::OknoOczekiwania = nullptr;
        blokada.reset();
        EXPECT_TRUE(bledy.isEmpty());
        EXPECT_NE(stan(o.rodzaj, id).first, o.statusPo);
        const QStringList zachowane = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
        ASSERT_EQ(zachowane.size(), 1);
        ASSERT_FALSE(komunikaty.isEmpty());
        EXPECT_EQ(komunikaty.last(),
                  PrzebiegWymiany::kZapiszePozniej.arg(QDir::toNativeSeparators(folder + zachowane[0])));

        komunikaty.clear();
        pytania.clear();
        QFile::remove(prog(QStringLiteral("wynik.out")));
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        uruchom(o.rodzaj, id);
        EXPECT_TRUE(pytania.isEmpty()) << pytania.join(u'|').toStdString();
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("zapytanie.bin")))) << "nothing is sent again";
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    }
}

// A result file whose documents do not match its request, read right after its run or found later: nothing is
// stored from it, the rows stay marked as possibly taken, the file is kept and named with why; the claim and
// the request go, and the refused file is not told again.
TEST_F(ZalegleWynikiTest, AResultThatDoesNotMatchItsRequestIsRefusedKeptAndNamed)
{
    for (const NiezgodnyWynik &n : kNiezgodneWyniki) {
        SCOPED_TRACE(n.nazwa);
        komunikaty.clear();
        const int id = dodaj(n.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(n.rodzaj, id, n.wynik);
        const QPair<QString, QString> oznaczonyPrzedWynikiem = stan(n.rodzaj, id);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));
        const QString wynik = QFileInfo(PlikiPrzebiegu::SciezkaWyniku(zapytania.value(id))).fileName();
        EXPECT_FALSE(dokoncz());
        EXPECT_EQ(stan(n.rodzaj, id), oznaczonyPrzedWynikiem);
        EXPECT_EQ(komunikaty.join(u'|').toStdString(),
                  ZPowodem(PrzebiegWymiany::kNiezgodnyWynik.arg(QDir::toNativeSeparators(folder + wynik)), n.powod())
                      .toStdString());
        EXPECT_EQ(pliki(), QStringList{wynik});
        EXPECT_FALSE(dokoncz());
        EXPECT_EQ(komunikaty.size(), 1);
        ASSERT_TRUE(QFile::remove(folder + wynik));

        // The same file right after the run.
        komunikaty.clear();
        bledy.clear();
        const int teraz = dodaj(n.rodzaj);
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), n.wynik));
        uruchom(n.rodzaj, teraz);
        QFile::remove(prog(QStringLiteral("wynik.out")));
        EXPECT_TRUE(bledy.isEmpty());
        EXPECT_TRUE(oznaczony(n.rodzaj, teraz));
        const QStringList zostaly = pliki();
        ASSERT_EQ(zostaly.size(), 1);
        EXPECT_TRUE(zostaly[0].endsWith(QStringLiteral(".out"))) << zostaly[0].toStdString();
        EXPECT_EQ(
            komunikaty.join(u'|').toStdString(),
            ZPowodem(PrzebiegWymiany::kNiezgodnyWynik.arg(QDir::toNativeSeparators(folder + zostaly[0])), n.powod())
                .toStdString());
        ASSERT_TRUE(QFile::remove(folder + zostaly[0]));
    }
}

// The result of a sender that could not lock its request, as Vesperin writes it: "ERROR", its description opening
// with the shared mark and the lock's failure under it, and no document, as it read no request.
QByteArray wynikBezBlokady(const QString &zapytanie, const QString &powod)
{
    return Cp1250::encode(QStringLiteral("[Answer]\r\nStatus=ERROR\r\nStatusInfo=") + PlikiWymiany::Wynik::bezBlokady()
                          + QStringLiteral("#$##$#Nie można zablokować pliku zapytania [%1]!#$##$#%2\r\nKomunikat=\r\n"
                                           "Wersja=5.3.3.0\r\nInformacje_num=0\r\nKluczPakietuRecept=\r\n"
                                           "KodPakietuRecept=\r\nDocumentNumer=\r\n")
                                .arg(zapytanie, powod));
}

// A sender that could not lock its request read and sent nothing, and its result says so without naming a
// document. Read right after its run, or by the pickup of a run killed before it read it, the rows go back and
// the run tells the send as failed with the sender's reason, as any error before the post. Whatever stands under
// the request's name then (the request, a link, a FIFO, a folder) does not keep them; a folder that cannot go is
// named.
TEST_F(ZalegleWynikiTest, AResultOfASenderRefusedItsLockGivesTheRowsBack)
{
    const QString cel = katalog.filePath(QStringLiteral("cel.txt"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "PESEL=44051401359\r\n"));
    const struct {
        const char *nazwa;
        QString powod; // the sender's reason
        bool (*podmien)(const QByteArray &zapytanie, const QByteArray &cel);
    } kPodmiany[] = {
        {"the request, its lock refused by the system",
         BladSystemu::opis(ENOLCK),
         [](const QByteArray &, const QByteArray &) { return true; }},
        {"a link",
         QStringLiteral("plik jest dowiązaniem symbolicznym"),
         [](const QByteArray &z, const QByteArray &c) {
             return ::unlink(z.constData()) == 0 && ::symlink(c.constData(), z.constData()) == 0;
         }},
        {"a FIFO",
         QStringLiteral("nie jest zwykłym plikiem"),
         [](const QByteArray &z, const QByteArray &) {
             return ::unlink(z.constData()) == 0 && ::mkfifo(z.constData(), 0600) == 0;
         }},
        {"a folder",
         QStringLiteral("nie jest zwykłym plikiem"),
         [](const QByteArray &z, const QByteArray &) {
             return ::unlink(z.constData()) == 0 && ::mkdir(z.constData(), 0700) == 0;
         }},
    };
    for (const bool wPrzebiegu : {true, false}) {
        for (size_t p = 0; p < std::size(kPodmiany); ++p) {
            const OperacjaZalegla &o = kOperacjeZalegle[p];
            SCOPED_TRACE(std::string(wPrzebiegu ? "the run, " : "the pickup, ") + kPodmiany[p].nazwa + ", " + o.nazwa);
            komunikaty.clear();
            bledy.clear();
            const int id = dodaj(o.rodzaj);
            const auto podmien = [&](const QString &zapytanie) {
                EXPECT_TRUE(kPodmiany[p].podmien(QFile::encodeName(zapytanie), QFile::encodeName(cel)));
            };
            QString zapytanie;
            if (wPrzebiegu) {
                ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")),
                                                  wynikBezBlokady(QString(), kPodmiany[p].powod)));
                const TestSupport::ZachowanaWartosc<std::function<void(bool)>> poNadawcy(
                    WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
                        if (widoczne)
                            return;
                        zapytanie = folder + QDir(folder).entryList({QStringLiteral("{*}.txt")}, QDir::Files).value(0);
                        podmien(zapytanie);
                    });
                uruchom(o.rodzaj, id);
                EXPECT_EQ(bledy, QStringList{QStringLiteral("ERROR")});
                const QString szczegoly = wierszeBledu.value(0).tekst;
                EXPECT_TRUE(szczegoly.startsWith(PlikiWymiany::Wynik::bezBlokady())) << szczegoly.toStdString();
                EXPECT_TRUE(szczegoly.endsWith(kPodmiany[p].powod)) << szczegoly.toStdString();
            } else {
                std::optional<ZajecieWierszy> z = porzuconaWysylka(o.rodzaj, id, QByteArray());
                zapytanie = zapytania.value(id);
                ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie),
                                                  wynikBezBlokady(zapytanie, kPodmiany[p].powod)));
                podmien(zapytanie);
                ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
                (void)dokoncz();
                EXPECT_TRUE(bledy.isEmpty());
            }
            EXPECT_FALSE(oznaczony(o.rodzaj, id)) << "the rows go back";
            const QString pokazane = komunikaty.join(u'|');
            if (QFileInfo(zapytanie).isDir()) {
                EXPECT_TRUE(pokazane.contains(QDir::toNativeSeparators(zapytanie))) << pokazane.toStdString();
                ASSERT_TRUE(QDir().rmdir(zapytanie));
                for (const QString &f : pliki())
                    QFile::remove(folder + f);
            } else {
                EXPECT_EQ(pokazane.toStdString(), "");
            }
            EXPECT_EQ(pliki(), QStringList());
            EXPECT_FALSE(dokoncz());
        }
    }
}

// A kept result no row can take any more (the row another run claimed was then sent or cancelled by it, or
// deleted) goes with its claim once it was told, silently; the result stays in the file the message named, which
// holds every key of the answer. A claim of an earlier version named only itself: its result is written into that
// file before the claim goes, and the file is named with the documents.
TEST_F(ZalegleWynikiTest, AKeptResultNoRowCanTakeAnyMoreStaysInItsFileWhenItsClaimGoes)
{
    const WymianaZNadawca::Wynik drugiWynik = wynikDrugiejWysylki();
    enum class Koniec { Zrobiony, Usuniety, ZrobionyBezPliku };
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        for (const Koniec k : {Koniec::Zrobiony, Koniec::Usuniety, Koniec::ZrobionyBezPliku}) {
            const bool usuniety = k == Koniec::Usuniety;
            SCOPED_TRACE(std::string(o.nazwa)
                         + (usuniety                        ? ", row deleted"
                            : k == Koniec::ZrobionyBezPliku ? ", row done by the other run, an earlier version's claim"
                                                            : ", row done by the other run"));
            komunikaty.clear();
            const int id = dodaj(o.rodzaj);
            std::optional<ZajecieWierszy> pierwsza = porzuconaWysylka(o.rodzaj, id, o.wynik);
            const std::optional<WymianaZNadawca::Wynik> pierwszy = WartoscRezultatu(
                WymianaZNadawca::CzytajWynik(zapytania.value(id), o.rodzaj == Rodzaj::WysylkaLinii ? 1 : 0));
            ASSERT_TRUE(pierwszy.has_value());
            ZajecieWierszy druga(*modul, o.rodzaj);
            druga.Dodaj(id, jestWysylka(o.rodzaj) ? stan(o.rodzaj, id).second : stan(o.rodzaj, id).first);
            ASSERT_TRUE(WartoscRezultatu(druga.Zajmij()));
            ASSERT_NO_FATAL_FAILURE(porzuc(pierwsza, id));
            EXPECT_FALSE(dokoncz());
            ASSERT_EQ(komunikaty.size(), 1);
            EXPECT_TRUE(QFile::exists(zajecieNaDysku(id)));
            const QString zachowany = PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(zapytania.value(id));
            const QByteArray tresc = TestSupport::readAll(zachowany);
            const Rezultat<TrescZajecia> odczytany = TrescZajecia::Czytaj(tresc);
            ASSERT_TRUE(odczytany && odczytany->wynik) << tresc.toStdString();
            if (k == Koniec::ZrobionyBezPliku) {
                ASSERT_TRUE(QFile::remove(zachowany));
            }

            if (usuniety) {
                Zapytanie q(&modul->ADOBaza);
                ASSERT_TRUE(Udany(q.wykonaj(
                    QStringLiteral("delete from %1 where ider = ?")
                        .arg(jestLinia(o.rodzaj) ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania")),
                    {id},
                    false)));
            } else {
                const Rezultat<ZajecieWierszy::Zapis> zapis = druga.ZapiszWynik(drugiWynik, kDzien);
                ASSERT_TRUE(zapis);
                EXPECT_EQ(zapis->zapisane, QList<int>{0});
            }
            komunikaty.clear();
            EXPECT_FALSE(dokoncz());
            // A cancellation the other run made too leaves the row as this result would have: the data file holds what
            // it carries, and an earlier version's claim goes with nothing more to keep.
            if (k == Koniec::ZrobionyBezPliku && !jestWysylka(o.rodzaj)) {
                EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
                EXPECT_EQ(pliki(), QStringList());
                continue;
            }
            if (k == Koniec::ZrobionyBezPliku) {
                ASSERT_EQ(komunikaty.size(), 1);
                EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kWynikPrzeniesiony.arg(
                    QDir::toNativeSeparators(zajecieNaDysku(id)), QDir::toNativeSeparators(zachowany))))
                    << komunikaty[0].toStdString();
                if (o.rodzaj == Rodzaj::WysylkaLinii) {
                    EXPECT_TRUE(komunikaty[0].endsWith(
                        QStringLiteral("\r\nNumer: N1\r\nKlucz: K1\r\n\r\nKod dostępu: 987654\r\nKod pakietu: PAK")))
                        << komunikaty[0].toStdString();
                }
            } else {
                EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
            }
            EXPECT_EQ(pliki(), QStringList{QFileInfo(zachowany).fileName()});
            EXPECT_EQ(TestSupport::readAll(zachowany), tresc) << "every key of the answer, in the claim's own format";
            EXPECT_EQ(odczytany->wynik->KluczPakietuRecept, pierwszy->KluczPakietuRecept);
            EXPECT_EQ(odczytany->wynik->KodPakietuRecept, pierwszy->KodPakietuRecept);
            EXPECT_EQ(odczytany->wynik->DocumentNumer, pierwszy->DocumentNumer);
            EXPECT_EQ(odczytany->wynik->Dokumenty.value(0).KluczRecepty, pierwszy->Dokumenty.value(0).KluczRecepty);
            EXPECT_EQ(odczytany->wynik->Dokumenty.value(0).NumerRecepty, pierwszy->Dokumenty.value(0).NumerRecepty);
            EXPECT_EQ(odczytany->wiersze.value(0).opis, QStringLiteral("Dokument %1").arg(id));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(zachowany).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            ASSERT_TRUE(QFile::remove(zachowany));
        }
    }
}

// The store of a result found later fails at its commit (the data file locked, or the disk full): it is told
// once while the program runs, tried again at every refill without a word, and stored once it can be.
// While the keys or the cancellation are only on disk, the row is neither sent nor cancelled again,
// and no question about doing so is asked: "Tak" to it would issue or cancel a second document.
TEST_F(ZalegleWynikiTest, AStoreThatFailsIsToldOnceAndTriedAgainUntilItIsDoneAndItsRowIsNotSentMeanwhile)
{
    // Every claim file has a name of its own, as every run's request has: the referrals' ids start past the
    // lines'.
    for (int i = 0; i < int(std::size(kOperacjeZalegle)); ++i)
        (void)dodaj(Rodzaj::WysylkaSkierowania);
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));
        {
            BlokadaZapisu blokada(modul->ADOBaza, plik, BlokadaZapisu::Tryb::Czyta);
            EXPECT_FALSE(dokoncz());
            EXPECT_FALSE(dokoncz());
            EXPECT_FALSE(dokoncz());
            pytania.clear();
            uruchom(o.rodzaj, id);
            EXPECT_TRUE(pytania.isEmpty()) << pytania.join(u'|').toStdString();
            EXPECT_GT(blokada.odmowy(), 0);
        }
        ASSERT_EQ(komunikaty.size(), 2) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kNieZapisano)) << komunikaty[0].toStdString();
        EXPECT_EQ(komunikaty[1].toStdString(), ZalegleWyniki::kCzekaNaZapis.toStdString());
        EXPECT_TRUE(oznaczony(o.rodzaj, id));
        komunikaty.removeLast();

        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        ASSERT_EQ(komunikaty.size(), 2);
        EXPECT_TRUE(komunikaty[1].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie));
        EXPECT_EQ(pliki(), QStringList());
    }
}

// Once its failed store was told, a kept result is tried again at every refill without a word: while another
// program holds the data file, that retry gives up at its first wait instead of holding the window for the
// whole busy wait, and the connection's wait is as it was after it. The store before a send or a
// cancellation still waits for the lock, stores the result and tells it.
TEST_F(ZalegleWynikiTest, ASilentRetryAtARefillDoesNotWaitForTheLockButTheStoreBeforeASendDoes)
{
    for (int i = 0; i < 2 * int(std::size(kOperacjeZalegle)); ++i)
        (void)dodaj(Rodzaj::WysylkaSkierowania);
    const int czekanie = modul->ADOBaza.czekanie();
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));
        {
            BlokadaZapisu blokada(modul->ADOBaza, plik, BlokadaZapisu::Tryb::CzytaWlasneCzekanie);
            EXPECT_FALSE(dokoncz(ZalegleWyniki::Tryb::PrzyOdswiezeniu));
        }
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kNieZapisano)) << komunikaty[0].toStdString();

        {
            CzytaDoPierwszegoCzekania inny(modul->ADOBaza, plik);
            EXPECT_FALSE(dokoncz(ZalegleWyniki::Tryb::PrzyOdswiezeniu));
            EXPECT_EQ(inny.czekania(), 1);
        }
        EXPECT_EQ(modul->ADOBaza.czekanie(), czekanie);
        EXPECT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(oznaczony(o.rodzaj, id));
        EXPECT_TRUE(QFile::exists(zajecieNaDysku(id)));

        {
            CzytaDoPierwszegoCzekania inny(modul->ADOBaza, plik);
            pytania.clear();
            uruchom(o.rodzaj, id);
            EXPECT_GE(inny.czekania(), 1);
        }
        EXPECT_TRUE(pytania.isEmpty()) << pytania.join(u'|').toStdString();
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        ASSERT_EQ(komunikaty.size(), 2) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[1].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie));
        EXPECT_EQ(pliki(), QStringList());
    }
}

// Kardelo killed while it stored the keys: its transaction never ended, so nothing of it stays, and the
// result is still on disk with its claim. The next refill stores it once, and never again.
TEST_F(ZalegleWynikiTest, AResultWhoseStoreAKillCutShortIsStoredOnceOnTheNextRefill)
{
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        const QPair<QString, QString> oznaczonyPrzedWynikiem = stan(o.rodzaj, id);
        {
            Rezultat<Transakcja> niedokonczona = Transakcja::Rozpocznij(modul->ADOBaza);
            ASSERT_TRUE(niedokonczona);
            const Rezultat<WymianaZNadawca::Wynik> wynik =
                WymianaZNadawca::CzytajWynik(zapytania.value(id), o.rodzaj == Rodzaj::WysylkaLinii ? 1 : 0);
            ASSERT_TRUE(wynik);
            const Rezultat<ZajecieWierszy::Zapis> zapis = zajecie->ZapiszWynik(*wynik, kDzien);
            ASSERT_TRUE(zapis);
            EXPECT_EQ(zapis->zapisane, QList<int>{0});
            EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        }
        EXPECT_EQ(stan(o.rodzaj, id), oznaczonyPrzedWynikiem);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));

        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        ASSERT_EQ(komunikaty.size(), 1);
        EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie));
        EXPECT_EQ(pliki(), QStringList());
        EXPECT_FALSE(dokoncz());
        EXPECT_EQ(komunikaty.size(), 1);
    }
}

// A claim left without its result file (removed before the claim, then the program was killed) proves nothing
// was sent only for the rows it no longer holds: rows that still hold it stay possibly taken and are named with
// their numbers to check in P1, with the raw answer, which stays; rows it gave back or stored before go
// silently, and so does a raw answer the kill left beside them. The claim goes last.
TEST_F(ZalegleWynikiTest, AClaimLeftWithoutItsResultLeavesItsRowsPossiblyTakenAndNamesThem)
{
    enum class Wiersz { Trzyma, Zwolniony, Zapisany };
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        for (const Wiersz w : {Wiersz::Trzyma, Wiersz::Zwolniony, Wiersz::Zapisany}) {
            SCOPED_TRACE(std::string(o.nazwa)
                         + (w == Wiersz::Trzyma      ? ", row holds the claim"
                            : w == Wiersz::Zwolniony ? ", row given back"
                                                     : ", row stored"));
            komunikaty.clear();
            const int id = dodaj(o.rodzaj);
            std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
            const Rezultat<WymianaZNadawca::Wynik> wynik =
                WymianaZNadawca::CzytajWynik(zapytania.value(id), o.rodzaj == Rodzaj::WysylkaLinii ? 1 : 0);
            ASSERT_TRUE(wynik);
            ASSERT_TRUE(Udany(zajecie->DopiszNumery(*wynik, {0})));
            if (w == Wiersz::Zwolniony) {
                ASSERT_TRUE(Udany(zajecie->Zwolnij()));
            }
            if (w == Wiersz::Zapisany) {
                ASSERT_TRUE(zajecie->ZapiszWynik(*wynik, kDzien));
            }
            const QPair<QString, QString> przed = stan(o.rodzaj, id);
            ASSERT_TRUE(QFile::remove(PlikiPrzebiegu::SciezkaWyniku(zapytania.value(id))));
            // Killed between the removal of the result and of the raw answer.
            const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(zapytania.value(id));
            ASSERT_TRUE(TestSupport::writeAll(odpowiedz, "<odp>PAK 987654</odp>"));
            ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));

            (void)dokoncz();
            EXPECT_EQ(stan(o.rodzaj, id), przed);
            EXPECT_EQ(oznaczony(o.rodzaj, id), w == Wiersz::Trzyma);
            if (w == Wiersz::Trzyma) {
                ASSERT_EQ(komunikaty.size(), 1);
                EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kBrakWynikuWysylki
                                                                           : ZalegleWyniki::kBrakWynikuAnulowania))
                    << komunikaty[0].toStdString();
                EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("Dokument %1").arg(id)));
                if (jestWysylka(o.rodzaj)) {
                    EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("Numer: ")
                                                       + QLatin1String(o.rodzaj == Rodzaj::WysylkaLinii ? "N1" : "NS")))
                        << komunikaty[0].toStdString();
                }
                EXPECT_TRUE(komunikaty[0].endsWith(
                    WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz))))
                    << komunikaty[0].toStdString();
                EXPECT_EQ(pliki(), QStringList{QFileInfo(odpowiedz).fileName()});
            } else {
                EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
                EXPECT_EQ(pliki(), QStringList()) << "a raw answer of settled rows goes";
            }
            for (const QString &f : pliki())
                QFile::remove(folder + f);
        }
    }
}

// A run killed without a result file, as the next pickup finds it: what stands beside its claim, and whether the
// pickup gives its rows back without a word or names them as possibly taken.
struct PorzuconyBezWyniku {
    const char *nazwa;
    bool nicNieWyslano; // the claim still says that its sender had not started
    bool zapytanie;     // the request is there: the sender had not ended
    QByteArray wynik;   // the sender's result file; empty: none
    bool odpowiedz;     // a raw answer beside the request
    bool oddany;
};

const PorzuconyBezWyniku kPorzuconeBezWyniku[] = {
    {"killed before its claim's rewrite", true, true, {}, false, true},
    {"killed after its claim's rewrite, before its sender wrote anything", false, true, {}, false, true},
    {"its sender marked its post begun", false, true, "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n", false, false},
    {"its sender's post began, a raw answer kept", false, true, {}, true, false},
    {"its rows marked and its result removed after its sender ended", false, false, {}, false, false},
};

// A run killed after its claim was written again for the sender, before the sender wrote anything (no result, no
// raw answer, its request still there), sent nothing: the next pickup gives its rows back as they were read and
// removes its files, silently, as for a claim that still says its sender had not started. A run whose sender
// marked its post begun, that kept a raw answer, or whose sender ended (its request gone) stays possibly taken
// and is named.
TEST_F(ZalegleWynikiTest, ARunKilledBeforeItsSenderWroteAnythingIsGivenBackSilently)
{
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        for (const PorzuconyBezWyniku &p : kPorzuconeBezWyniku) {
            SCOPED_TRACE(std::string(o.nazwa) + ", " + p.nazwa);
            komunikaty.clear();
            const int id = dodaj(o.rodzaj);
            const QPair<QString, QString> przed = stan(o.rodzaj, id);
            std::optional<ZajecieWierszy> z(std::in_place, *modul, o.rodzaj);
            z->Dodaj(id, jestWysylka(o.rodzaj) ? przed.second : przed.first, QStringLiteral("Dokument %1").arg(id));
            const QString zapytanie = folder + z->Przebieg() + QStringLiteral(".txt");
            zapytania.insert(id, zapytanie);
            ASSERT_TRUE(Udany(z->Zglos(zapytanie)));
            ASSERT_TRUE(WartoscRezultatu(z->Zajmij()));
            if (p.zapytanie) {
                ASSERT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
            }
            if (!p.nicNieWyslano) {
                ASSERT_TRUE(Udany(z->Zachowaj(zapytanie)));
            }
            if (!p.wynik.isEmpty()) {
                ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie), p.wynik));
            }
            if (p.odpowiedz) {
                ASSERT_TRUE(
                    TestSupport::writeAll(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie), "<odp>PAK 987654</odp>"));
            }
            ASSERT_NO_FATAL_FAILURE(porzuc(z, id));

            (void)dokoncz();
            if (p.oddany) {
                EXPECT_EQ(stan(o.rodzaj, id), przed);
                EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
                EXPECT_EQ(pliki(), QStringList());
            } else {
                EXPECT_TRUE(oznaczony(o.rodzaj, id));
                ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
                EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("Dokument %1").arg(id)))
                    << komunikaty[0].toStdString();
            }
            for (const QString &f : pliki())
                QFile::remove(folder + f);
        }
    }
}

// A claim that cannot be written again right before the sender starts (a full disk; here a folder that holds
// something took its name once the rows were claimed): the sender does not start, the rows go back as they were
// read, and the message opens with what became of the documents, as when the claim's first write fails.
TEST_F(ZalegleWynikiTest, AClaimThatCannotBeWrittenAgainOpensItsMessageWithTheDocumentsNotSent)
{
    struct Przypadek {
        Rodzaj rodzaj;
        QString (*nieZrobiono)(); // built when read: the texts are statics of other files
    };
    const Przypadek przypadki[] = {
        {Rodzaj::WysylkaLinii, [] { return WysylkaERecept::kNieWyslano; }},
        {Rodzaj::AnulowanieLinii, [] { return WysylkaERecept::kNieAnulowano; }},
        {Rodzaj::WysylkaSkierowania, [] { return ZakladkaSkierowan::kNieWyslano; }},
        {Rodzaj::AnulowanieSkierowania, [] { return ZakladkaSkierowan::kNieAnulowano; }},
    };
    // Run by the claim's update of a row, on the tested connection.
    const auto podrzuc = [](sqlite3_context *kontekst, int, sqlite3_value **) {
        const QDir wymiana(*static_cast<const QString *>(sqlite3_user_data(kontekst)));
        for (const QString &nazwa : wymiana.entryList({QStringLiteral("*.zajecie")}, QDir::Files)) {
            QFile::remove(wymiana.filePath(nazwa));
            QDir().mkpath(wymiana.filePath(nazwa) + QStringLiteral("/w-srodku"));
        }
        sqlite3_result_null(kontekst);
    };
    ASSERT_EQ(
        sqlite3_create_function(modul->ADOBaza.uchwyt(), "podrzuc", 0, SQLITE_UTF8, &folder, podrzuc, nullptr, nullptr),
        SQLITE_OK);
    for (const QByteArray &tabela : {QByteArray("erecepty3"), QByteArray("eskierowania")}) {
        const QByteArray wyzwalacz =
            "create temp trigger podrzuc_" + tabela + " after update on " + tabela + " begin select podrzuc(); end";
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(wyzwalacz.constData())));
    }
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(int(p.rodzaj));
        komunikaty.clear();
        const int id = dodaj(p.rodzaj);
        const QPair<QString, QString> przed = stan(p.rodzaj, id);

        uruchom(p.rodzaj, id);

        const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Dirs);
        ASSERT_EQ(zajecia.size(), 1);
        const QString plik = QDir::toNativeSeparators(folder + zajecia[0]);
        ASSERT_FALSE(komunikaty.isEmpty());
        EXPECT_TRUE(komunikaty[0].startsWith(
            ZPowodem(p.nieZrobiono(), QStringLiteral("Nie można zapisać pliku [%1]!").arg(plik))))
            << komunikaty[0].toStdString();
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(stan(p.rodzaj, id), przed);
        ASSERT_TRUE(QDir(folder + zajecia[0]).removeRecursively());
    }
}

// Killed after the store's commit and before the claim went (and so before its message): the next refill finds
// the rows holding this very result, says nothing of a second send, and tells the store nobody was told of.
TEST_F(ZalegleWynikiTest, AResultStoredBeforeAKillIsNotToldAsASecondSend)
{
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        const Rezultat<WymianaZNadawca::Wynik> wynik =
            WymianaZNadawca::CzytajWynik(zapytania.value(id), o.rodzaj == Rodzaj::WysylkaLinii ? 1 : 0);
        ASSERT_TRUE(wynik);
        const Rezultat<ZajecieWierszy::Zapis> zapis = zajecie->ZapiszWynik(*wynik, kDzien);
        ASSERT_TRUE(zapis);
        ASSERT_EQ(zapis->zapisane, QList<int>{0});
        const QPair<QString, QString> zapisany = stan(o.rodzaj, id);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));

        (void)dokoncz();
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[0].startsWith(jestWysylka(o.rodzaj) ? ZalegleWyniki::kZapisanoWysylke
                                                                   : ZalegleWyniki::kZapisanoAnulowanie))
            << komunikaty[0].toStdString();
        EXPECT_EQ(stan(o.rodzaj, id), zapisany);
        EXPECT_EQ(pliki(), QStringList());
        (void)dokoncz();
        EXPECT_EQ(komunikaty.size(), 1);
    }
}

// A claim file acts only on rows that carry the run of its own name: one left by a run that gave its rows
// back, or one planted beside them (with the mark alone, as earlier versions wrote it, or with a copy of the
// live run's own value), neither gives back nor stores over the rows another run holds now.
TEST_F(ZalegleWynikiTest, AClaimFileLeavesTheRowsAnotherRunHoldsAlone)
{
    enum class Plik { Zwolnione, ZnacznikDawny, KopiaCudzego };
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        for (const Plik p : {Plik::Zwolnione, Plik::ZnacznikDawny, Plik::KopiaCudzego}) {
            SCOPED_TRACE(std::string(o.nazwa)
                         + (p == Plik::Zwolnione       ? ", a dead run that gave its rows back"
                            : p == Plik::ZnacznikDawny ? ", planted with the mark alone"
                                                       : ", planted with the live claim"));
            komunikaty.clear();
            const int id = dodaj(o.rodzaj);
            const QPair<QString, QString> przedWysylka = stan(o.rodzaj, id);
            const QString odczytana = jestWysylka(o.rodzaj) ? przedWysylka.second : przedWysylka.first;
            // A: the run that ended; its result says it sent nothing, or (planted) that it sent.
            std::optional<ZajecieWierszy> a = porzuconaWysylka(
                o.rodzaj, id, p == Plik::Zwolnione ? QByteArray("[Answer]\r\nStatus=INIT\r\n") : o.wynik);
            ASSERT_TRUE(Udany(a->Zwolnij()));
            // B: the run that claimed the rows since, still going.
            ZajecieWierszy b(*modul, o.rodzaj);
            b.Dodaj(id, odczytana);
            ASSERT_TRUE(WartoscRezultatu(b.Zajmij()));
            const QPair<QString, QString> zajetyPrzezB = stan(o.rodzaj, id);
            const QString plikA = zajecieNaDysku(id);
            if (p != Plik::Zwolnione) {
                QByteArray tresc = TestSupport::readAll(plikA);
                const QString wartoscA = b.wiersze()[0].zajety.zajeta;
                const QString zastepcza = p == Plik::ZnacznikDawny
                                              ? (jestWysylka(o.rodzaj) ? NiepewneWysylkiWBazie::kZnacznik
                                                                       : NiepewneWysylkiWBazie::kAnulowanieNiepewne)
                                              : wartoscA;
                tresc.replace(a->wiersze()[0].zajety.zajeta.toUtf8(), zastepcza.toUtf8());
                a.reset();
                ASSERT_TRUE(TestSupport::writeAll(plikA, tresc));
                if (p == Plik::ZnacznikDawny)
                    jednaZmiana(o.rodzaj, id, zastepcza);
            }
            const QPair<QString, QString> przedOdbiorem = stan(o.rodzaj, id);
            ASSERT_NO_FATAL_FAILURE(porzuc(a, id));

            (void)dokoncz();
            EXPECT_EQ(stan(o.rodzaj, id), przedOdbiorem);
            EXPECT_TRUE(oznaczony(o.rodzaj, id));
            if (p == Plik::Zwolnione) {
                EXPECT_EQ(przedOdbiorem, zajetyPrzezB);
                EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
                EXPECT_EQ(pliki(), QStringList());
            } else {
                EXPECT_EQ(komunikaty.join(u'|').toStdString(),
                          ZajecieWierszy::kObcyPrzebieg.arg(QDir::toNativeSeparators(plikA)).toStdString());
                EXPECT_TRUE(QFile::exists(plikA));
            }
            for (const QString &f : pliki())
                QFile::remove(folder + f);
        }
    }
}

// How the sender ends in one row of the kill table, and whether the platform issued (or cancelled) the document.
struct ZakonczenieNadawcy {
    const char *nazwa;
    Rodzaj rodzaj;
    QByteArray wynik;     // the result file it leaves
    QByteArray odpowiedz; // the raw answer it leaves; empty: none
    QByteArray bledy;     // its error output
    bool blokada;         // another program holds the data file from the sender's start, past the store's wait
    bool wystawiony;
    bool wynikWPliku; // the answer's keys (or the cancellation) reach Kardelo in the result file: never lost
};

const QByteArray kNiedokonczonaWysylka =
    "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=\r\n";

const QByteArray kWysylkaBezKlucza =
    "[Answer]\r\nStatus=OK\r\nStatusInfo=Brak klucza dokumentu 1 (N1)\r\nKluczPakietuRecept=PAK\r\n"
    "KodPakietuRecept=987654\r\n[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=\r\n";
const QByteArray kKluczeNaWyjsciuBledow = "Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: PAK, kod dostępu: "
                                          "987654, klucze recept: 1=K1\n";

const ZakonczenieNadawcy kZakonczenia[] = {
    {"send accepted", Rodzaj::WysylkaLinii, kOperacjeZalegle[0].wynik, {}, {}, false, true, true},
    {"send accepted, data file locked", Rodzaj::WysylkaLinii, kOperacjeZalegle[0].wynik, {}, {}, true, true, true},
    {"send posted, answer not taken",
     Rodzaj::WysylkaLinii,
     kNiedokonczonaWysylka,
     "<odp>K1</odp>",
     {},
     false,
     true,
     false},
    {"send accepted, keys only on the error output",
     Rodzaj::WysylkaLinii,
     kNiedokonczonaWysylka,
     {},
     kKluczeNaWyjsciuBledow,
     false,
     true,
     false},
    {"send stopped before its post", Rodzaj::WysylkaLinii, "[Answer]\r\nStatus=INIT\r\n", {}, {}, false, false, false},
    {"send accepted without the document's key",
     Rodzaj::WysylkaLinii,
     kWysylkaBezKlucza,
     "<odp>N1</odp>",
     {},
     false,
     true,
     false},
    {"referral send accepted", Rodzaj::WysylkaSkierowania, kOperacjeZalegle[2].wynik, {}, {}, false, true, true},
    {"cancellation accepted", Rodzaj::AnulowanieLinii, kOperacjeZalegle[1].wynik, {}, {}, false, true, true},
    {"cancellation accepted, data file locked",
     Rodzaj::AnulowanieLinii,
     kOperacjeZalegle[1].wynik,
     {},
     {},
     true,
     true,
     true},
};

// A failing row is named by its description, not by its bytes.
void PrintTo(const ZakonczenieNadawcy &z, std::ostream *os)
{
    *os << z.nazwa;
}

// The steps of a row are dealt out to this many tests, each killing at every this-many-th step from its own first.
constexpr int kCzesciKrokow = 2;

// One test per row of the kill table, kill before or after the step, and share of the row's steps, so that the
// parts of a row run side by side.
class ZalegleWynikiZabiciaTest : public ZalegleWynikiTest,
                                 public ::testing::WithParamInterface<std::tuple<ZakonczenieNadawcy, bool, int>>
{};

// Runs f in a forked copy of the test that kills itself at the given kill point; whether it was killed there.
bool zabityW(const std::function<void()> &f, int punkt, bool po)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        PunktyZabicia::gPunkt = punkt;
        PunktyZabicia::gPo = po;
        PunktyZabicia::gZdarzenia = 0;
        f();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_TRUE(TestSupport::ZaczekajNaPotomka(pid, status)) << "the forked copy did not end; killed";
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The kill points armed over the exchange folder, the windows' texts kept in the log; disarmed when it goes.
class UzbrojonePunkty
{
public:
    UzbrojonePunkty(const QString &folder, const QString &dziennik)
    {
        const QByteArray f = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/'));
        const QByteArray d = QFile::encodeName(dziennik);
        gotowe_ =
            size_t(f.size()) < sizeof(PunktyZabicia::gFolder) && size_t(d.size()) < sizeof(PunktyZabicia::gDziennik);
        if (gotowe_) {
            std::strcpy(PunktyZabicia::gFolder, f.constData());
            std::strcpy(PunktyZabicia::gDziennik, d.constData());
        }
    }
    ~UzbrojonePunkty()
    {
        PunktyZabicia::gFolder[0] = '\0';
        PunktyZabicia::gDziennik[0] = '\0';
    }
    UzbrojonePunkty(const UzbrojonePunkty &) = delete;
    UzbrojonePunkty &operator=(const UzbrojonePunkty &) = delete;
    bool gotowe() const { return gotowe_; }

private:
    bool gotowe_ = false;
};

// The stand-in sender as a shell script, for the tables that start it hundreds of times: it answers with what
// the test left beside it (wynik.out, odpP1.txt, bledy.txt) and keeps its request as zapytanie.bin. Each process
// it starts weighs on those tables, so shell builtins do what needs no byte-exact copy: its folder cut from its
// path, and the passwords on its input read to their end (left unread, their writer could fail on a closed pipe).
// The copies are cat's, which loads less than cp; a copy whose source cannot be opened makes no file.
bool wstawNadawceSkrypt(const QString &sciezka)
{
    QFile::remove(sciezka);
    return TestSupport::writeAll(sciezka,
                                 "#!/bin/sh\n"
                                 "d=\"${0%/*}\"\n"
                                 "while read -r _; do :; done\n"
                                 "r=\"${2%.txt}\"\n"
                                 "cat < \"$2\" > \"$d/zapytanie.bin\"\n"
                                 "[ -f \"$d/wynik.out\" ] && cat < \"$d/wynik.out\" > \"$r.out\"\n"
                                 "[ -f \"$d/odpP1.txt\" ] && cat < \"$d/odpP1.txt\" > \"${r}_odpP1.txt\"\n"
                                 "[ -f \"$d/bledy.txt\" ] && cat \"$d/bledy.txt\" >&2\n"
                                 "exit 0\n")
           && QFile::setPermissions(sciezka, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A send or a cancellation killed (SIGKILL) before and after each removal and rename in the exchange folder and
// at each window it shows; then, with a second program claiming the rows it finds unsent, pickups killed the
// same way at each of their steps, and one that ends. After that, a document the platform issued (or
// cancelled) is stored on its row with its key (always, when the keys came in the result file), or its row is
// still possibly taken; nothing is left to settle, and the row is not sent again without the question.
TEST_P(ZalegleWynikiZabiciaTest, KilledAtAnyStepNoIssuedDocumentGoesBackAsUnsentNorIsSentTwiceUnasked)
{
    const UzbrojonePunkty uzbrojone(folder, katalog.filePath(QStringLiteral("komunikaty.log")));
    ASSERT_TRUE(uzbrojone.gotowe());
    const auto ustawNadawce = [this](const QString &nazwa, const QByteArray &tresc) {
        QFile::remove(prog(nazwa));
        if (!tresc.isEmpty()) {
            ASSERT_TRUE(TestSupport::writeAll(prog(nazwa), tresc));
        }
    };
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    const ZakonczenieNadawcy &z = std::get<0>(GetParam());
    const bool po = std::get<1>(GetParam());
    for (int punkt = std::get<2>(GetParam());; punkt += kCzesciKrokow) {
        SCOPED_TRACE(std::string(z.nazwa) + ", killed " + (po ? "after" : "before") + " step " + std::to_string(punkt));
        komunikaty.clear();
        pytania.clear();
        const int id = dodaj(z.rodzaj);
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("wynik.out"), z.wynik));
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("odpP1.txt"), z.odpowiedz));
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("bledy.txt"), z.bledy));
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        const bool zabity = zabityW(
            [&] {
                std::optional<BlokadaZapisu> blokada;
                if (z.blokada) {
                    WymianaZNadawca::OknoOczekiwania = [&](bool widoczne) {
                        if (widoczne)
                            blokada.emplace(modul->ADOBaza, plik);
                    };
                }
                uruchom(z.rodzaj, id);
            },
            punkt,
            po);
        // Killed before the sender ran (at the question before a cancellation), nothing went out.
        const bool wystawiony = z.wystawiony && QFile::exists(prog(QStringLiteral("zapytanie.bin")));

        // A second program finds the row as if nothing had been sent, and claims it.
        const QPair<QString, QString> poZabiciu = stan(z.rodzaj, id);
        const bool wolny =
            jestWysylka(z.rodzaj) ? poZabiciu == QPair<QString, QString>() : poZabiciu.first == QLatin1String("OK");
        EXPECT_FALSE(wystawiony && wolny) << "an issued document reads as unsent";
        std::optional<ZajecieWierszy> druga;
        if (wolny) {
            druga.emplace(*modul, z.rodzaj);
            druga->Dodaj(id, jestWysylka(z.rodzaj) ? poZabiciu.second : poZabiciu.first);
            ASSERT_TRUE(WartoscRezultatu(druga->Zajmij()));
        }
        const QPair<QString, QString> zajetyPrzezDruga = stan(z.rodzaj, id);
        for (int k = 0; zabityW([this] { (void)dokoncz(); }, k / 2, k % 2 == 1); ++k) {
        }
        (void)dokoncz();
        // No other run sent the document: no copy of the killed program may say it was sent twice.
        const QByteArray pokazane = TestSupport::readAll(katalog.filePath(QStringLiteral("komunikaty.log")))
                                    + komunikaty.join(QChar(0)).toUtf8();
        EXPECT_FALSE(pokazane.contains(PrzebiegWymiany::kDwukrotnie.toUtf8())
                     || pokazane.contains(PrzebiegWymiany::kAnulowanieNiezapisane.toUtf8()))
            << pokazane.toStdString();
        QFile::remove(katalog.filePath(QStringLiteral("komunikaty.log")));
        if (druga) {
            EXPECT_EQ(stan(z.rodzaj, id), zajetyPrzezDruga) << "the second program's claim is its own";
            ASSERT_TRUE(Udany(druga->Zwolnij()));
        }

        const QPair<QString, QString> s = stan(z.rodzaj, id);
        // Killed before its sender started, the run sent nothing: its row is given back, or, where what it
        // left cannot prove that, named to be checked.
        if (!QFile::exists(prog(QStringLiteral("zapytanie.bin")))) {
            const bool nazwany = pokazane.contains(ZalegleWyniki::kBrakWynikuWysylki.toUtf8())
                                 || pokazane.contains(ZalegleWyniki::kBrakWynikuAnulowania.toUtf8());
            EXPECT_TRUE(nazwany || !oznaczony(z.rodzaj, id))
                << "left possibly taken unnamed: " << s.first.toStdString() << " / " << s.second.toStdString();
        }
        if (wystawiony) {
            bool zapisany = false;
            if (z.rodzaj == Rodzaj::WysylkaLinii) {
                const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
                zapisany = w && w->has_value() && (*w)->status == QLatin1String("OK")
                           && (*w)->KluczRecepty == QLatin1String("K1");
            } else if (z.rodzaj == Rodzaj::WysylkaSkierowania) {
                zapisany = s == qMakePair(QStringLiteral("OK"), QStringLiteral("KS"));
            } else {
                zapisany = s.first == QLatin1String("Anulowana");
            }
            // Keys that came in the result file are stored; a row without them stays possibly taken.
            EXPECT_TRUE(zapisany || (!z.wynikWPliku && oznaczony(z.rodzaj, id)))
                << s.first.toStdString() << " / " << s.second.toStdString();
        }
        for (const QString &f : pliki())
            EXPECT_FALSE(f.endsWith(QStringLiteral(".zajecie")) || f.endsWith(QStringLiteral(".out"))
                         || f.endsWith(QStringLiteral("}.txt")))
                << "left to settle: " << f.toStdString();

        // Sent again: never without the question.
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("wynik.out"), {}));
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("odpP1.txt"), {}));
        ASSERT_NO_FATAL_FAILURE(ustawNadawce(QStringLiteral("bledy.txt"), {}));
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        pytania.clear();
        uruchom(z.rodzaj, id);
        if (wystawiony && QFile::exists(prog(QStringLiteral("zapytanie.bin")))) {
            EXPECT_FALSE(pytania.isEmpty()) << "sent again unasked";
        }
        for (const QString &f : pliki())
            QFile::remove(folder + f);
        if (!zabity)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Zakonczenia, ZalegleWynikiZabiciaTest,
                         ::testing::Combine(::testing::ValuesIn(kZakonczenia), ::testing::Bool(),
                                            ::testing::Range(0, kCzesciKrokow)),
                         [](const ::testing::TestParamInfo<ZalegleWynikiZabiciaTest::ParamType> &info) {
                             std::string nazwa = std::string(std::get<0>(info.param).nazwa)
                                                 + (std::get<1>(info.param) ? " after" : " before") + " steps from "
                                                 + std::to_string(std::get<2>(info.param));
                             for (char &c : nazwa)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return nazwa;
                         });

// A success whose answer holds no key for one of its documents, finished by a pickup: the stored document is
// named with its key, the one without a key with its number and the raw answer, which stays; told once.
TEST_F(ZalegleWynikiTest, APartialSuccessFinishedByAPickupNamesTheDocumentWithoutAKeyAndKeepsItsAnswer)
{
    const int a = dodaj(Rodzaj::WysylkaLinii);
    const int b = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> z(std::in_place, *modul, Rodzaj::WysylkaLinii);
    z->Dodaj(a, QString(), QStringLiteral("Dokument A"));
    z->Dodaj(b, QString(), QStringLiteral("Dokument B"));
    ASSERT_TRUE(WartoscRezultatu(z->Zajmij()));
    const QString zapytanie = folder + z->Przebieg() + QStringLiteral(".txt");
    ASSERT_TRUE(Udany(z->Zachowaj(zapytanie)));
    ASSERT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie),
                                      kPoczatekWysylki
                                          + "StatusInfo=Brak klucza dokumentu 2 (N2)\r\n[Answer_1]\r\n"
                                            "NumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\n"
                                            "NumerRecepty=N2\r\nKluczRecepty=\r\n"));
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie);
    ASSERT_TRUE(TestSupport::writeAll(odpowiedz, "<odp>PAK 987654 K1</odp>"));
    z.reset();

    EXPECT_TRUE(dokoncz());
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, a).first, QStringLiteral("OK"));
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, b));
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
    const QString &t = komunikaty[0];
    EXPECT_TRUE(
        t.startsWith(ZalegleWyniki::kZapisanoWysylke + QStringLiteral("\r\n\r\nDokument A\r\nNumer: N1\r\nKlucz: K1")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(ZalegleWyniki::kBezKlucza + QStringLiteral("\r\n\r\nDokument B\r\nNumer: N2\r\n")))
        << t.toStdString();
    EXPECT_TRUE(t.endsWith(WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz))))
        << t.toStdString();
    EXPECT_EQ(pliki(), QStringList{QFileInfo(odpowiedz).fileName()});
    EXPECT_FALSE(dokoncz());
    EXPECT_EQ(komunikaty.size(), 1);
}

// Keys that came only on the sender's error output are in the claim before they are stored: a program killed
// between the two leaves them to the next pickup, which stores them and tells it.
TEST_F(ZalegleWynikiTest, KeysOnlyOnTheErrorOutputKilledBeforeTheirStoreAreStoredAndToldByThePickup)
{
    const QByteArray sciezkaFolderu = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/'));
    ASSERT_LT(size_t(sciezkaFolderu.size()), sizeof(PunktyZabicia::gFolder));
    std::strcpy(PunktyZabicia::gFolder, sciezkaFolderu.constData());
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kNiedokonczonaWysylka));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), kKluczeNaWyjsciuBledow));
    bool przedZapisem = false;
    bool zabity = true;
    for (int punkt = 0; zabity && !przedZapisem; ++punkt) {
        SCOPED_TRACE(punkt);
        const int id = dodaj(Rodzaj::WysylkaLinii);
        zabity = zabityW([&] { uruchom(Rodzaj::WysylkaLinii, id); }, punkt, true);
        const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
        przedZapisem = zabity && zajecia.size() == 1 && oznaczony(Rodzaj::WysylkaLinii, id)
                       && TestSupport::readAll(folder + zajecia[0]).contains("1_KluczRecepty=K1");
        if (przedZapisem) {
            komunikaty.clear();
            EXPECT_TRUE(dokoncz());
            const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
            ASSERT_TRUE(w && w->has_value());
            EXPECT_EQ((*w)->status, QStringLiteral("OK"));
            EXPECT_EQ((*w)->KluczRecepty, QStringLiteral("K1"));
            ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
            EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
            EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("Klucz: K1"))) << komunikaty[0].toStdString();
        }
        for (const QString &f : pliki())
            QFile::remove(folder + f);
    }
    PunktyZabicia::gFolder[0] = '\0';
    EXPECT_TRUE(przedZapisem) << "no kill left the keys in the claim before their store";
}

// A line or referral being sent, or whose last send may have been taken, is not opened for editing.
TEST_F(ZalegleWynikiTest, AClaimedLineOrReferralIsNotEdited)
{
    for (const Rodzaj r : {Rodzaj::WysylkaLinii, Rodzaj::WysylkaSkierowania}) {
        const int id = dodaj(r);
        ZajecieWierszy z(*modul, r);
        z.Dodaj(id, QString());
        ASSERT_TRUE(WartoscRezultatu(z.Zajmij()));
        WymianaZNadawca::Wynik wynik;
        wynik.DocumentNumer = QStringLiteral("NS");
        wynik.Dokumenty.append({QStringLiteral("N1"), QString(), QString()});
        ASSERT_TRUE(Udany(z.DopiszNumery(wynik, {0})));
        SiatkaTestowa siatka;
        if (jestLinia(r)) {
            siatka.dodajRecepte(id, QString());
            const Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> doEdycji =
                ZakladkaERecept(okno.Kontekst(), *modul).LiniaDoEdycji(siatka, 0, {});
            ASSERT_FALSE(doEdycji);
            EXPECT_EQ(doEdycji.blad(), ZakladkaERecept::NiepewnyNieDoEdycji(QStringLiteral("N1")));
        } else {
            siatka = SiatkaTestowa::Skierowanie(*modul, id);
            const Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> doEdycji =
                ZakladkaSkierowan(okno.Kontekst(), *modul, zalegle).WierszDoEdycji(siatka, 0, {});
            ASSERT_FALSE(doEdycji);
            EXPECT_EQ(doEdycji.blad(), ZakladkaERecept::NiepewnyNieDoEdycji(QStringLiteral("NS")));
        }
    }
}

// A file planted in the exchange folder under the name of a run's claim or result, and what the pickup
// says of it.
struct PodrzuconyPlik {
    const char *nazwa;
    bool zajecie; // planted as the claim (else as the result)
    enum class Rodzaj { Fifo, Dowiazanie, Ogromny, Urwany, BezBlokady } rodzaj;
};

const PodrzuconyPlik kPodrzucone[] = {
    {"a FIFO as the result", false, PodrzuconyPlik::Rodzaj::Fifo},
    {"a FIFO as the claim", true, PodrzuconyPlik::Rodzaj::Fifo},
    {"a link to a result outside the folder", false, PodrzuconyPlik::Rodzaj::Dowiazanie},
    {"a link to a claim outside the folder", true, PodrzuconyPlik::Rodzaj::Dowiazanie},
    {"a result of 300 MB", false, PodrzuconyPlik::Rodzaj::Ogromny},
    {"a claim of 300 MB", true, PodrzuconyPlik::Rodzaj::Ogromny},
    {"a claim cut after its first row", true, PodrzuconyPlik::Rodzaj::Urwany},
    {"a claim whose lock cannot be made", true, PodrzuconyPlik::Rodzaj::BezBlokady},
};

// Files planted in the exchange folder are input like any other: the pickup reads only regular files within
// their bound, never through a link and never waiting on a FIFO. What it refuses stays where it is, is named
// once with why, and nothing is stored from it: the run's rows stay possibly taken as they were.
TEST_F(ZalegleWynikiTest, PlantedFilesAreRefusedKeptAndNamedAndTheirRowsStayPossiblyTaken)
{
    const QByteArray wynikOk = kOperacjeZalegle[0].wynik;
    QTemporaryDir obcy;
    for (const PodrzuconyPlik &p : kPodrzucone) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, wynikOk);
        const QString zapytanie = zapytania.value(id);
        const QString plik =
            p.zajecie ? ZajecieWierszy::SciezkaZajecia(zapytanie) : PlikiPrzebiegu::SciezkaWyniku(zapytanie);
        const QPair<QString, QString> przed = stan(Rodzaj::WysylkaLinii, id);
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        const QString cel = obcy.filePath(QStringLiteral("cel%1").arg(id));
        QByteArray trescCelu;
        QString powod;
        switch (p.rodzaj) {
        case PodrzuconyPlik::Rodzaj::Fifo:
            ASSERT_TRUE(QFile::remove(plik));
            ASSERT_EQ(::mkfifo(QFile::encodeName(plik).constData(), 0600), 0);
            powod = QStringLiteral("nie jest zwykłym plikiem");
            break;
        case PodrzuconyPlik::Rodzaj::Dowiazanie:
            ASSERT_TRUE(QFile::rename(plik, cel));
            ASSERT_TRUE(QFile::link(cel, plik));
            trescCelu = TestSupport::readAll(cel);
            powod = QStringLiteral("jest dowiązaniem symbolicznym");
            break;
        case PodrzuconyPlik::Rodzaj::Ogromny: {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            constexpr qint64 kRozmiar = 300LL * 1024 * 1024;
            ASSERT_TRUE(f.resize(kRozmiar));
            powod = OdczytPliku::ZaDuzy(
                plik, kRozmiar, p.zajecie ? ZajecieWierszy::kMaksRozmiar : WymianaZNadawca::kMaksRozmiarWyniku);
            break;
        }
        case PodrzuconyPlik::Rodzaj::Urwany: {
            QByteArray tresc = TestSupport::readAll(plik);
            ASSERT_TRUE(tresc.contains("Liczba=1"));
            ASSERT_TRUE(TestSupport::writeAll(plik, tresc.replace("Liczba=1", "Liczba=2")));
            powod = TrescZajecia::kUrwane.arg(2);
            break;
        }
        case PodrzuconyPlik::Rodzaj::BezBlokady:
            // A folder that holds something under the lock's name: it cannot go, and no lock file can be made there.
            ASSERT_TRUE(QFile::remove(plik + QStringLiteral(".lock")));
            ASSERT_TRUE(QDir().mkpath(plik + QStringLiteral(".lock/w-srodku")));
            powod = ZajecieWierszy::kBlokadaNieutworzona.arg(QDir::toNativeSeparators(plik + QStringLiteral(".lock")));
            break;
        }
        EXPECT_FALSE(dokoncz());
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        // The reason (a claim's, or a result's read failure, which opens with the missing answer) follows through
        // the composer: a claim's message is what was not done and the composer's break before its reason.
        const QString lead =
            p.zajecie ? ZPowodem(ZajecieWierszy::kOdrzucone.arg(QDir::toNativeSeparators(plik)), QStringLiteral("-"))
                            .chopped(1)
                      : ZPowodem(ZalegleWyniki::kNieczytelnyWynik.arg(QDir::toNativeSeparators(plik)),
                                 WymianaZNadawca::kBrakOdpowiedzi);
        EXPECT_TRUE(komunikaty[0].startsWith(lead)) << komunikaty[0].toStdString();
        EXPECT_TRUE(komunikaty[0].contains(powod)) << komunikaty[0].toStdString();
        if (!p.zajecie) {
            // A refused result names the documents it leaves possibly taken.
            EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("\r\n\r\nDokument %1").arg(id)))
                << komunikaty[0].toStdString();
        }
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id), przed);
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(plik).constData(), &st), 0) << "the refused file stays";
        if (!trescCelu.isNull()) {
            EXPECT_EQ(TestSupport::readAll(cel), trescCelu);
        }
        komunikaty.clear();
        if (p.rodzaj == PodrzuconyPlik::Rodzaj::BezBlokady) {
            // Once the lock can be made, the run is told over again, and its result stored.
            ASSERT_TRUE(QDir(plik + QStringLiteral(".lock")).removeRecursively());
            EXPECT_TRUE(dokoncz());
            EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        } else {
            // Told once while the program runs.
            EXPECT_FALSE(dokoncz());
            EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
            EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id), przed);
            if (p.zajecie) {
                // What a program told is its own pickup's: another program tells it too.
                EXPECT_FALSE(zalegleDrugiego
                                 .Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; })
                                 .zmiana);
                EXPECT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
            }
        }
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
    }
}

// A claim is written anew as a file under its own name: a link planted there meanwhile is replaced, and the
// file it points to stays as it was.
TEST_F(ZalegleWynikiTest, AClaimWrittenAgainReplacesALinkUnderItsNameAndLeavesItsTargetAlone)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
    const QString plik = z->PlikZajecia();
    QTemporaryDir obcy;
    const QString cel = obcy.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "obcy\n"));
    ASSERT_TRUE(QFile::remove(plik));
    ASSERT_TRUE(QFile::link(cel, plik));
    ASSERT_TRUE(Udany(z->OznaczZgloszone({0})));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("obcy\n"));
    EXPECT_FALSE(QFileInfo(plik).isSymLink());
    EXPECT_TRUE(TestSupport::readAll(plik).contains("1_zgloszony=Tak"));
}

// What a kill leaves while a request, a claim or a result not stored is written (its temporary file beside it, which
// holds the patient's PESEL and name, or the keys), claim locks without their claim, the ".lock.rmlock" files earlier versions left
// beside the locks of requests and claims, a sender's room reserve, and the result a sender wrote saying it sent
// nothing after a pickup removed its request go at the next pickup, unless a live program holds the lock of
// that file. A result that says its post began stays. Names that are not the program's own stay.
TEST_F(ZalegleWynikiTest, TemporariesAndClaimLocksAKillLeftGoAtThePickup)
{
    const QByteArray martwa = "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const auto guid = [](int n) { return QStringLiteral("{0000000%1-0000-0000-0000-000000000000}").arg(n); };
    const auto sciezka = [this](const QString &nazwa) { return folder + nazwa; };
    const QByteArray dane = "peselPacjenta=44051401359\r\nnazwiskoPacjenta=Kowalski\r\n";
    const QStringList odchodza{QStringLiteral(".%1.txt.k2x9pq").arg(guid(1)),
                               QStringLiteral(".%1.zajecie.1az").arg(guid(2)),
                               QStringLiteral(".%1_wynikNiezapisany.txt.3kq").arg(guid(2)),
                               QStringLiteral("%1.zajecie.lock").arg(guid(3)),
                               QStringLiteral(".%1.txt.0").arg(guid(6)),
                               QStringLiteral("%1.zajecie.lock.rmlock").arg(guid(1)),
                               QStringLiteral("%1.txt.lock.rmlock").arg(guid(2)),
                               QStringLiteral(".%1.out.rezerwa").arg(guid(3)),
                               QStringLiteral("%1.out").arg(guid(3))};
    const QStringList zostaja{QStringLiteral(".%1.txt.abc12").arg(guid(4)),
                              QStringLiteral(".%1.zajecie.zz9").arg(guid(5)),
                              QStringLiteral(".%1_wynikNiezapisany.txt.q1").arg(guid(5)),
                              QStringLiteral("%1_wynikNiezapisany.txt").arg(guid(2)),
                              QStringLiteral("%1.zajecie.lock").arg(guid(7)),
                              QStringLiteral(".%1.txt.ABC").arg(guid(8)),
                              QStringLiteral(".%1.txt.abcdefgh").arg(guid(8)),
                              QStringLiteral(".notatki.txt.abc"),
                              QStringLiteral("%1.zajecie.lock.bak").arg(guid(9)),
                              QStringLiteral("notatki.txt.lock.rmlock"),
                              QStringLiteral(".%1.out.rezerwa").arg(guid(7)),
                              QStringLiteral("%1.out").arg(guid(9)),
                              QStringLiteral("%1.out").arg(guid(4)),
                              QStringLiteral("%1.txt.lock.rmlock").arg(guid(4))};
    for (const QString &nazwa : odchodza + zostaja)
        ASSERT_TRUE(TestSupport::writeAll(sciezka(nazwa), nazwa.endsWith(QStringLiteral(".lock")) ? martwa : dane));
    // Results of requests that are gone: 3 and 4 say nothing was sent (a sender whose request a pickup removed
    // wrote them; a live program holds the request lock of 4), 9 that its post began.
    const QByteArray nicNieWyslano = "[Answer]\r\nStatus=INIT\r\n";
    ASSERT_TRUE(TestSupport::writeAll(sciezka(guid(3) + ".out"), nicNieWyslano));
    ASSERT_TRUE(TestSupport::writeAll(sciezka(guid(4) + ".out"), nicNieWyslano));
    ASSERT_TRUE(TestSupport::writeAll(sciezka(guid(9) + ".out"), nicNieWyslano + "Wysylanie=Tak\r\n"));
    // 7: a live sender holds its room reserve.
    BlokadaPliku rezerwa7;
    const Rezultat<BlokadaPliku::Stan> wzietaRezerwa7 =
        rezerwa7.sprobuj(sciezka(QStringLiteral(".%1.out.rezerwa").arg(guid(7))));
    ASSERT_TRUE(wzietaRezerwa7 && *wzietaRezerwa7 == BlokadaPliku::Stan::Nasza);
    // 6: the lock of the request whose temporary it is names a process that is gone.
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaBlokadyZapytania(sciezka(guid(6) + ".txt")), martwa));
    // 4, 5 and 7: a live program writes them.
    QLockFile zapytanie4(PlikiPrzebiegu::SciezkaBlokadyZapytania(sciezka(guid(4) + ".txt")));
    ASSERT_TRUE(zapytanie4.tryLock(0));
    QLockFile zajecie5(sciezka(guid(5) + QStringLiteral(".zajecie.lock")));
    ASSERT_TRUE(zajecie5.tryLock(0));
    ASSERT_TRUE(QFile::remove(sciezka(zostaja[4])));
    QLockFile zajecie7(sciezka(zostaja[4]));
    ASSERT_TRUE(zajecie7.tryLock(0));
    // An earlier version's program still removing its stale lock holds its ".rmlock".
    BlokadaPliku usuwajaca4;
    const Rezultat<BlokadaPliku::Stan> wzieta4 = usuwajaca4.sprobuj(sciezka(zostaja.last()));
    ASSERT_TRUE(wzieta4 && *wzieta4 == BlokadaPliku::Stan::Nasza);

    EXPECT_FALSE(dokoncz());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    for (const QString &nazwa : odchodza)
        EXPECT_FALSE(QFileInfo::exists(sciezka(nazwa))) << nazwa.toStdString();
    for (const QString &nazwa : zostaja)
        EXPECT_TRUE(QFileInfo::exists(sciezka(nazwa))) << nazwa.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PlikiPrzebiegu::SciezkaBlokadyZapytania(sciezka(guid(6) + ".txt"))));
}

// A program that ends while its sender starts leaves the run to that sender: the sender holds its request
// locked from before it reads it until its result is final, so a pickup of another program (filling its list)
// meanwhile neither gives the rows back nor removes the request, and the result is stored once it is there.
TEST_F(ZalegleWynikiTest, APickupWhileTheSenderStartsLeavesTheRunToItAndStoresItsResultLater)
{
    using namespace NadawcaTestowy;
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
    const QString zapytanie = zapytania.value(id);
    ASSERT_TRUE(QFile::remove(PlikiPrzebiegu::SciezkaWyniku(zapytanie)));
    _ReceptaWystawcaInfo profil;
    profil.ereceptadane = profilTestowy();
    WymianaZNadawca wymiana(pacjent(), profil, gKonfiguracja.Foldery);
    NameValueList tresc = wymiana.PoczatekZapytania();
    QStringList odmowy;
    ASSERT_TRUE(wymiana.DodajDanePacjenta(tresc, &odmowy)) << odmowy.join(u'|').toStdString();
    dodajLek(tresc);
    // The passwords are in the request: the sender's standard input only holds it at its start.
    ASSERT_TRUE(TestSupport::writeAll(zapytanie, IniFile::encode(tresc.text())));
    const QPair<QString, QString> zajety = stan(Rodzaj::WysylkaLinii, id);
    ASSERT_NO_FATAL_FAILURE(porzuc(z, id));

    QProcess nadawca;
    nadawca.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), zapytanie});
    ASSERT_TRUE(nadawca.waitForStarted(TestSupport::kCzekanieMs));
    bool zablokowane = false;
    for (QDeadlineTimer termin(TestSupport::kCzekanieMs); !zablokowane && !termin.hasExpired();) {
        BlokadaZapytania proba;
        const Rezultat<BlokadaZapytania::Stan> s = proba.sprobuj(zapytanie);
        zablokowane = s && *s == BlokadaZapytania::Stan::Cudza;
        if (!zablokowane && nadawca.waitForFinished(10))
            break;
    }
    ASSERT_TRUE(zablokowane) << "the sender holds its request from its start, while it waits for its input";

    EXPECT_FALSE(dokoncz());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id), zajety);
    EXPECT_TRUE(QFileInfo::exists(zapytanie));
    EXPECT_TRUE(QFileInfo::exists(ZajecieWierszy::SciezkaZajecia(zapytanie)));

    nadawca.closeWriteChannel();
    ASSERT_TRUE(nadawca.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(nadawca.exitCode(), 0) << nadawca.readAllStandardError().toStdString();
    ASSERT_EQ(serwer.zakoncz(), 1);
    EXPECT_TRUE(dokoncz());
    const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
    ASSERT_TRUE(w && w->has_value());
    EXPECT_EQ((*w)->status, QStringLiteral("OK"));
    EXPECT_EQ((*w)->KluczRecepty, QStringLiteral("KLUCZ-1"));
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
}

} // namespace

// A run killed with no claim beside its request (a verification, a preview, or a send of an earlier version
// killed before its claim was written) holds nothing to store: its request (the patient's data) and result go at
// the next refill, and so does its raw answer when the run was killed holding its request's lock (it claimed
// nothing, so it issued nothing). A request whose lock is not left was not a killed run's: its clean-up stopped at
// it (a claim's of an earlier version went before it), so it stays with its result and raw answer, named once. A
// request a live program or a running sender holds, or one a claim names, stays.
TEST_F(ZalegleWynikiTest, ARequestAKilledRunLeftWithoutAClaimGoesWithItsResult)
{
    const QByteArray martwa = "2147480000\nKardelo\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const auto zapytanie = [this](int n) {
        return folder + QStringLiteral("{0000000%1-0000-0000-0000-000000000000}.txt").arg(n);
    };
    const auto zostaw = [&](int n) {
        EXPECT_TRUE(TestSupport::writeAll(zapytanie(n), "PESEL=44051401359\r\n"));
        EXPECT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie(n)), "Status=OK\r\n"));
    };
    // 1: killed, its lock names a process that is gone; 2: no lock left; 3: a live program holds it; 4: its sender
    // runs; 5: a claim names it.
    for (int n = 1; n <= 5; ++n)
        zostaw(n);
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(1)), martwa));
    // 6: only the lock of a killed run whose request is gone is left.
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(6)), martwa));
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie(1)), "<html/>"));
    ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie(2)), "<html/>"));
    QLockFile zywa(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(3)));
    ASSERT_TRUE(zywa.tryLock(0));
    // A running sender holds its request locked.
    const int fd = ::open(QFile::encodeName(zapytanie(4)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const QString zajecie = ZajecieWierszy::SciezkaZajecia(zapytanie(5));
    ASSERT_TRUE(TestSupport::writeAll(zajecie, "Rodzaj=0\r\n"));
    QLockFile zywaZajecia(zajecie + QStringLiteral(".lock"));
    ASSERT_TRUE(zywaZajecia.tryLock(0));

    EXPECT_FALSE(dokoncz());
    EXPECT_FALSE(dokoncz());
    ::close(fd);
    const QString pozostawione = folder + QStringLiteral("{00000002-0000-0000-0000-000000000000}");
    EXPECT_EQ(komunikaty.join(u'|').toStdString(),
              (QStringLiteral("W folderze wymiany z programem Vesperin pozostało zapytanie [%1.txt] bez pliku zapisu "
                              "wysyłki, a obok niego plik wyniku lub odpowiedź systemu P1. Program nie wie, których "
                              "dokumentów dotyczą, dlatego ich nie usunął - mogą zawierać klucze dokumentów "
                              "wystawionych w systemie P1. Sprawdź je, a potem usuń pliki ręcznie:\r\n%1.out\r\n"
                              "%1_odpP1.txt")
                   .arg(pozostawione))
                  .toStdString());
    const auto jest = [](const QString &plik) { return QFileInfo::exists(plik); };
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const bool zostaje = n >= 2;
        EXPECT_EQ(jest(zapytanie(n)), zostaje);
        EXPECT_EQ(jest(PlikiPrzebiegu::SciezkaWyniku(zapytanie(n))), zostaje);
    }
    EXPECT_FALSE(jest(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie(1)))) << "the killed run issued nothing";
    EXPECT_TRUE(jest(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie(2)))) << "a raw answer of a run not killed stays";
    EXPECT_FALSE(jest(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(1)))) << "the dead run's lock goes too";
    EXPECT_FALSE(jest(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(6))));
    EXPECT_TRUE(jest(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie(3))));
}

// A run is seen as live from the instant it marks its rows: another program's pickup while the run holds its rows
// marked and has not yet written its request (held at its request's lock) refuses the row, asks nothing and
// sends nothing; the run then goes on and stores its own result, with no word of a second send.
class WidocznyPrzebiegTest : public ZalegleWynikiTest
{};

TEST_F(WidocznyPrzebiegTest, APickupBetweenTheMarkOfTheRowsAndTheRequestRefusesASecondSend)
{
    ASSERT_TRUE(polaczDrugi());
    const TestSupport::ZachowanaWartosc<std::function<void()>> przystanek(PunktyZabicia::gPrzystanek);
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        pytania.clear();
        const int id = dodaj(o.rodzaj);
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), o.wynik));
        QStringList drugiegoKomunikaty, drugiegoPytania;
        bool nadawcaDrugiego = true;
        PunktyZabicia::gPrzystanek = [&] {
            EXPECT_TRUE(oznaczony(o.rodzaj, id)) << "the first program holds the row marked";
            QFile::remove(prog(QStringLiteral("zapytanie.bin")));
            // What the first program showed so far (a cancellation's question) is its own.
            const QStringList komunikatyPierwszego = std::exchange(komunikaty, {});
            const QStringList pytaniaPierwszego = std::exchange(pytania, {});
            uruchom(o.rodzaj, id, &drugi);
            nadawcaDrugiego = QFile::exists(prog(QStringLiteral("zapytanie.bin")));
            drugiegoKomunikaty = std::exchange(komunikaty, komunikatyPierwszego);
            drugiegoPytania = std::exchange(pytania, pytaniaPierwszego);
        };
        uruchom(o.rodzaj, id);
        ASSERT_FALSE(PunktyZabicia::gPrzystanek) << "the run was held between its mark and its request";
        EXPECT_EQ(drugiegoKomunikaty.join(u'|').toStdString(), ZalegleWyniki::kWysylaInnyProgram.toStdString());
        EXPECT_EQ(drugiegoPytania.join(u'|').toStdString(), "");
        EXPECT_FALSE(nadawcaDrugiego);
        EXPECT_EQ(stan(o.rodzaj, id).first, o.statusPo);
        EXPECT_FALSE(komunikaty.join(u'|').contains(PrzebiegWymiany::kDwukrotnie))
            << komunikaty.join(u'|').toStdString();
        EXPECT_EQ(pliki(), QStringList());
        QFile::remove(prog(QStringLiteral("wynik.out")));
    }
}

// A verification whose program is killed before or after any of its steps, while its result window is open too,
// leaves nothing of its run after the next pickup: its request, result, lock and raw answer go, silently. Only a
// raw answer its window named as kept (an answer not taken after the post) stays, once the run's clean-up had
// kept it.
// How the verification ends, and whether its raw answer stays.
struct KoniecWeryfikacji {
    const char *nazwa;
    QByteArray wynik;
    bool zostajeOdpowiedz;
};

const KoniecWeryfikacji kKonceWeryfikacji[] = {
    {"refused by the platform", "[Answer]\r\nStatus=ERROR\r\nKomunikat=Recepta zawiera bledy\r\n", false},
    {"answer not taken after the post",
     IniFile::encode(QStringLiteral("[Answer]\r\nStatus=ERROR\r\nInformacje_num=1\r\nInformacje_1=")
                     + PlikiWymiany::Wynik::przerwanePoWyslaniu() + QStringLiteral("\r\n")),
     true},
};

// A failing end is named by its description.
void PrintTo(const KoniecWeryfikacji &k, std::ostream *os)
{
    *os << k.nazwa;
}

// One test per end and kill before or after the step, so that they run side by side.
class ZabitaWeryfikacjaTest : public ZalegleWynikiTest,
                              public ::testing::WithParamInterface<std::tuple<KoniecWeryfikacji, bool>>
{};

TEST_P(ZabitaWeryfikacjaTest, AVerificationKilledAtAnyStepLeavesNothingButARawAnswerItsWindowNamedAsKept)
{
    const QString dziennik = katalog.filePath(QStringLiteral("komunikaty.log"));
    const UzbrojonePunkty uzbrojone(folder, dziennik);
    ASSERT_TRUE(uzbrojone.gotowe());
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odp>44051401359</odp>"));
    const KoniecWeryfikacji &k = std::get<0>(GetParam());
    const bool po = std::get<1>(GetParam());
    const int id = dodaj(Rodzaj::WysylkaLinii);
    const auto weryfikuj = [&] {
        SiatkaTestowa siatka;
        siatka.dodajRecepte(id, QString());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(WysylkaERecept::Tryb::Weryfikuj, siatka, 0, okna());
    };
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), k.wynik));
    bool wOknie = false;
    for (int punkt = 0;; ++punkt) {
        SCOPED_TRACE(std::string(k.nazwa) + ", killed " + (po ? "after" : "before") + " step " + std::to_string(punkt));
        QFile::remove(dziennik);
        const bool zabity = zabityW(weryfikuj, punkt, po);
        wOknie |= zabity && TestSupport::readAll(dziennik).contains("ERROR");
        komunikaty.clear();
        EXPECT_FALSE(dokoncz());
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        for (const QString &f : pliki()) {
            EXPECT_TRUE(k.zostajeOdpowiedz && f.endsWith(QStringLiteral("_odpP1.txt"))) << "left: " << f.toStdString();
            QFile::remove(folder + f);
        }
        if (!zabity)
            break;
    }
    EXPECT_TRUE(wOknie) << "no kill came while the result window was open";
}

INSTANTIATE_TEST_SUITE_P(Konce, ZabitaWeryfikacjaTest,
                         ::testing::Combine(::testing::ValuesIn(kKonceWeryfikacji), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ZabitaWeryfikacjaTest::ParamType> &info) {
                             std::string nazwa = std::string(std::get<0>(info.param).nazwa)
                                                 + (std::get<1>(info.param) ? " after" : " before");
                             for (char &c : nazwa)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return nazwa;
                         });

// What stands under one of the program's lock names and is no regular file (a folder, a link, a FIFO) holds no
// lock: the next pickup removes it, never following a link nor opening a FIFO, and goes on as over a free lock:
// a killed run's request (the patient's data) and result go, a claim whose request lock is such a file is stored.
// One that cannot go (a folder that holds something) is named once, with the system's reason, and stays; names
// that are not the program's own stay.
class NiezwykleBlokadyTest : public ZalegleWynikiTest
{};

TEST_F(NiezwykleBlokadyTest, NonRegularFilesUnderLockNamesGoOrAreNamedAndNothingIsFollowed)
{
    const auto guid = [](int n) { return QStringLiteral("{0000000%1-0000-0000-0000-000000000000}").arg(n); };
    const auto sciezka = [this](const QString &nazwa) { return folder + nazwa; };
    QTemporaryDir obcy;
    const QString cel = obcy.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "obcy\n"));
    enum class Co { Folder, Dowiazanie, Fifo };
    const auto podrzuc = [&](const QString &nazwa, Co co) {
        switch (co) {
        case Co::Folder:
            return QDir().mkdir(sciezka(nazwa));
        case Co::Dowiazanie:
            return QFile::link(cel, sciezka(nazwa));
        case Co::Fifo:
            return ::mkfifo(QFile::encodeName(sciezka(nazwa)).constData(), 0600) == 0;
        }
        return false;
    };
    // 1-3: killed runs' requests with their results, under a lock name that is a folder, a link and a FIFO.
    const Co rodzaje[] = {Co::Folder, Co::Dowiazanie, Co::Fifo};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(TestSupport::writeAll(sciezka(guid(n) + QStringLiteral(".txt")), "PESEL=44051401359\r\n"));
        ASSERT_TRUE(TestSupport::writeAll(sciezka(guid(n) + QStringLiteral(".out")), "[Answer]\r\nStatus=OK\r\n"));
        ASSERT_TRUE(podrzuc(guid(n) + QStringLiteral(".txt.lock"), rodzaje[n - 1]));
    }
    // Lone lock names: a claim's lock, the ".rmlock" of an earlier version, a sender's room reserve.
    const QStringList odchodza{QStringLiteral("%1.zajecie.lock").arg(guid(4)),
                               QStringLiteral("%1.zajecie.lock").arg(guid(5)),
                               QStringLiteral("%1.zajecie.lock.rmlock").arg(guid(6)),
                               QStringLiteral("%1.txt.lock.rmlock").arg(guid(7)),
                               QStringLiteral(".%1.out.rezerwa").arg(guid(8)),
                               QStringLiteral(".%1.out.rezerwa").arg(guid(9))};
    for (int i = 0; i < odchodza.size(); ++i)
        ASSERT_TRUE(podrzuc(odchodza[i], rodzaje[i % 3]));
    const QStringList zostaja{QStringLiteral("notatki.txt.lock"), QStringLiteral("%1.lock").arg(guid(8))};
    ASSERT_TRUE(podrzuc(zostaja[0], Co::Fifo));
    ASSERT_TRUE(podrzuc(zostaja[1], Co::Dowiazanie));
    // A folder that holds something cannot go.
    const QString pelny = sciezka(QStringLiteral("%1.zajecie.lock").arg(guid(9)));
    ASSERT_TRUE(QDir().mkdir(pelny));
    ASSERT_TRUE(TestSupport::writeAll(pelny + QStringLiteral("/plik"), "x"));
    // A killed run's claim whose request lock is a FIFO: the claim is finished and its result stored.
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
    ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytania.value(id))).constData(), 0600), 0);

    EXPECT_TRUE(dokoncz());
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
    ASSERT_EQ(komunikaty.size(), 2) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
    EXPECT_EQ(komunikaty[1].toStdString(),
              ZPowodem(WymianaZNadawca::kNieUsunietoBlokady.arg(QDir::toNativeSeparators(pelny)),
                       QStringLiteral("Katalog nie jest pusty"))
                  .toStdString());
    struct stat st {};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        for (const QString &rozszerzenie :
             {QStringLiteral(".txt"), QStringLiteral(".out"), QStringLiteral(".txt.lock")})
            EXPECT_NE(::lstat(QFile::encodeName(sciezka(guid(n) + rozszerzenie)).constData(), &st), 0)
                << rozszerzenie.toStdString();
    }
    for (const QString &nazwa : odchodza)
        EXPECT_NE(::lstat(QFile::encodeName(sciezka(nazwa)).constData(), &st), 0) << nazwa.toStdString();
    for (const QString &nazwa : zostaja)
        EXPECT_EQ(::lstat(QFile::encodeName(sciezka(nazwa)).constData(), &st), 0) << nazwa.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pelny + QStringLiteral("/plik")));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("obcy\n")) << "no link was followed";
    EXPECT_TRUE(QFileInfo::exists(cel));

    komunikaty.clear();
    EXPECT_FALSE(dokoncz());
    EXPECT_TRUE(komunikaty.isEmpty()) << "named once: " << komunikaty.join(u'|').toStdString();
}

// What stands under a claim's own lock name and is no regular file (a link, one that leads nowhere, a FIFO) holds
// no lock either: the pickup removes it without following it and stores the result beside the claim. One that
// cannot go (a folder that holds something) is named once, with the system's reason, and the rows stay marked.
TEST_F(NiezwykleBlokadyTest, ANonRegularFileUnderAClaimsLockGoesAndItsResultIsStored)
{
    QTemporaryDir obcy;
    const QString cel = obcy.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "obcy\n"));
    enum class Co { Dowiazanie, PusteDowiazanie, Fifo, PelnyFolder };
    for (const Co co : {Co::Dowiazanie, Co::PusteDowiazanie, Co::Fifo, Co::PelnyFolder}) {
        SCOPED_TRACE(int(co));
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        const QString blokada = zajecieNaDysku(id) + QStringLiteral(".lock");
        ASSERT_TRUE(QFile::remove(blokada));
        const QByteArray nazwa = QFile::encodeName(blokada);
        switch (co) {
        case Co::Dowiazanie:
            ASSERT_TRUE(QFile::link(cel, blokada));
            break;
        case Co::PusteDowiazanie:
            ASSERT_TRUE(QFile::link(obcy.filePath(QStringLiteral("nic")), blokada));
            break;
        case Co::Fifo:
            ASSERT_EQ(::mkfifo(nazwa.constData(), 0600), 0);
            break;
        case Co::PelnyFolder:
            ASSERT_TRUE(QDir().mkpath(blokada + QStringLiteral("/w-srodku")));
            break;
        }

        struct stat st {};
        if (co == Co::PelnyFolder) {
            EXPECT_FALSE(dokoncz());
            ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
            EXPECT_TRUE(komunikaty[0].contains(
                ZPowodem(WymianaZNadawca::kNieUsunietoBlokady.arg(QDir::toNativeSeparators(blokada)),
                         QStringLiteral("Katalog nie jest pusty"))))
                << komunikaty[0].toStdString();
            EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
            EXPECT_EQ(::lstat(nazwa.constData(), &st), 0);
            komunikaty.clear();
            EXPECT_FALSE(dokoncz());
            EXPECT_TRUE(komunikaty.isEmpty()) << "named once: " << komunikaty.join(u'|').toStdString();
            EXPECT_TRUE(QDir(blokada).removeRecursively());
            continue;
        }
        EXPECT_TRUE(dokoncz());
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        EXPECT_NE(::lstat(nazwa.constData(), &st), 0) << "the lock's name is free again";
        EXPECT_EQ(pliki(), QStringList());
        EXPECT_EQ(TestSupport::readAll(cel), QByteArray("obcy\n")) << "no link was followed";
    }
}

// A send whose line is deleted while it runs, the program killed (SIGKILL) at any step of the live run (true) or
// of the pickup of a run killed after its answer (false); one per test, so that they run side by side.
class UsunietyWierszTest : public ZalegleWynikiTest, public ::testing::WithParamInterface<bool>
{};

// The live run killed at each of its steps, or the pickup of a run killed after its answer killed at each of
// its own, then two pickups that end: a document the platform issued is told as issued once with its row
// deleted, with its number, key and access code (and the patient the live run named), never as a second send,
// and its claim goes only once that was told.
TEST_P(UsunietyWierszTest, ADeletedRowsResultIsToldAsIssuedAndDeletedWithItsKeyBeforeItsClaimGoes)
{
    const QString dziennik = katalog.filePath(QStringLiteral("komunikaty.log"));
    const UzbrojonePunkty uzbrojone(folder, dziennik);
    ASSERT_TRUE(uzbrojone.gotowe());
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kOperacjeZalegle[0].wynik));
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    const bool naZywo = GetParam();
    {
        bool zabity = true;
        for (int punkt = 0; zabity; ++punkt) {
            for (const bool po : {false, true}) {
                SCOPED_TRACE(std::string(naZywo ? "the send" : "its pickup") + " killed " + (po ? "after" : "before")
                             + " step " + std::to_string(punkt));
                komunikaty.clear();
                QFile::remove(dziennik);
                QFile::remove(prog(QStringLiteral("zapytanie.bin")));
                const int id = dodaj(Rodzaj::WysylkaLinii);
                const auto usunWiersz = [this, id] {
                    Zapytanie q(&modul->ADOBaza);
                    EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("delete from erecepty3 where ider = ?"), {id}, false)));
                };
                if (naZywo) {
                    zabity = zabityW(
                        [&] {
                            WymianaZNadawca::OknoOczekiwania = [&](bool widoczne) {
                                if (widoczne)
                                    usunWiersz();
                            };
                            uruchom(Rodzaj::WysylkaLinii, id);
                        },
                        punkt,
                        po);
                } else {
                    std::optional<ZajecieWierszy> z =
                        porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
                    usunWiersz();
                    ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
                    zabity = zabityW([this] { (void)dokoncz(); }, punkt, po);
                }
                (void)dokoncz();
                (void)dokoncz();
                const QString pokazane = QString::fromUtf8(TestSupport::readAll(dziennik)) + komunikaty.join(QChar(0));
                if (!naZywo || QFile::exists(prog(QStringLiteral("zapytanie.bin")))) {
                    EXPECT_TRUE(pokazane.contains(PrzebiegWymiany::kUsunietyZListy)) << pokazane.toStdString();
                    EXPECT_TRUE(
                        pokazane.contains(QStringLiteral("\r\nNumer: N1\r\nKlucz: K1\r\n\r\nKod dostępu: 987654")))
                        << pokazane.toStdString();
                    if (naZywo) {
                        EXPECT_TRUE(
                            pokazane.contains(QStringLiteral("\r\n\r\nPacjent: Anna Kos, PESEL: 44051401359\r\n\r\n")))
                            << pokazane.toStdString();
                    }
                }
                EXPECT_FALSE(pokazane.contains(PrzebiegWymiany::kDwukrotnie)) << pokazane.toStdString();
                for (const QString &f : pliki()) {
                    EXPECT_FALSE(f.endsWith(QStringLiteral(".zajecie")) || f.endsWith(QStringLiteral(".out"))
                                 || f.endsWith(QStringLiteral("}.txt")))
                        << "left to settle: " << f.toStdString();
                    QFile::remove(folder + f);
                }
                if (!zabity)
                    break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Przebiegi, UsunietyWierszTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "TheSend" : "ItsPickup");
                         });

// What a run's sender wrote never goes while its request stands. The sender posted and was killed before the answer
// (its placeholder is marked), the request cannot be removed (the system refuses it from then on) and the claim's
// removal fails once: neither the run nor a pickup of such a dead run's claim, nor the pickups after them, take the
// row for unsent. It stays possibly taken, the request's failure told once and the unknown result named once, the
// claim staying until its request is gone.
TEST_F(ZalegleWynikiTest, ARequestThatCannotBeRemovedKeepsWhatItsSenderWroteSoNoRowGoesBack)
{
    const QByteArray zastepczy =
        "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=\r\n";
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), zastepczy));
    for (const bool wPrzebiegu : {true, false}) {
        for (const int blad : {EIO, EPERM}) {
            SCOPED_TRACE(std::string(wPrzebiegu ? "the send" : "the pickup of a dead run") + ", "
                         + BladSystemu::opis(blad).toStdString());
            komunikaty.clear();
            const int id = dodaj(Rodzaj::WysylkaLinii);
            {
                const OdmowaSystemu zapytanie(OdmowaSystemu::Wywolanie::Unlink, "}.txt", blad);
                const OdmowaSystemu zajecie(OdmowaSystemu::Wywolanie::Unlink, ".zajecie", blad, 1);
                if (wPrzebiegu) {
                    uruchom(Rodzaj::WysylkaLinii, id);
                } else {
                    std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, zastepczy);
                    ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
                    (void)dokoncz();
                }
                EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
                EXPECT_TRUE(komunikaty.join(u'|').contains(BladSystemu::opis(blad)))
                    << komunikaty.join(u'|').toStdString();
                (void)dokoncz();
                (void)dokoncz();
                EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id)) << "given back though its sender posted";
            }
            (void)dokoncz();
            EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
            const QString pokazane = komunikaty.join(u'|');
            const QString nieznany =
                wPrzebiegu ? WymianaZNadawca::kMogloPrzyjac : ZalegleWyniki::kOdpowiedzNieznanegoWyniku;
            EXPECT_EQ(pokazane.count(nieznany), 1) << pokazane.toStdString();
            EXPECT_EQ(pokazane.count(WymianaZNadawca::kMogloPrzyjac)
                          + pokazane.count(ZalegleWyniki::kOdpowiedzNieznanegoWyniku),
                      1)
                << "the run's result told once by the program: " << pokazane.toStdString();
            EXPECT_EQ(pokazane.count(QStringLiteral("}.txt]!")), 1)
                << "the request's failure told once: " << pokazane.toStdString();
            EXPECT_EQ(pliki(), QStringList()) << "the run's files go once they can";
        }
    }
}

// Each leftover the pickup cannot remove is told by itself, once while the program runs: a new one tells no old
// one again.
TEST_F(ZalegleWynikiTest, EachLeftoverThatCannotGoIsToldOnceByItself)
{
    const auto zapytanie = [this](int n) {
        return folder + QStringLiteral("{0000000%1-0000-0000-0000-000000000000}.txt").arg(n);
    };
    const auto nieusuniety = [&zapytanie](int n) {
        return ZPowodem(PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(zapytanie(n))),
                        BladSystemu::opis(EIO));
    };
    ASSERT_TRUE(TestSupport::writeAll(zapytanie(1), "PESEL=44051401359\r\n"));
    const OdmowaSystemu pierwsza(OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(zapytanie(1)).fileName()), EIO);
    (void)dokoncz();
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), nieusuniety(1).toStdString());
    komunikaty.clear();
    ASSERT_TRUE(TestSupport::writeAll(zapytanie(2), "PESEL=44051401359\r\n"));
    const OdmowaSystemu druga(OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(zapytanie(2)).fileName()), EIO);
    (void)dokoncz();
    (void)dokoncz();
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), nieusuniety(2).toStdString());
}

// Keys that came only on the sender's error output and that the claim cannot keep (its rewrite fails) are told at
// once, with the patient, the document's number and key, the package key and the access code (all the send's own
// message asks to write down), while the row still holds the claim: a kill before their store loses nothing.
TEST_F(ZalegleWynikiTest, KeysOnlyOnTheErrorOutputThatTheClaimCannotKeepAreToldBeforeTheirStore)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kNiedokonczonaWysylka));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), kKluczeNaWyjsciuBledow));
    const int id = dodaj(Rodzaj::WysylkaLinii);
    // From the sender's end on, no claim can be written.
    std::optional<OdmowaSystemu> odmowa;
    const TestSupport::ZachowanaWartosc<std::function<void(bool)>> oczekiwanie(
        WymianaZNadawca::OknoOczekiwania, [&odmowa](bool widoczne) {
            if (!widoczne)
                odmowa.emplace(OdmowaSystemu::Wywolanie::Rename, ".zajecie", EIO);
        });
    std::optional<bool> zajetyPrzyKluczach;
    WysylkaERecept::Interakcja i = okna();
    i.komunikat = [&](const QString &t) {
        komunikaty << t;
        if (t.startsWith(PrzebiegWymiany::kKluczeNiezachowane))
            zajetyPrzyKluczach = oznaczony(Rodzaj::WysylkaLinii, id);
    };
    SiatkaTestowa siatka;
    siatka.dodajRecepte(id, QString());
    WysylkaERecept(okno.Kontekst(), *modul, zalegle)
        .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijJedna, siatka, 0, i);
    odmowa.reset();
    ASSERT_TRUE(zajetyPrzyKluczach.has_value()) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(*zajetyPrzyKluczach) << "told only after the store";
    const QString klucze = komunikaty.filter(PrzebiegWymiany::kKluczeNiezachowane).value(0);
    EXPECT_TRUE(klucze.contains(BladSystemu::opis(EIO))) << klucze.toStdString();
    EXPECT_TRUE(klucze.contains(QStringLiteral("Pacjent: "))) << klucze.toStdString();
    EXPECT_TRUE(
        klucze.endsWith(QStringLiteral("\r\nNumer: N1\r\nKlucz: K1\r\n\r\nKod pakietu: PAK\r\nKod dostępu: 987654")))
        << klucze.toStdString();
    const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
    ASSERT_TRUE(w && w->has_value());
    EXPECT_EQ((*w)->KluczRecepty, QStringLiteral("K1")) << "the keys are stored all the same";
}

// A sender killed before it renamed its final result over its marked placeholder left that result in a hidden
// temporary, which the next sender would remove: the pickup keeps it under a name of its own that no clean-up takes,
// names it with the keys and access code it holds, and leaves the row possibly taken.
TEST_F(ZalegleWynikiTest, AResultTheSenderDidNotRenameIsKeptAndNamedWithItsKeys)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kNiedokonczonaWysylka);
    const QString zapytanie = zapytania.value(id);
    const QString tymczasowy =
        folder + QLatin1Char('.') + QFileInfo(PlikiPrzebiegu::SciezkaWyniku(zapytanie)).fileName() + ".k3x9.tmp";
    ASSERT_TRUE(TestSupport::writeAll(tymczasowy, kOperacjeZalegle[0].wynik));
    ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
    (void)dokoncz();
    const QString zachowany = PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku(zapytanie);
    EXPECT_EQ(TestSupport::readAll(zachowany), kOperacjeZalegle[0].wynik);
    EXPECT_FALSE(QFileInfo::exists(tymczasowy));
    const QString pokazane = komunikaty.join(u'|');
    EXPECT_TRUE(pokazane.contains(WymianaZNadawca::kNiedokonczonyWynik.arg(QDir::toNativeSeparators(zachowany))
                                  + QStringLiteral("\r\nKlucz: PAK\r\nKod dostępu: 987654\r\nNumer: N1, klucz: K1")))
        << pokazane.toStdString();
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
    (void)dokoncz();
    EXPECT_EQ(pliki(), QStringList{QFileInfo(zachowany).fileName()}) << "no clean-up takes it";
}

// The run itself keeps such a temporary when its sender ends so: the message that tells the unknown result names
// the kept file with the keys and access code it holds, the row stays possibly taken, and no clean-up takes it.
TEST_F(ZalegleWynikiTest, AResultTheSenderDidNotRenameIsKeptAndNamedByItsOwnRun)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kNiedokonczonaWysylka));
    QString zapytanie;
    const TestSupport::ZachowanaWartosc<std::function<void(bool)>> poNadawcy(
        WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
            if (widoczne)
                return;
            zapytanie = folder + QDir(folder).entryList({QStringLiteral("{*}.txt")}, QDir::Files).value(0);
            EXPECT_TRUE(TestSupport::writeAll(
                PlikiWymiany::Nazwy::tymczasowy(PlikiPrzebiegu::SciezkaWyniku(zapytanie), QStringLiteral("k3x9")),
                kOperacjeZalegle[0].wynik));
        });
    uruchom(Rodzaj::WysylkaLinii, id);
    const QString zachowany = PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku(zapytanie);
    EXPECT_EQ(TestSupport::readAll(zachowany), kOperacjeZalegle[0].wynik);
    const QString pokazane = komunikaty.join(u'|');
    EXPECT_TRUE(pokazane.contains(WymianaZNadawca::kMogloPrzyjac)) << pokazane.toStdString();
    EXPECT_TRUE(pokazane.contains(WymianaZNadawca::kNiedokonczonyWynik.arg(QDir::toNativeSeparators(zachowany))
                                  + QStringLiteral("\r\nKlucz: PAK\r\nKod dostępu: 987654\r\nNumer: N1, klucz: K1")))
        << pokazane.toStdString();
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
    (void)dokoncz();
    EXPECT_EQ(pliki(), QStringList{QFileInfo(zachowany).fileName()}) << "no clean-up takes it";
}

// A sender started by a program that was then killed, and slow to take its request's lock, reads the request once a
// pickup lets go. A pickup whose removal of the request is refused gives no row back: the row stays possibly taken,
// named, and the late sender's result is stored by the next pickup. With the removal working, the late sender finds
// no request and sends nothing, and the row goes back.
TEST_F(ZalegleWynikiTest, ARowGoesBackOnlyOnceASenderThatHasNotLockedItsRequestCanNoLongerReadIt)
{
    using namespace NadawcaTestowy;
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    for (const bool odmowa : {true, false}) {
        SCOPED_TRACE(odmowa ? "the request's removal refused" : "the request removed");
        komunikaty.clear();
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"),
                               TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
        ASSERT_TRUE(serwer.dziala());
        KonfiguracjaNadawcy konfiguracja(serwer.host());
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, QByteArray());
        const QString zapytanie = zapytania.value(id);
        ASSERT_TRUE(QFile::remove(PlikiPrzebiegu::SciezkaWyniku(zapytanie)));
        _ReceptaWystawcaInfo profil;
        profil.ereceptadane = profilTestowy();
        WymianaZNadawca wymiana(pacjent(), profil, gKonfiguracja.Foldery);
        NameValueList tresc = wymiana.PoczatekZapytania();
        QStringList odmowy;
        ASSERT_TRUE(wymiana.DodajDanePacjenta(tresc, &odmowy)) << odmowy.join(u'|').toStdString();
        dodajLek(tresc);
        ASSERT_TRUE(TestSupport::writeAll(zapytanie, IniFile::encode(tresc.text())));
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        {
            std::optional<OdmowaSystemu> usuniecie;
            if (odmowa)
                usuniecie.emplace(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EPERM);
            (void)dokoncz();
            (void)dokoncz();
        }
        EXPECT_EQ(oznaczony(Rodzaj::WysylkaLinii, id), odmowa);
        if (odmowa) {
            ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
            EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kBrakWynikuWysylki)) << komunikaty[0].toStdString();
            EXPECT_TRUE(komunikaty[0].endsWith(QStringLiteral("\n\nOperacja niedozwolona")))
                << komunikaty[0].toStdString();
        } else {
            EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        }

        // The sender goes on only now.
        QProcess nadawca;
        nadawca.start(TestSupport::binPath(QStringLiteral("Vesperin")), {QStringLiteral("client"), zapytanie});
        ASSERT_TRUE(nadawca.waitForStarted(TestSupport::kCzekanieMs));
        nadawca.closeWriteChannel();
        ASSERT_TRUE(nadawca.waitForFinished(TestSupport::kCzekanieMs));
        EXPECT_EQ(serwer.zakoncz(), odmowa ? 1 : 0);
        komunikaty.clear();
        EXPECT_EQ(dokoncz(), odmowa);
        const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, id);
        ASSERT_TRUE(w && w->has_value());
        EXPECT_EQ((*w)->status, odmowa ? QStringLiteral("OK") : QString());
        EXPECT_EQ((*w)->KluczRecepty, odmowa ? QStringLiteral("KLUCZ-1") : QString());
        ASSERT_EQ(komunikaty.size(), odmowa ? 1 : 0) << komunikaty.join(u'|').toStdString();
        if (odmowa) {
            EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
        }
        EXPECT_EQ(pliki(), QStringList());
    }
}

// A claim whose request cannot be removed outlives none of the files beside it: a result the pickup refused and said
// it kept, and the raw answer it named, stay named once and are never removed with the request, which goes at a later
// pickup, and the claim after it. The rows stay possibly taken.
TEST_F(ZalegleWynikiTest, AClaimWhoseRequestCannotGoStaysAndTheFilesItNamedAreKept)
{
    const QByteArray odrzucony = kPoczatekWysylki
                                 + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\n"
                                   "NumerRecepty=N2\r\nKluczRecepty=K2\r\n";
    for (const int razy : {1, -1}) {
        SCOPED_TRACE(razy > 0 ? "refused once" : "refused until the refusal is lifted");
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, odrzucony);
        const QString zapytanie = zapytania.value(id);
        ASSERT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie), "<odp>K1</odp>"));
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        {
            const OdmowaSystemu usuniecie(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EIO, razy);
            (void)dokoncz();
            (void)dokoncz();
        }
        (void)dokoncz();
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        const QString pokazane = komunikaty.join(u'|');
        EXPECT_EQ(pokazane.count(PrzebiegWymiany::kNiezgodnyWynik.arg(
                      QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaWyniku(zapytanie)))),
                  1)
            << pokazane.toStdString();
        EXPECT_EQ(pokazane.count(WymianaZNadawca::kZachowanaOdpowiedz.arg(
                      QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie)))),
                  1)
            << pokazane.toStdString();
        EXPECT_EQ(pokazane.count(QStringLiteral("Błąd wejścia/wyjścia")), 1) << pokazane.toStdString();
        const QStringList zostaly{QFileInfo(PlikiPrzebiegu::SciezkaWyniku(zapytanie)).fileName(),
                                  QFileInfo(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie)).fileName()};
        EXPECT_EQ(pliki(), zostaly);
        EXPECT_EQ(TestSupport::readAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie)), odrzucony);
        for (const QString &plik : zostaly)
            ASSERT_TRUE(QFile::remove(folder + plik));
    }
}

// How a send's store leaves a claim that cannot be removed (the system refuses it from then on).
struct ZapisBezUsuniecia {
    const char *nazwa;
    bool bazaZajeta; // the data file is locked when the answer comes: the pickup stores the kept result
};

// A claim that cannot be removed once its send was stored is settled again at every refill, and the program tells
// each thing once: the store once, and the claim's failure once, whether the run stored the keys or a pickup did.
TEST_F(ZalegleWynikiTest, AClaimThatCannotBeRemovedAfterItsStoreIsToldOnceAcrossRefills)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kOperacjeZalegle[0].wynik));
    for (const ZapisBezUsuniecia &p :
         {ZapisBezUsuniecia{"stored by the run", false}, ZapisBezUsuniecia{"stored by a pickup", true}}) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        {
            const OdmowaSystemu usuniecie(OdmowaSystemu::Wywolanie::Unlink, ".zajecie", EPERM);
            std::optional<BlokadaZapisu> blokada;
            const TestSupport::ZachowanaWartosc<std::function<void(bool)>> oczekiwanie(
                WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
                    if (widoczne && p.bazaZajeta)
                        blokada.emplace(modul->ADOBaza, plik);
                });
            uruchom(Rodzaj::WysylkaLinii, id);
            blokada.reset();
            for (int i = 0; i < 3; ++i)
                (void)dokoncz(ZalegleWyniki::Tryb::PrzyOdswiezeniu);
            const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
            ASSERT_EQ(zajecia.size(), 1);
            const QString pokazane = komunikaty.join(u'|');
            EXPECT_EQ(pokazane.count(ZalegleWyniki::kZapisanoWysylke), p.bazaZajeta ? 1 : 0) << pokazane.toStdString();
            EXPECT_EQ(
                pokazane.count(PlikiPrzebiegu::kNieUsunietoPliku.arg(QDir::toNativeSeparators(folder + zajecia[0]))), 1)
                << pokazane.toStdString();
        }
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        komunikaty.clear();
        (void)dokoncz();
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        EXPECT_EQ(pliki(), QStringList()) << "the claim goes once it can";
    }
}

// What a kept result the sender did not rename holds, and how it is told.
struct NiedokonczonyWynik {
    const char *nazwa;
    QByteArray tresc;
    bool zachowanyWczesniej; // a pickup killed right after it kept it, before it told it
    QString (*powod)();      // why it is unreadable; none: its keys are told
};

const NiedokonczonyWynik kNiedokonczoneWyniki[] = {
    {"kept by a pickup killed before it told it", kOperacjeZalegle[0].wynik, true, nullptr},
    {"an answer for more documents than were sent",
     kPoczatekWysylki
         + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\nNumerRecepty=N2\r\nKluczRecepty=K2\r\n",
     false,
     [] { return QStringLiteral("Plik wyniku zawiera dokument nr 2, którego nie było w zapytaniu."); }},
    {"a huge key with control characters",
     kPoczatekWysylki + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=" + QByteArray(200000, 'K') + "\x01\x02\r\n",
     false,
     [] {
         return QStringLiteral("Plik zawiera klucz, kod albo numer dokumentu, którego system P1 nie nadaje (za długi "
                               "albo ze znakami sterującymi).");
     }},
};

// A result the sender did not rename is told by what it holds: its keys once kept, also by the pickups after one
// killed right after it kept it; as unreadable, with why, when it contradicts its request or holds no key the platform
// gives. It stays, and the row stays possibly taken.
TEST_F(ZalegleWynikiTest, AResultTheSenderDidNotRenameIsToldByWhatItHolds)
{
    for (const NiedokonczonyWynik &n : kNiedokonczoneWyniki) {
        SCOPED_TRACE(n.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kNiedokonczonaWysylka);
        const QString zapytanie = zapytania.value(id);
        const QString zachowany = PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku(zapytanie);
        ASSERT_TRUE(TestSupport::writeAll(
            n.zachowanyWczesniej ? zachowany
                                 : folder + QLatin1Char('.')
                                       + QFileInfo(PlikiPrzebiegu::SciezkaWyniku(zapytanie)).fileName() + ".k3x9.tmp",
            n.tresc));
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        (void)dokoncz();
        const QString pokazane = komunikaty.join(u'|');
        const QString plik = QDir::toNativeSeparators(zachowany);
        if (n.powod) {
            EXPECT_TRUE(pokazane.contains(
                QStringLiteral("Program Vesperin został przerwany, zanim zapisał wynik wysyłki, a jego niedokończonego "
                               "zapisu nie można odczytać - nic z niego nie zapisano, a dokumenty tej wysyłki "
                               "pozostają na liście oznaczone jako niepewne. Zachowano go w pliku:\r\n%1\n\n%2")
                    .arg(plik, n.powod())))
                << pokazane.toStdString();
            EXPECT_FALSE(pokazane.contains(QStringLiteral("Klucz: PAK"))) << pokazane.toStdString();
        } else {
            EXPECT_TRUE(pokazane.contains(WymianaZNadawca::kNiedokonczonyWynik.arg(plik)
                                          + QStringLiteral("\r\nKlucz: PAK\r\nKod dostępu: 987654\r\nNumer: N1, "
                                                           "klucz: K1")))
                << pokazane.toStdString();
        }
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        EXPECT_EQ(TestSupport::readAll(zachowany), n.tresc);
        ASSERT_TRUE(QFile::remove(zachowany));
    }
}

// A send or a cancellation whose row another run claimed while it ran stores nothing over it: its message tells that
// the result is kept and names the file it is kept in, written before the message is shown, private, in the claim's
// own format, with every key of the answer (the package key of prescriptions named in the message too). Once the
// other run stored its own result, the pickup of the next program removes the claim without a word, and the file
// stays as it was.
TEST_F(ZalegleWynikiTest, AResultToldAsKeptAfterASecondSendStaysInTheFileItsMessageNamed)
{
    const WymianaZNadawca::Wynik drugiWynik = wynikDrugiejWysylki();
    for (const OperacjaZalegla &o : kOperacjeZalegle) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), o.wynik));
        // The first program was taken for ended: another one claimed the row and sends it again.
        std::optional<ZajecieWierszy> druga;
        const TestSupport::ZachowanaWartosc<std::function<void(bool)>> oczekiwanie(
            WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
                if (!widoczne)
                    return;
                druga.emplace(*modul, o.rodzaj);
                druga->Dodaj(id, jestWysylka(o.rodzaj) ? stan(o.rodzaj, id).second : stan(o.rodzaj, id).first);
                EXPECT_TRUE(WartoscRezultatu(druga->Zajmij()));
            });
        const QString naglowek =
            jestWysylka(o.rodzaj) ? PrzebiegWymiany::kDwukrotnie : PrzebiegWymiany::kAnulowanieNiezapisane;
        std::optional<QByteArray> przyKomunikacieZachowany;
        przyKomunikacie = [&](const QString &t) {
            const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
            if (t.startsWith(naglowek) && zajecia.size() == 1)
                przyKomunikacieZachowany = TestSupport::readAll(
                    PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(ZajecieWierszy::SciezkaZapytania(folder + zajecia[0])));
        };
        uruchom(o.rodzaj, id);
        przyKomunikacie = nullptr;
        ASSERT_TRUE(druga.has_value());
        const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
        ASSERT_EQ(zajecia.size(), 1);
        const QString zachowany =
            PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(ZajecieWierszy::SciezkaZapytania(folder + zajecia[0]));
        const QStringList powiedziane = komunikaty.filter(naglowek);
        ASSERT_EQ(powiedziane.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(powiedziane[0].endsWith(PrzebiegWymiany::kWynikWPliku.arg(QDir::toNativeSeparators(zachowany))))
            << powiedziane[0].toStdString();
        if (o.rodzaj == Rodzaj::WysylkaLinii) {
            EXPECT_TRUE(powiedziane[0].contains(QStringLiteral("Kod dostępu: 987654\r\nKod pakietu: PAK")))
                << powiedziane[0].toStdString();
        }
        const QByteArray tresc = TestSupport::readAll(zachowany);
        EXPECT_EQ(przyKomunikacieZachowany, std::optional(tresc)) << "written before the message named it";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(zachowany).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        const Rezultat<TrescZajecia> odczytany = TrescZajecia::Czytaj(tresc);
        ASSERT_TRUE(odczytany && odczytany->wynik) << tresc.toStdString();
        const std::optional<WymianaZNadawca::Wynik> wynik = WartoscRezultatu(
            WymianaZNadawca::CzytajPlikWyniku(prog(QStringLiteral("wynik.out")), o.rodzaj == Rodzaj::WysylkaLinii));
        ASSERT_TRUE(wynik.has_value());
        EXPECT_EQ(odczytany->wynik->Status, wynik->Status);
        EXPECT_EQ(odczytany->wynik->KluczPakietuRecept, wynik->KluczPakietuRecept);
        EXPECT_EQ(odczytany->wynik->KodPakietuRecept, wynik->KodPakietuRecept);
        EXPECT_EQ(odczytany->wynik->DocumentNumer, wynik->DocumentNumer);
        EXPECT_EQ(odczytany->wynik->Dokumenty.value(0).NumerRecepty, wynik->Dokumenty.value(0).NumerRecepty);
        EXPECT_EQ(odczytany->wynik->Dokumenty.value(0).KluczRecepty, wynik->Dokumenty.value(0).KluczRecepty);
        ASSERT_EQ(odczytany->wiersze.size(), 1);
        EXPECT_EQ(odczytany->wiersze[0].zajety.ider, id);

        // The other run stored its own document: no row can take this result any more.
        const Rezultat<ZajecieWierszy::Zapis> zapis = druga->ZapiszWynik(drugiWynik, kDzien);
        ASSERT_TRUE(zapis);
        EXPECT_EQ(zapis->zapisane, QList<int>{0});
        druga.reset();
        komunikaty.clear();
        ZalegleWyniki nastepnyProgram;
        (void)nastepnyProgram.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        EXPECT_EQ(pliki(), QStringList{QFileInfo(zachowany).fileName()}) << "the claim goes, the kept result stays";
        EXPECT_EQ(TestSupport::readAll(zachowany), tresc);
        ASSERT_TRUE(QFile::remove(zachowany));
    }
}

// How a run ends whose request cannot be removed, and whether its row stays possibly taken.
struct KoniecBezSprzatania {
    const char *nazwa;
    QByteArray (*wynik)(); // built when read: IniFile's byte-order marks are statics of another file
    bool oznaczony;
};

const KoniecBezSprzatania kKonceBezSprzatania[] = {
    {"stopped before its post", [] { return QByteArray("[Answer]\r\nStatus=INIT\r\n"); }, false},
    {"refused by the platform",
     [] {
         return QByteArray("[Answer]\r\nStatus=ERROR\r\nKomunikat=Recepta zawiera bledy\r\n[Answer_1]\r\n"
                           "NumerRecepty=N1\r\nKluczRecepty=\r\n");
     },
     false},
    {"no final result, its post begun", [] { return kNiedokonczonaWysylka; }, true},
    {"an answer not taken after the post",
     [] {
         return IniFile::encode(QStringLiteral("[Answer]\r\nStatus=ERROR\r\nInformacje_num=1\r\nInformacje_1=")
                                + PlikiWymiany::Wynik::przerwanePoWyslaniu()
                                + QStringLiteral("\r\n[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=\r\n"));
     },
     true},
};

// A run whose clean-up cannot remove its request leaves its claim to the pickup, however its rows ended (given back,
// or left possibly taken). It marks them told, so that no pickup tells them again, only with a message that names
// those it leaves possibly taken with the number to check in P1: the pickup of another program then says nothing, and
// the one that can remove the request removes the claim after it.
TEST_F(ZalegleWynikiTest, ARunWhoseCleanUpFailedLeavesItsClaimAndNamesTheRowsItLeavesPossiblyTaken)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    for (const KoniecBezSprzatania &k : kKonceBezSprzatania) {
        SCOPED_TRACE(k.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), k.wynik()));
        {
            const OdmowaSystemu zapytanie(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EIO);
            uruchom(Rodzaj::WysylkaLinii, id);
            EXPECT_EQ(oznaczony(Rodzaj::WysylkaLinii, id), k.oznaczony);
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files).size(), 1)
                << "a claim goes only once its request is gone";
            const QString pokazane = komunikaty.join(u'|');
            EXPECT_TRUE(pokazane.contains(BladSystemu::opis(EIO))) << pokazane.toStdString();
            EXPECT_EQ(pokazane.contains(PrzebiegWymiany::kPozostajaNiepewne + QStringLiteral("\r\n\r\n")), k.oznaczony)
                << pokazane.toStdString();
            if (k.oznaczony) {
                EXPECT_TRUE(pokazane.contains(QStringLiteral("\r\nNumer: N1"))) << pokazane.toStdString();
            }
            komunikaty.clear();
            ZalegleWyniki innyProgram;
            (void)innyProgram.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
            EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        }
        (void)dokoncz();
        EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        EXPECT_EQ(oznaczony(Rodzaj::WysylkaLinii, id), k.oznaczony);
        EXPECT_EQ(pliki(), QStringList()) << "the claim goes after its request";
    }
}

// How a pickup's clean-up fails after it named a claim's rows: the system refuses the removal of a file whose name
// ends so, this many times (-1: from then on).
struct OdmowaPoNazwaniu {
    const char *nazwa;
    QByteArray wynik; // the sender's result; empty: none
    const char *koniec;
    int razy;
};

const OdmowaPoNazwaniu kOdmowyPoNazwaniu[] = {
    {"its request cannot go", kNiedokonczonaWysylka, "}.txt", -1},
    {"its claim cannot go", kNiedokonczonaWysylka, ".zajecie", 1},
    {"the request of a run without a result cannot go", QByteArray(), "}.txt", -1},
};

// A pickup that named a claim's rows left possibly taken and could not then remove its files or the claim marks them
// told, as a run does: the pickup of another program does not tell them again, nor with a reason this pickup's own
// clean-up made untrue (a result file it removed itself told as missing).
TEST_F(ZalegleWynikiTest, APickupWhoseCleanUpFailedMarksWhatItToldSoNoOtherProgramTellsItAgain)
{
    for (const OdmowaPoNazwaniu &o : kOdmowyPoNazwaniu) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(Rodzaj::WysylkaLinii);
        std::optional<ZajecieWierszy> z = porzuconaWysylka(Rodzaj::WysylkaLinii, id, o.wynik);
        if (o.wynik.isEmpty()) {
            ASSERT_TRUE(QFile::remove(PlikiPrzebiegu::SciezkaWyniku(zapytania.value(id))));
        }
        ASSERT_NO_FATAL_FAILURE(porzuc(z, id));
        {
            const OdmowaSystemu odmowa(OdmowaSystemu::Wywolanie::Unlink, o.koniec, EIO, o.razy);
            (void)dokoncz();
            const QString pokazane = komunikaty.join(u'|');
            EXPECT_TRUE(pokazane.contains(QStringLiteral("Dokument %1").arg(id))) << pokazane.toStdString();
            EXPECT_TRUE(pokazane.contains(BladSystemu::opis(EIO))) << pokazane.toStdString();
            EXPECT_TRUE(QFileInfo::exists(zajecieNaDysku(id)));
            komunikaty.clear();
            ZalegleWyniki innyProgram;
            (void)innyProgram.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
            EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
        }
        EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));
        (void)dokoncz();
        EXPECT_EQ(pliki(), QStringList());
    }
}

// Keys the sender could only write on its error output (its final rename failed) are stored, but the run's clean-up
// stops at a request it cannot remove: the raw answer beside it, which that clean-up would have decided on, was named
// by no message. When the claim goes at a later pickup, the raw answer stays and is named with the documents.
TEST_F(ZalegleWynikiTest, ARawAnswerNoMessageNamedIsNamedWhenItsClaimGoes)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kNiedokonczonaWysylka));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), kKluczeNaWyjsciuBledow));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odp>PAK 987654 K1</odp>"));
    const int id = dodaj(Rodzaj::WysylkaLinii);
    {
        const OdmowaSystemu zapytanie(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EIO);
        uruchom(Rodzaj::WysylkaLinii, id);
    }
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
    const QStringList odpowiedzi = QDir(folder).entryList({QStringLiteral("*_odpP1.txt")}, QDir::Files);
    ASSERT_EQ(odpowiedzi.size(), 1);
    const QString odpowiedz = QDir::toNativeSeparators(folder + odpowiedzi[0]);
    EXPECT_FALSE(komunikaty.join(u'|').contains(odpowiedz)) << komunikaty.join(u'|').toStdString();

    komunikaty.clear();
    (void)dokoncz();
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kPozostalaOdpowiedz)) << komunikaty[0].toStdString();
    EXPECT_TRUE(komunikaty[0].endsWith(WymianaZNadawca::kZachowanaOdpowiedz.arg(odpowiedz)))
        << komunikaty[0].toStdString();
    EXPECT_EQ(pliki(), odpowiedzi) << "the claim goes, the raw answer it named stays";
    (void)dokoncz();
    EXPECT_EQ(komunikaty.size(), 1);
}

// A send of two lines whose second another run claimed meanwhile: the first is stored and told by the run's own
// message, the second told as possibly issued twice, but the file that keeps its result for good cannot be written.
// Only that line is left to tell again: the next program writes the file and tells it, naming the file, and never
// tells the stored line as a result it stored late.
TEST_F(ZalegleWynikiTest, AResultWhoseKeptFileCouldNotBeWrittenIsToldAgainButTheRowsTheRunToldAreNot)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")),
                                      kPoczatekWysylki
                                          + "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\n"
                                            "NumerRecepty=N2\r\nKluczRecepty=K2\r\n"));
    const int pierwsza = dodaj(Rodzaj::WysylkaLinii);
    const int druga = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> innyPrzebieg;
    const TestSupport::ZachowanaWartosc<std::function<void(bool)>> oczekiwanie(
        WymianaZNadawca::OknoOczekiwania, [&](bool widoczne) {
            if (!widoczne)
                return;
            innyPrzebieg.emplace(*modul, Rodzaj::WysylkaLinii);
            innyPrzebieg->Dodaj(druga, stan(Rodzaj::WysylkaLinii, druga).second);
            EXPECT_TRUE(WartoscRezultatu(innyPrzebieg->Zajmij()));
        });
    {
        const OdmowaSystemu zachowanie(OdmowaSystemu::Wywolanie::Rename, "_wynikNiezapisany.txt", EIO);
        SiatkaTestowa siatka;
        siatka.dodajRecepte(pierwsza, QString());
        siatka.dodajRecepte(druga, QString());
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie, siatka, 0, okna());
    }
    ASSERT_TRUE(innyPrzebieg.has_value());
    EXPECT_EQ(stan(Rodzaj::WysylkaLinii, pierwsza).first, QStringLiteral("OK"));
    const QString pokazane = komunikaty.join(u'|');
    ASSERT_EQ(komunikaty.filter(PrzebiegWymiany::kDwukrotnie).size(), 1) << pokazane.toStdString();
    EXPECT_TRUE(pokazane.contains(BladSystemu::opis(EIO))) << pokazane.toStdString();
    const QStringList zajecia = QDir(folder).entryList({QStringLiteral("*.zajecie")}, QDir::Files);
    ASSERT_EQ(zajecia.size(), 1) << "the claim keeps the result";
    const QString zachowany =
        PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(ZajecieWierszy::SciezkaZapytania(folder + zajecia[0]));
    EXPECT_FALSE(QFileInfo::exists(zachowany));

    komunikaty.clear();
    ZalegleWyniki nastepnyProgram;
    (void)nastepnyProgram.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
    const QString powtorzone = komunikaty.join(u'|');
    EXPECT_FALSE(powtorzone.contains(ZalegleWyniki::kZapisanoWysylke)) << powtorzone.toStdString();
    ASSERT_EQ(komunikaty.filter(PrzebiegWymiany::kDwukrotnie).size(), 1) << powtorzone.toStdString();
    EXPECT_TRUE(komunikaty.filter(PrzebiegWymiany::kDwukrotnie)[0].endsWith(
        PrzebiegWymiany::kWynikWPliku.arg(QDir::toNativeSeparators(zachowany))))
        << powtorzone.toStdString();
    EXPECT_TRUE(QFileInfo::exists(zachowany));
}

// A run leaves its row possibly taken and its claim to the pickup (its request cannot be removed), and the data file
// cannot tell which rows still hold its claim as its message is shown: the message names none, so none is marked
// told, and the next program's pickup names the row with its number to check in P1.
TEST_F(ZalegleWynikiTest, ARunWhoseRowsTheDataFileCannotTellMarksNoneToldAndThePickupNamesThem)
{
    ASSERT_TRUE(wstawNadawceSkrypt(prog(QStringLiteral("Vesperin"))));
    ASSERT_TRUE(TestSupport::writeAll(prog(QStringLiteral("wynik.out")), kNiedokonczonaWysylka));
    const int id = dodaj(Rodzaj::WysylkaLinii);
    // The data file refuses every read of the lines from the moment the run's clean-up could not remove the request
    // (the second refusal: the first is the removal right after the sender ended).
    const auto bezOdczytu = [](void *, int akcja, const char *tabela, const char *, const char *, const char *) {
        return akcja == SQLITE_READ && tabela && std::strcmp(tabela, "erecepty3") == 0 ? SQLITE_DENY : SQLITE_OK;
    };
    {
        const OdmowaSystemu poNadawcy(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EIO, 1);
        const OdmowaSystemu przySprzataniu(OdmowaSystemu::Wywolanie::Unlink, "}.txt", EIO, -1, [&] {
            sqlite3_set_authorizer(modul->ADOBaza.uchwyt(), bezOdczytu, nullptr);
        });
        uruchom(Rodzaj::WysylkaLinii, id);
        sqlite3_set_authorizer(modul->ADOBaza.uchwyt(), nullptr, nullptr);
    }
    const QString pokazane = komunikaty.join(u'|');
    EXPECT_TRUE(pokazane.contains(BladSystemu::opis(EIO))) << pokazane.toStdString();
    EXPECT_FALSE(pokazane.contains(PrzebiegWymiany::kPozostajaNiepewne)) << pokazane.toStdString();
    EXPECT_TRUE(oznaczony(Rodzaj::WysylkaLinii, id));

    komunikaty.clear();
    ZalegleWyniki nastepnyProgram;
    (void)nastepnyProgram.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; });
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kOdpowiedzNieznanegoWyniku)) << komunikaty[0].toStdString();
    EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("\r\nNumer: N1"))) << komunikaty[0].toStdString();
    EXPECT_EQ(pliki(), QStringList()) << "the claim goes once its request is gone";
}

// A run's lock file beside the data file that cannot go is told once in a pickup, though both the settlement of its
// claim and the sweep of the runs' lock files meet it, and not again at the next refill.
TEST_F(ZalegleWynikiTest, ARunsLockFileThatCannotGoIsToldOnceByTheSettlementAndTheSweep)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kOperacjeZalegle[0].wynik);
    const QString blokada = blokadaPrzebiegu(*modul, zajecie->Przebieg());
    zajecie.reset();
    const QString nieusunieta =
        QStringLiteral("Nie można usunąć pliku blokady [%1]!").arg(QDir::toNativeSeparators(blokada));
    {
        const OdmowaSystemu odmowa(
            OdmowaSystemu::Wywolanie::Unlink, qPrintable(QFileInfo(blokada).fileName().right(41)), EIO);
        EXPECT_TRUE(dokoncz());
        EXPECT_EQ(stan(Rodzaj::WysylkaLinii, id).first, QStringLiteral("OK"));
        EXPECT_EQ(komunikaty.join(u'|').count(nieusunieta), 1) << komunikaty.join(u'|').toStdString();
        (void)dokoncz(ZalegleWyniki::Tryb::PrzyOdswiezeniu);
        EXPECT_EQ(komunikaty.join(u'|').count(nieusunieta), 1) << komunikaty.join(u'|').toStdString();
    }
    (void)dokoncz();
    EXPECT_FALSE(QFileInfo::exists(blokada));
    EXPECT_EQ(pliki(), QStringList());
}

// A late result stored by the pickup is told with all that the send's own message gives: each document's number and
// key, the access code and, of a package of prescriptions, its own key ("Kod pakietu"), which a referral lacks.
TEST_F(ZalegleWynikiTest, ALateResultIsToldWithThePackageKeyAsTheSendsOwnMessage)
{
    for (const OperacjaZalegla &o : {kOperacjeZalegle[0], kOperacjeZalegle[2]}) {
        SCOPED_TRACE(o.nazwa);
        komunikaty.clear();
        const int id = dodaj(o.rodzaj);
        std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(o.rodzaj, id, o.wynik);
        ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));
        EXPECT_TRUE(dokoncz());
        ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
        EXPECT_TRUE(komunikaty[0].startsWith(ZalegleWyniki::kZapisanoWysylke)) << komunikaty[0].toStdString();
        const bool linia = o.rodzaj == Rodzaj::WysylkaLinii;
        EXPECT_TRUE(komunikaty[0].endsWith(linia ? QStringLiteral("Kod dostępu: 987654\r\nKod pakietu: PAK")
                                                 : QStringLiteral("Kod dostępu: 1111")))
            << komunikaty[0].toStdString();
    }
}

// A pickup of a run whose result is unknown (its post began) and whose row was deleted meanwhile names that document
// apart: it is on no list, so it is named with the number it went out as, to check in P1, never as marked on the list.
TEST_F(ZalegleWynikiTest, AnUnknownResultOfADeletedRowNamesItWithItsNumberAndNotAsOnTheList)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> zajecie = porzuconaWysylka(Rodzaj::WysylkaLinii, id, kNiedokonczonaWysylka);
    ASSERT_NO_FATAL_FAILURE(porzuc(zajecie, id));
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("delete from erecepty3 where ider = ?"), {id}, false)));
    (void)dokoncz();
    ASSERT_EQ(komunikaty.size(), 1) << komunikaty.join(u'|').toStdString();
    EXPECT_EQ(
        komunikaty[0].toStdString(),
        (ZalegleWyniki::kUsunieteNieznane + QStringLiteral("\r\n\r\nDokument %1\r\nNumer: N1").arg(id)).toStdString());
    EXPECT_EQ(pliki(), QStringList());
}

// A run's lock file beside the data file is new: a file already under its name (here one another process holds) is
// none of the run's, and refuses it with the reason. Nothing of the run is left and no row is marked.
TEST_F(ZalegleWynikiTest, ARunWhoseLockNameIsTakenIsRefusedWithTheReason)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    ZajecieWierszy z(*modul, Rodzaj::WysylkaLinii);
    z.Dodaj(id, QString());
    BlokadaPrzyBazie inna(*modul);
    ASSERT_TRUE(WartoscRezultatu(inna.Utworz(NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(z.Przebieg()))));
    const Rezultat<> zgloszony = z.Zglos(folder + z.Przebieg() + QStringLiteral(".txt"));
    ASSERT_FALSE(zgloszony);
    EXPECT_EQ(zgloszony.blad().toStdString(),
              ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!")
                           .arg(QDir::toNativeSeparators(blokadaPrzebiegu(*modul, z.Przebieg()))),
                       BladSystemu::opis(EEXIST))
                  .toStdString());
    EXPECT_FALSE(oznaczony(Rodzaj::WysylkaLinii, id));
    EXPECT_EQ(pliki(), QStringList());
}
