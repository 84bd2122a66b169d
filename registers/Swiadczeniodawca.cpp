/*
 * Holds the state and rules of the practice profile editor, apart from its widgets: the mode and
 * issuer-type views, the layout-set choice, the pool import, the exam templates and the copy of
 * pictures. Otworz or WczytajZapisany puts a profile into Profil and its row state into Wczytany.
 * Zapis then hands that state to ZapisProfilu::Zapisz, so a save can tell whether the row changed
 * meanwhile; Nadpisz passes no state instead. ZacznijEdycje clears PuleZmienione and
 * SzablonyZmienione, and ImportujPule sets the first. Wniosek carries the number file from
 * WczytajPlikPul to the summary, the check and the import that follow it. Failures come back as
 * Rezultat values carrying a message.
 */
#include "registers/Swiadczeniodawca.h"

#include "common/AtomicFile.h"
#include "common/OdczytPliku.h"
#include "common/ZPowodem.h"
#include "data/BadaniaTypWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/PlikZestawow.h"
#include "data/PolskieSortowanie.h"
#include "data/ProfilZapisWBazie.h"
#include "data/ReceptaParamZestawy.h"
#include "data/SL_Miejsca.h"
#include "data/TDataModuleFak.h"
#include "registers/PlikNumerow.h"
#include "registers/SzablonyBadan.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

void Swiadczeniodawca::Posortuj(QStringList &lista)
{
    // stable_sort keeps names that the Polish comparison ranks equal in the order they came in.
    std::stable_sort(lista.begin(), lista.end(), [](const QString &a, const QString &b) {
        // The byte arrays stay alive through the comparison because constData points into them.
        const QByteArray ua = a.toUtf8();
        const QByteArray ub = b.toUtf8();
        return PolskieSortowanie::porownaj(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())) < 0;
    });
}

void Swiadczeniodawca::UstawTryb(int tryb)
{
    // Every mode but 10 clears the flag. For example, 10 gives Tryb 1 with OtworzERecepty true,
    // and 4 gives Tryb 4 with it false.
    OtworzERecepty = tryb == 10;
    Tryb = tryb == 10 ? 1 : tryb;
}

Swiadczeniodawca::WidokTypu Swiadczeniodawca::Widok(int typ)
{
    WidokTypu w;
    // A negative type hides the data tab; the texts below are still filled. 0 is the practice, and
    // any positive type takes the podmiot texts.
    w.zakladkaDanych = typ >= 0;
    w.praktyka = typ == 0;
    w.tytulZakladki = w.praktyka ? QStringLiteral("Dane praktyki medycznej") : QStringLiteral("Dane podmiotu");
    w.etykietaAdresu = w.praktyka ? QStringLiteral("Adres rejestrowy:") : QStringLiteral("Adres podmiotu:");
    w.etykietaNazwy = w.praktyka ? QStringLiteral("Nazwa praktyki") : QStringLiteral("Nazwa podmiotu");
    w.podpowiedzRegon = w.praktyka ? QStringLiteral("należy podać 9 cyfr") : QStringLiteral("należy podać 14 cyfr");
    return w;
}

Swiadczeniodawca::WidokTrybu Swiadczeniodawca::Aktywacja() const
{
    WidokTrybu w;
    // Any mode but 1 and 4 returns the default view, and its zmienia stays false.
    if (Tryb != 1 && Tryb != 4)
        return w;
    w.zmienia = true;
    w.naERecepty = OtworzERecepty;
    // Mode 1 shows the password page and the profile name, and titles the first page "Ogólne".
    // Mode 4 hides both and titles it "Recepty".
    w.stronaHasla = Tryb == 1;
    w.nazwaProfilu = Tryb == 1;
    w.tytulOgolne = Tryb == 1 ? QStringLiteral("Ogólne") : QStringLiteral("Recepty");
    return w;
}

Swiadczeniodawca::Zestawy Swiadczeniodawca::ZestawyParametrow(const QStringList &nazwyZestawow)
{
    Zestawy z;
    z.nazwy = nazwyZestawow;
    Posortuj(z.nazwy);
    // The index is taken after sorting, so it is a position in the sorted list. For example, names
    // {"B", "Domyślny", "A"} sort to "A", "B", "Domyślny". A stored set "C" gives -1, so Profil's
    // set becomes "Domyślny" and wybrany becomes 2.
    z.wybrany = int(z.nazwy.indexOf(Profil.receptaDrukZestaw));
    if (z.wybrany < 0) {
        Profil.receptaDrukZestaw = QStringLiteral("Domyślny");
        z.wybrany = int(z.nazwy.indexOf(Profil.receptaDrukZestaw));
    }
    return z;
}

int Swiadczeniodawca::WybranyZestaw(const QStringList &nazwy, const QString &zapamietany)
{
    const int wybrany = int(nazwy.indexOf(zapamietany));
    // Unlike ZestawyParametrow, this one leaves Profil unchanged.
    return wybrany >= 0 ? wybrany : int(nazwy.indexOf(QStringLiteral("Domyślny")));
}

Swiadczeniodawca::WidokOtwarcia Swiadczeniodawca::Otwarcie() const
{
    WidokOtwarcia w;
    // Other modes leave hasloZaznaczone empty. Mode 1 ticks the box when a stored password hash
    // exists.
    if (Tryb == 1)
        w.hasloZaznaczone = !Profil.pass.isEmpty();
    w.szablony = Tryb == 3;
    w.zapis = Tryb != 3;
    return w;
}

void Swiadczeniodawca::ZacznijEdycje()
{
    PuleZmienione = false;
    SzablonyZmienione = false;
}

Rezultat<bool> Swiadczeniodawca::WczytajZapisany(TDataModuleFak &dm)
{
    _ReceptaWystawcaInfo zapisany;
    // The row is read again by Profil.ids, and a refused read is turned into the database message.
    if (const Rezultat<> odczyt = dm.WczytajProfil(zapisany, Profil.ids, false); !odczyt)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(odczyt.blad()));
    // An ids of -1 in the answer means the row is gone. Profil and Wczytany stay as they were.
    if (zapisany.ids == -1)
        return Rezultat<bool>(false);
    // Otworz's failure already carries its message, so it is passed on unchanged.
    if (const Rezultat<> otwarty = Otworz(dm, zapisany); !otwarty)
        return otwarty.niepowodzenie();
    return Rezultat<bool>(true);
}

Rezultat<> Swiadczeniodawca::Otworz(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil)
{
    // Profil is replaced before the state is read. If the read fails, Profil holds the new row
    // while Wczytany keeps its old value.
    Profil = profil;
    const Rezultat<std::optional<StanWiersza>> stan = ProfilZapisWBazie::StanOtwartego(dm, profil);
    if (!stan)
        return Rezultat<>::Blad(KomunikatBleduBazy(stan.blad()));
    // An empty answer still leaves a default StanWiersza in Wczytany, never nullopt. That way
    // Zapisz passes a state rather than taking the overwrite path.
    Wczytany = *stan ? *stan : std::optional<StanWiersza>(StanWiersza());
    return {};
}

Swiadczeniodawca::Zapis::Zapis(Swiadczeniodawca &logika, TDataModuleFak &dm, DaneZapisuProfilu dane,
                               _ReceptaWystawcaInfo wiersz)
    : logika_(logika)
    , dm_(dm)
    , dane_(std::move(dane))
    , wiersz_(std::move(wiersz))
{}

Rezultat<ZmianaWiersza> Swiadczeniodawca::Zapis::zapisz(const std::optional<StanWiersza> &jakWczytany)
{
    // The copy leaves dane_ unchanged, so Zapisz, Nadpisz and a retry after WczytajZapisany each
    // start from the same data.
    DaneZapisuProfilu dane = dane_;
    dane.wczytany = jakWczytany;
    return ZapisProfilu::Zapisz(dm_, dane, wiersz_, logika_.Profil);
}

Swiadczeniodawca::Zestawy Swiadczeniodawca::ZestawyPoEdycji(QStringList nazwy, const QString &zapamietany)
{
    // The names are taken by value so the sort works on a copy of its own.
    Posortuj(nazwy);
    const int wybrany = WybranyZestaw(nazwy, zapamietany);
    return {nazwy, wybrany};
}

QStringList Swiadczeniodawca::NazwyZestawowProgramu()
{
    QStringList nazwy;
    // The names come in gReceptaParamZestawy's order, unsorted.
    for (const _ReceptaParamSet &zestaw : gReceptaParamZestawy)
        nazwy << zestaw.Name;
    return nazwy;
}

Rezultat<> Swiadczeniodawca::ZapiszZestawyWydrukow(const QString &plikUstawien)
{
    return CzytajZapiszZestawy(gReceptaParamZestawy, false, SciezkaPlikuZestawow(plikUstawien));
}

QStringList Swiadczeniodawca::WczytajPlikPul(const QString &plik)
{
    // An empty list means success. On failure the reader's reason comes first and the line naming
    // the file second. The booklets are described only after a good read.
    if (const Rezultat<> wczytano =
            PlikNumerow::CzytajPlikNumerow(plik, Wniosek, gMiejsca, PlikNumerow::Wariant::Profil);
        !wczytano)
        return {wczytano.blad(), QStringLiteral("Nie można wczytać danych z pliku: ") + plik};
    PlikNumerow::OpiszBloczki(Wniosek, gMiejsca);
    return {};
}

ImportPul::Podsumowanie Swiadczeniodawca::PodsumowaniePliku() const
{
    return ImportPul::Opisz(Wniosek);
}

Rezultat<QStringList> Swiadczeniodawca::NumeryPulWZestawach(TDataModuleFak &dm,
                                                            const std::function<bool(int)> &zaznaczony) const
{
    return ImportPul::NumeryWZestawach(dm, Wniosek, zaznaczony);
}

ImportPul::Wynik Swiadczeniodawca::ImportujPule(TDataModuleFak &dm, const std::function<bool(int)> &zaznaczony)
{
    // The pools count as changed whatever Wynik reports.
    const ImportPul::Wynik wynik = ImportPul::Importuj(dm, Profil.ids, Wniosek, zaznaczony);
    PuleZmienione = true;
    return wynik;
}

QString Swiadczeniodawca::KomunikatImportu(int zapisane)
{
    return QStringLiteral("Wczytano do bazy danych następującą liczbę puli recept: %1").arg(zapisane);
}

QString Swiadczeniodawca::FiltrCertyfikatu(const QString &kontrolka)
{
    // Only the exact, case-sensitive name "CertUser" also offers .pfx files.
    return kontrolka == QLatin1String("CertUser")
               ? QStringLiteral("Pliki certyfikatów (*.p12 *.pfx);;Wszystkie pliki (*)")
               : QStringLiteral("Pliki certyfikatów (*.p12);;Wszystkie pliki (*)");
}

void Swiadczeniodawca::WypelnijListeDomyslna(int grupa)
{
    // An unknown group leaves ListaSzablonow empty.
    ListaSzablonow = SzablonyBadan::ListaDomyslna(grupa);
}

Rezultat<> Swiadczeniodawca::WczytajSzablony(TDataModuleFak &dm)
{
    Rezultat<_BadaniaTypyLista> typy = dm.WczytajTypyBadan(Profil.ids);
    // A failed read empties Szablony, so the templates of an earlier profile do not linger. The
    // error is returned unchanged.
    Szablony = typy ? *typy : _BadaniaTypyLista();
    return typy ? Rezultat<>() : Rezultat<>::Blad(typy.blad());
}

Rezultat<> Swiadczeniodawca::DodajSzablonyGrupy(TDataModuleFak &dm)
{
    QList<_BadaniaTyp> szablony;
    // Entries are taken as listed. There is no check for repeats here.
    for (const QString &wpis : ListaSzablonow)
        szablony << SzablonyBadan::NowySzablon(wpis);
    return BadaniaTypWBazie::DodajSzablony(dm, Profil.ids, szablony);
}

int Swiadczeniodawca::IndeksWymiarow() const
{
    // Text that is not a number reads as 0, and values outside 0..2 fall back to 0. For example,
    // "2" gives 2, while "5" and "" give 0.
    const int indeks = Profil.receptaDrukWymiary.toInt();
    return indeks >= 0 && indeks <= 2 ? indeks : 0;
}

Swiadczeniodawca::PolaOgolne Swiadczeniodawca::PolaZProfilu() const
{
    PolaOgolne p;
    // The stored header uses CR LF line ends, and the edit box gets LF.
    p.naglowek = QString(Profil.naglowek).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.bezRefundacji = Profil.TYP_PROFILU == 1;
    p.pokazKody = Profil.NIL_POKAZKODY == 1;
    p.receptyBezNumerow = Profil.TYP_PROFILU_BEZNUMEROW == 1;
    // Only 2 hides the doctor's data. A stored 0 shows as ticked and is written back as 1 by
    // UstawPola.
    p.lekarzPokazDane = Profil.LekarzPokazDane != 2;
    p.indeksWymiarow = IndeksWymiarow();
    return p;
}

void Swiadczeniodawca::UstawPola(_ReceptaWystawcaInfo &profil, const PolaOgolne &pola)
{
    // This expects LF-only text, as PolaZProfilu gives it. A CR already standing before an LF
    // would end up doubled.
    profil.naglowek = QString(pola.naglowek).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    profil.TYP_PROFILU = pola.bezRefundacji ? 1 : 0;
    profil.TYP_PROFILU_BEZNUMEROW = pola.receptyBezNumerow ? 1 : 0;
    profil.NIL_POKAZKODY = pola.pokazKody ? 1 : 0;
    profil.LekarzPokazDane = pola.lekarzPokazDane ? 1 : 2;
    // A negative index is stored as "0". There is no upper bound here; IndeksWymiarow limits the
    // value when it reads it back.
    profil.receptaDrukWymiary = QString::number(qMax(0, pola.indeksWymiarow));
}

Rezultat<QString> Swiadczeniodawca::KopiujObraz(const QString &zrodlo, const QString &folder)
{
    const QFileInfo plik(zrodlo);
    const QString cel = QDir(folder).filePath(plik.fileName());
    const QString nieSkopiowano =
        QStringLiteral("Nie można skopiować pliku\n[%1]\ndo folderu\n[%2]").arg(zrodlo, folder);
    const QFileInfo celInfo(cel);
    // When the source is already the file in the folder, nothing is copied and its name is
    // returned.
    if (celInfo.exists() && celInfo.canonicalFilePath() == plik.canonicalFilePath())
        return plik.fileName();
    // An existing target that is not a readable picture file (a folder, a database) is refused
    // before the source is even read.
    if (celInfo.exists() && !(celInfo.isFile() && QImageReader(cel).canRead()))
        return Rezultat<QString>::Blad(nieSkopiowano);
    // The reader's reason (no right to the file, a folder in its place) and the writer's (a full
    // disk, no right to the folder) go under the message.
    const Rezultat<QByteArray> obraz = OdczytPliku::Czytaj(zrodlo);
    if (!obraz)
        return Rezultat<QString>::Blad(ZPowodem(nieSkopiowano, obraz.blad()));
    if (const Rezultat<> zapis = AtomicFile::write(cel, *obraz, AtomicFile::Mode::Private); !zapis)
        return Rezultat<QString>::Blad(ZPowodem(nieSkopiowano, zapis.blad()));
    // On success the bare file name is returned, not the full path.
    return plik.fileName();
}

Rezultat<QList<PuleWBazie::WierszPuli>> Swiadczeniodawca::PuleProfilu(TDataModuleFak &dm) const
{
    // A profile not yet stored (ids -1) has no pools, so the database is not asked.
    if (Profil.ids == -1)
        return QList<PuleWBazie::WierszPuli>();
    return PuleWBazie::PuleProfilu(dm, Profil.ids);
}

Rezultat<> Swiadczeniodawca::UsunPule(TDataModuleFak &dm, int idPuli)
{
    return PuleWBazie::UsunPule(dm, idPuli);
}

Rezultat<BadaniaTypWBazie::WynikUsuniecia> Swiadczeniodawca::UsunSzablon(TDataModuleFak &dm, int idSzablonu)
{
    return BadaniaTypWBazie::UsunSzablon(dm, idSzablonu);
}
