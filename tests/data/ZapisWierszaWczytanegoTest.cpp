/*
 * Checks the guard on every store that writes a row read earlier. A store writes only while the
 * row still matches the StanWiersza captured at load, reports ZmienionaWMiedzyczasie or
 * UsunietaWMiedzyczasie otherwise, and overwrites without comparing when given nullopt. Each Zapis
 * from zapisy() bundles a table, an insert, a loader and a save. The fixture opens a second
 * Polaczenie on the same file to play the other program. The table-driven tests run every Zapis
 * through the unchanged, changed, deleted and every-written-column scenarios. Further tests cover
 * the cancellation stores, a patient merge waiting on a lock, pool numbers, type-sensitive
 * comparison and the profile password hash.
 */
#include "data/BadaniaTypWBazie.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/JednostkiWBazie.h"
#include "data/JednostkiZestawowWBazie.h"
#include "data/LekarzeWBazie.h"
#include "data/LekarzeZestawowWBazie.h"
#include "data/LekiWlasneWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NumeryRecept.h"
#include "data/OznaczeniaReceptWBazie.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/PacjenciWBazie.h"
#include "data/Polaczenie.h"
#include "data/ProfilZapisWBazie.h"
#include "data/ProfilePuleWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyWBazie.h"
#include "data/SlownikiWBazie.h"
#include "data/ZestawyListaWBazie.h"
#include "data/ZestawyReceptWBazie.h"
#include "data/ZmianaWiersza.h"
#include "support/BazaTestowa.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A valid 22-digit number of one series with the given serial.
QString numer(qint64 seryjny)
{
    // The serial is zero-padded to 12 digits between the fixed 8-digit prefix and the 2-digit
    // suffix; for example, 3 becomes 000000000003. The 22 characters are then passed to
    // NumerZCyfraKontrolna.
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// A paper prescription with one drug line, an unsent e-prescription line and an unsent referral.
const char *const kRecepta = "insert into D_RECEPTA (id_pacjent, numer, typRecepty, oddzialNFZ, proF, data) values "
                             "(1, '1', 'Rp', '12', 1, '2026-12-01')";
// That prescription taken by a paper print job under its own mark.
const char *const kReceptaZajeta = "insert into D_RECEPTA (id_pacjent, numer, typRecepty, oddzialNFZ, proF, data, "
                                   "druk) values (1, '1', 'Rp', '12', 1, '2026-12-01', 7)";
// The single placeholder is bound to the prescription just inserted. Only the type-sensitivity
// test adds this line, so that the prescription's loaded state includes one drug.
const char *const kLekRecepty = "insert into D_LEKI (id_recepta, nazwa, Dawakowanie, Ilosc, cCito) values (?, 'Apap', "
                                "'1x1', '1', 0)";
// The line is inserted with empty status, pin and kluczPakiet, and both line tests compare the
// editor's write with this Apap name and content.
const char *const kLinia = "insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, nazwa, tresc, "
                           "pin, kluczPakiet) values (1, 1, '2026-12-01', '', 'Rp', 'G', 'Apap', 'lek_nazwa=Apap', '', "
                           "'')";
// Its tresc a=1 and nfz Nie are the same values skierowanie() saves, so nazwa is the column that
// shows a referral save.
const char *const kSkierowanie = "insert into eskierowania (id_profil, id_pacjent, data, status, tresc, nazwa, nfz, "
                                 "typ, pin, klucz) values (1, 1, '2026-12-01', '', 'a=1', 'Konsultacja', 'Nie', 10, "
                                 "'', '')";

// The referral of kSkierowanie as its editor saves it with a new title.
WierszSkierowania skierowanie(int id)
{
    // ider is the key the save looks the row up by, and the other fields copy kSkierowanie apart
    // from the new title.
    WierszSkierowania w;
    w.ider = id;
    w.id_profil = 1;
    w.id_pacjent = 1;
    w.data = QDate(2026, 12, 1);
    w.nazwa = QStringLiteral("Kontrola");
    w.tresc = QStringLiteral("a=1");
    w.nfz = QStringLiteral("Nie");
    return w;
}

// One store of a row read before: the row it writes, how its caller loads the row's state and how
// it writes its column, and a column another program changes meanwhile.
struct Zapis {
    const char *opis;
    // Both names are pasted into the SQL the fixture builds, so they must be bare identifiers.
    const char *tabela;
    const char *klucz;
    const char *sqlWiersza; // inserts the row
    // Gives the row's state, or nullopt when the load fails or finds no row. Each test asserts it
    // is set before saving.
    std::function<std::optional<StanWiersza>(TDataModuleFak &, int)> wczytaj;
    // Saves by id against the given state. nullopt asks for an overwrite without comparing, which
    // the second save in the changed and deleted tests uses.
    std::function<Rezultat<ZmianaWiersza>(TDataModuleFak &, int, const std::optional<StanWiersza> &)> zapisz;
    const char *nasze; // the column the store writes
    QVariant wpisane;  // what it writes there
    const char *inne;  // the column the other program changes
    // Differs from what sqlWiersza stores in inne, so the guard has a change to catch.
    QVariant zmienione;
    // A column the store writes over whatever is stored, without comparing it.
    const char *niePorownywana = nullptr;
};

// What a printed-mark store of one row did to it.
Rezultat<ZmianaWiersza> zmianaZnaku(const Rezultat<QList<ZnakiWydruku::Pominiety>> &pominiete)
{
    // A failed store passes its error on. An empty skipped list means the row was written.
    // Otherwise the first skipped row's reason is the answer, which is exact because the tests
    // pass one row.
    if (!pominiete)
        return pominiete.niepowodzenie();
    return pominiete->isEmpty() ? ZmianaWiersza::Zapisana : pominiete->first().zmiana;
}

template <typename Rekord>
std::optional<StanWiersza> stan(const Rezultat<std::optional<WczytanyWiersz<Rekord>>> &wczytany)
{
    // The EXPECT shows a load error in the output instead of leaving only the later ASSERT on an
    // empty state.
    EXPECT_TRUE(wczytany) << qPrintable(wczytany.blad());
    // A load error and a missing row both give nullopt.
    if (!wczytany || !wczytany->has_value())
        return std::nullopt;
    return (*wczytany)->stan;
}

// A paper print job's store of the printed mark of the prescription sqlWiersza inserts, which
// writes wpisane there; another program changes its number meanwhile.
Zapis znakRecepty(
    const char *opis, const char *sqlWiersza,
    std::function<Rezultat<QList<ZnakiWydruku::Pominiety>>(TDataModuleFak &, QList<OznaczeniaReceptWBazie::Recepta> &)>
        zapisz,
    int wpisane)
{
    // Every paper-prescription mark store uses key idr and the mark column druk. The other program
    // sets numer to 2 against the 1 that both inserts store.
    return {opis,
            "D_RECEPTA",
            "idr",
            sqlWiersza,
            [](TDataModuleFak &dm, int id) { return stan(ReceptyWBazie::WczytajZeStanem(dm, id)); },
            [zapisz](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
                // One prescription carrying the loaded state, so the mark store compares against
                // it.
                QList<OznaczeniaReceptWBazie::Recepta> recepty = {{id, wczytany}};
                return zmianaZnaku(zapisz(dm, recepty));
            },
            "druk",
            wpisane,
            "numer",
            QStringLiteral("2")};
}

// Each entry inserts its own row and finds it by the returned id, so entries that share a table do
// not disturb each other.
QList<Zapis> zapisy()
{
    return {
        {"pool editor",
         "D_PULE",
         "idpuli",
         "insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) values (1, '0112345600000000001080', "
         "'0112345600000000009080', '', 1)",
         [](TDataModuleFak &dm, int id) { return stan(PuleWBazie::WczytajPule(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // With an empty number and false, the save shows as aktywna going to 0 while the
             // other program changes numerB.
             return PuleWBazie::ZmienPule(dm, id, QString(), false, wczytany);
         },
         "aktywna",
         0,
         "numerB",
         numer(3)},
        {"patient editor",
         "D_PACJENT",
         "idp",
         "insert into D_PACJENT (imie, nazwisko, telefon) values ('Anna', 'Kos', '111')",
         [](TDataModuleFak &dm, int id) { return stan(PacjenciRejestrWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // Only idp and imie are filled in, and imie is the column watched for the write.
             WierszPacjenta wiersz;
             wiersz.idp = id;
             wiersz.imie = QStringLiteral("Ewa");
             return PacjenciRejestrWBazie::ZapiszZmiany(dm, wiersz, wczytany);
         },
         "imie",
         QStringLiteral("Ewa"),
         "telefon",
         QStringLiteral("222")},
        {"doctor editor",
         "LEKARZE",
         "idl",
         "insert into LEKARZE (nazwa1, lek_telefon, lek_drukuj_zakres) values ('Jan Lekarz', '111', 0)",
         [](TDataModuleFak &dm, int id) { return stan(LekarzeWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             DaneLekarza l;
             l.idl = id;
             l.nazwa1 = QStringLiteral("Jan Zmieniony");
             return LekarzeWBazie::ZapiszZmiany(dm, l, wczytany);
         },
         "nazwa1",
         QStringLiteral("Jan Zmieniony"),
         "lek_telefon",
         QStringLiteral("222")},
        {"provider editor",
         "DANE_JEDNOSTKI",
         "idj",
         "insert into DANE_JEDNOSTKI (kod, nazwa_skrot, nazwa1, kod_miejsca) values (0, 'Zdrowie', 'Przychodnia', "
         "'01')",
         [](TDataModuleFak &dm, int id) { return stan(JednostkiWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             DaneSwiadczeniodawcy j;
             j.idj = id;
             j.nazwa_skrot = QStringLiteral("Zdrowie Plus");
             return JednostkiWBazie::ZapiszZmiany(dm, j, wczytany);
         },
         "nazwa_skrot",
         QStringLiteral("Zdrowie Plus"),
         "kod_miejsca",
         QStringLiteral("02")},
        {"own-base drug editor",
         "D_LEKI_BAZA",
         "idbl",
         "insert into D_LEKI_BAZA (receptura, nazwa, Dawka, ean) values (0, 'Ibuprom', '200 mg', '590')",
         [](TDataModuleFak &dm, int id) { return stan(LekiWlasneWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             SzablonLeku lek;
             lek.idbl = id;
             lek.nazwa = QStringLiteral("Ibuprom Max");
             return LekiWlasneWBazie::ZapiszZmiany(dm, lek, true, wczytany);
         },
         "nazwa",
         QStringLiteral("Ibuprom Max"),
         "Dawka",
         QStringLiteral("400 mg")},
        {"doctor's name written from a set",
         "LEKARZE",
         "idl",
         "insert into LEKARZE (nazwa1, numer_umowy, lek_telefon) values ('Jan Lekarz', '123', '111')",
         [](TDataModuleFak &dm, int id) { return stan(LekarzeWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // nullptr is passed for the last argument; only the returned ZmianaWiersza is
             // checked.
             return LekarzeZestawowWBazie::ZmienNazwe(dm, id, QStringLiteral("Jan Nowak"), wczytany, nullptr);
         },
         "nazwa1",
         QStringLiteral("Jan Nowak"),
         "lek_telefon",
         QStringLiteral("222")},
        {"doctor's contract number written from a set",
         "LEKARZE",
         "idl",
         "insert into LEKARZE (nazwa1, numer_umowy, lek_telefon) values ('Jan Lekarz', '123', '111')",
         [](TDataModuleFak &dm, int id) { return stan(LekarzeWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // Here the other program changes nazwa1 while this store writes numer_umowy, so the
             // guard has to compare more than the column it writes.
             return LekarzeZestawowWBazie::ZmienNumerPWZ(dm, id, QStringLiteral("456"), wczytany, nullptr);
         },
         "numer_umowy",
         QStringLiteral("456"),
         "nazwa1",
         QStringLiteral("Jan Inny")},
        {"default provider written from a set",
         "DANE_JEDNOSTKI",
         "idj",
         "insert into DANE_JEDNOSTKI (kod, umowa, nazwa_skrot, kod_miejsca) values (0, '123456785', 'Zdrowie', '01')",
         [](TDataModuleFak &dm, int id) { return stan(JednostkiWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) -> Rezultat<ZmianaWiersza> {
             // s is built without idj and s.idj is read after the call; a row written under an id
             // other than this one counts as the original having been deleted.
             DaneSwiadczeniodawcy s;
             s.umowa = QStringLiteral("123456785");
             s.nazwa_skrot = QStringLiteral("Zdrowie Plus");
             const Rezultat<ZmianaWiersza> wynik = JednostkiZestawowWBazie::ZapiszJakoDomyslny(dm, s, id, wczytany);
             // Gone, the row with the REGON is added anew: for this table that is the deleted row's answer.
             if (wynik && *wynik == ZmianaWiersza::Zapisana && s.idj != id)
                 return ZmianaWiersza::UsunietaWMiedzyczasie;
             return wynik;
         },
         "nazwa_skrot",
         QStringLiteral("Zdrowie Plus"),
         "nazwa1",
         QStringLiteral("Inna"),
         // The default mark is the user's choice, set as the providers list sets it.
         "kod"},
        {"patient merge of another program's record",
         "D_PACJENT",
         "idp",
         "insert into D_PACJENT (pesel, imie, nazwisko, telefon) values ('80010112345', 'Anna', 'Kos', '111')",
         [](TDataModuleFak &dm, int id) -> std::optional<StanWiersza> {
             // The state is read directly from the row description PacjenciWBazie::Wiersz gives
             // for this id.
             const auto wczytany = StanWiersza::Czytaj(dm.ADOBaza, PacjenciWBazie::Wiersz(id));
             EXPECT_TRUE(Udany(wczytany));
             return wczytany ? *wczytany : std::nullopt;
         },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             _PacjentInfo p;
             p.pesel = QStringLiteral("80010112345");
             p.imie = QStringLiteral("Ewa");
             p.nazwisko = QStringLiteral("Kos");
             bool zmieniono = false;
             // zmieniono must be passed to Scal but is not checked here. The PESEL matches the
             // inserted row.
             return PacjenciWBazie::Scal(dm, p, id, wczytany, zmieniono);
         },
         "imie",
         QStringLiteral("Ewa"),
         "telefon",
         QStringLiteral("222")},
        {"profile editor",
         "D_SWIAD",
         "ids",
         "insert into D_SWIAD (PROFIL_NAZWA, pass, nazwa1, LekarzTelefon) values ('Poradnia', '', 'Poradnia', '111')",
         [](TDataModuleFak &dm, int id) {
             _ReceptaWystawcaInfo profil;
             // StanOtwartego works from an opened profile, so the profile is loaded by id first.
             EXPECT_TRUE(Udany(dm.WczytajProfil(profil, id, false)));
             const auto wczytany = ProfilZapisWBazie::StanOtwartego(dm, profil);
             EXPECT_TRUE(Udany(wczytany));
             return wczytany ? *wczytany : std::nullopt;
         },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             _ReceptaWystawcaInfo profil;
             profil.ids = id;
             profil.nazwa1 = QStringLiteral("Przychodnia");
             return ProfilZapisWBazie::ZapiszProfil(dm, profil, false, wczytany);
         },
         "nazwa1",
         QStringLiteral("Przychodnia"),
         "LekarzTelefon",
         QStringLiteral("222")},
        {"dictionary item editor",
         "sl_opisy_form",
         "id",
         "insert into sl_opisy_form (idst, pozycja, grupa, nazwa, kolor, typ) values (1, 1, 'Krew', 'Morfologia', "
         "16777215, 'LAB')",
         [](TDataModuleFak &dm, int id) { return stan(SlownikiWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             SL_Item pozycja;
             pozycja.id = id;
             pozycja.grupa = QStringLiteral("Krew");
             pozycja.nazwa = QStringLiteral("Morfologia krwi");
             pozycja.typ = QStringLiteral("LAB");
             return SlownikiWBazie::ZapiszZmiany(dm, pozycja, wczytany);
         },
         "nazwa",
         QStringLiteral("Morfologia krwi"),
         "kolor",
         1193046},
        {"examination-type template editor",
         "D_BADANIA_TYP",
         "idbadtyp",
         "insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, pole1, zdjecia, aktywne) values (1, 'USG', "
         "'Badanie USG', 'Opis', 1, 1)",
         [](TDataModuleFak &dm, int id) { return stan(BadaniaTypWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             _BadaniaTyp szablon;
             szablon.idbadtyp = id;
             szablon.nazwaSkrot = QStringLiteral("USG");
             szablon.nazwa = QStringLiteral("USG jamy brzusznej");
             szablon.pole1 = QStringLiteral("Opis");
             szablon.zdjecia = true;
             szablon.aktywne = true;
             return BadaniaTypWBazie::ZapiszZmiany(dm, szablon, wczytany);
         },
         "nazwa",
         QStringLiteral("USG jamy brzusznej"),
         "aktywne",
         0},
        {"blank-form set editor",
         "ZESTAWY_RECEPT",
         "idz",
         "insert into ZESTAWY_RECEPT (lek_nazwa, recepty_start, recepty_end, recepty_puste, recepty_ilosc, druk) "
         "values ('Jan Lekarz', '', '', 1, 20, 0)",
         [](TDataModuleFak &dm, int id) -> std::optional<StanWiersza> {
             const Rezultat<WczytanyWiersz<_DaneRecepty>> wczytany = ZestawyReceptWBazie::WczytajZeStanem(dm, id);
             EXPECT_TRUE(wczytany) << qPrintable(wczytany.blad());
             return wczytany ? std::optional<StanWiersza>(wczytany->stan) : std::nullopt;
         },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             _DaneRecepty z;
             z.recepty_puste = 1;
             z.recepty_ilosc = 20;
             z.lek_nazwa = QStringLiteral("Jan Nowak");
             // The set is written through ZapiszJesliNiezmieniona, which wraps
             // dm.ZapiszZestawRecept in a lambda, so the write depends on the row named by
             // ZestawyReceptWBazie::Wiersz still matching wczytany.
             return ZapiszJesliNiezmieniony(dm.ADOBaza, ZestawyReceptWBazie::Wiersz(id), wczytany, [&] {
                 return dm.ZapiszZestawRecept(id, z, false, true, true, true);
             });
         },
         "lek_nazwa",
         QStringLiteral("Jan Nowak"),
         "druk",
         1},
        {"blank-form set split",
         "ZESTAWY_RECEPT",
         "idz",
         "insert into ZESTAWY_RECEPT (lek_nazwa, recepty_start, recepty_end, recepty_puste, recepty_zakres, "
         "recepty_ilosc, druk) values ('Jan Lekarz', '', '', 1, 1, 400, 0)",
         [](TDataModuleFak &dm, int id) -> std::optional<StanWiersza> {
             const Rezultat<WczytanyWiersz<_DaneRecepty>> wczytany = ZestawyReceptWBazie::WczytajZeStanem(dm, id);
             EXPECT_TRUE(wczytany) << qPrintable(wczytany.blad());
             return wczytany ? std::optional<StanWiersza>(wczytany->stan) : std::nullopt;
         },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // The 400-blank set is split into 300 kept in this row and 100 in a new row marked
             // idz -1. The tests watch only the existing row, whose count drops to 300.
             _DaneRecepty pierwsza;
             pierwsza.idz = id;
             pierwsza.lek_nazwa = QStringLiteral("Jan Lekarz");
             pierwsza.recepty_puste = 1;
             pierwsza.recepty_ilosc = 300;
             _DaneRecepty druga = pierwsza;
             druga.idz = -1;
             druga.recepty_ilosc = 100;
             return ZestawyListaWBazie::Podziel(dm, pierwsza, druga, wczytany);
         },
         "recepty_ilosc",
         300,
         "druk",
         1},
        {"printed-mark take of a print job",
         "ZESTAWY_RECEPT",
         "idz",
         "insert into ZESTAWY_RECEPT (lek_nazwa, recepty_start, recepty_end, recepty_puste, recepty_ilosc, druk) "
         "values ('Jan Lekarz', '', '', 1, 20, 0)",
         [](TDataModuleFak &dm, int id) -> std::optional<StanWiersza> {
             const Rezultat<WczytanyWiersz<_DaneRecepty>> wczytany = ZestawyReceptWBazie::WczytajZeStanem(dm, id);
             EXPECT_TRUE(wczytany) << qPrintable(wczytany.blad());
             return wczytany ? std::optional<StanWiersza>(wczytany->stan) : std::nullopt;
         },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // The set's id with the loaded state. The take writes druk, and zmianaZnaku turns the
             // one-row result into a ZmianaWiersza.
             QList<OznaczeniaZestawowWBazie::Zestaw> zestawy = {{id, wczytany}};
             return zmianaZnaku(OznaczeniaZestawowWBazie::Zajmij(
                 dm, zestawy, QStringLiteral("druk:{1}"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))));
         },
         "druk",
         1,
         "lek_nazwa",
         QStringLiteral("Jan Nowak")},
        {"paper prescription editor",
         "D_RECEPTA",
         "idr",
         kRecepta,
         [](TDataModuleFak &dm, int id) { return stan(ReceptyWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             _ReceptaInfo r;
             r.idr = id;
             r.typRecepty = QStringLiteral("Rp");
             r.oddzialNFZ = QStringLiteral("07");
             // The stored branch is 12, so writing 07 makes the save visible. The 1 passed first
             // is the patient id used by the inserts.
             return ReceptyWBazie::ZapiszZmiany(dm, 1, r, wczytany);
         },
         "oddzialNFZ",
         QStringLiteral("07"),
         "numer",
         QStringLiteral("2")},
        znakRecepty(
            "printed-mark take of a paper print job",
            kRecepta,
            [](TDataModuleFak &dm, QList<OznaczeniaReceptWBazie::Recepta> &r) {
                // The take writes mark 7. The give-back below starts from the row already marked 7
                // and must leave 0, and the confirmation starts from that row and must leave 1.
                return OznaczeniaReceptWBazie::Zajmij(dm, r, 7);
            },
            7),
        znakRecepty("printed-mark give-back of a paper print job", kReceptaZajeta, OznaczeniaReceptWBazie::Oddaj, 0),
        znakRecepty("printed mark of a paper print job's take the user confirmed",
                    kReceptaZajeta,
                    OznaczeniaReceptWBazie::Potwierdz,
                    1),
        {"e-prescription line editor",
         "erecepty3",
         "ider",
         kLinia,
         [](TDataModuleFak &dm, int id) { return stan(LinieEReceptWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             // Name, content and type are passed separately. nazwa shows the write, while the
             // other program changes tresc.
             return LinieEReceptWBazie::ZmienTrescJesliNiezmieniona(
                 dm, id, QStringLiteral("Apap forte"), QStringLiteral("lek_nazwa=Apap forte"), QStringLiteral("Rp"),
                 wczytany);
         },
         "nazwa",
         QStringLiteral("Apap forte"),
         "tresc",
         QStringLiteral("lek_nazwa=Apap extra")},
        {"referral editor",
         "eskierowania",
         "ider",
         kSkierowanie,
         [](TDataModuleFak &dm, int id) { return stan(ESkierowaniaWBazie::WczytajZeStanem(dm, id)); },
         [](TDataModuleFak &dm, int id, const std::optional<StanWiersza> &wczytany) {
             return ESkierowaniaWBazie::ZapiszEdycjeJesliNiezmieniona(dm, skierowanie(id), wczytany);
         },
         "nazwa",
         QStringLiteral("Kontrola"),
         "nfz",
         QStringLiteral("Tak")},
    };
}

// Two programs on one data file: every store of a row read before writes it only while it is as read.
class ZapisWierszaWczytanegoTest : public BazaTestowa
{
protected:
    // Every test starts with profile 1 and patient 1 in place and the second connection open.
    void SetUp() override
    {
        // The base fixture must run first: it provides the plik and modul the rest of SetUp uses.
        BazaTestowa::SetUp();
        // The second connection on the same file, opened with the default password, plays the
        // other program.
        ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
        // Profile 1 and patient 1 match the id_profil and id_pacjent values that the prescription,
        // line and referral inserts use.
        wstaw("insert into D_SWIAD (ids, PROFIL_NAZWA) values (1, 'Gabinet')");
        wstaw("insert into D_PACJENT (idp, imie, nazwisko) values (1, 'Jan', 'Nowak')");
    }

    // Runs on modul's own connection and returns the new row's id, which every later query uses as
    // the key.
    int wstaw(const char *sql)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QString::fromLatin1(sql), {}, false)));
        return int(q.ostatnieId());
    }

    // The other program's write, on its own connection to the file.
    void wInnymProgramie(const QString &sql, const QVariantList &parametry)
    {
        // A separate Zapytanie on inny, so the write goes through the second connection.
        Zapytanie q(&inny);
        EXPECT_TRUE(Udany(q.wykonaj(sql, parametry, false))) << qPrintable(sql);
    }

    void ustawWInnym(const char *tabela, const char *klucz, int id, const char *kolumna, const QVariant &wartosc)
    {
        // Table, column and key are pasted in as identifiers, and only the value and the id are
        // bound.
        wInnymProgramie(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                            .arg(QLatin1String(tabela), QLatin1String(kolumna), QLatin1String(klucz)),
                        {wartosc, id});
    }

    // Reads one column of z's row on modul's connection, so it sees what the other connection
    // committed.
    QVariant kolumna(const Zapis &z, const char *pole, int id)
    {
        return jednaWartosc(QStringLiteral("select %1 from %2 where %3 = ?")
                                .arg(QLatin1String(pole), QLatin1String(z.tabela), QLatin1String(z.klucz)),
                            {id});
    }

    // The other program's connection, opened in SetUp.
    Polaczenie inny;
};

} // namespace

// With no interference, each store reports Zapisana and its column holds the value it writes.
TEST_F(ZapisWierszaWczytanegoTest, UnchangedRowIsWritten)
{
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.opis);
        const int id = wstaw(z.sqlWiersza);
        const std::optional<StanWiersza> wczytany = z.wczytaj(*modul, id);
        ASSERT_TRUE(wczytany);
        const Rezultat<ZmianaWiersza> wynik = z.zapisz(*modul, id, wczytany);
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(*wynik, ZmianaWiersza::Zapisana);
        // Compared as strings because the value read back may have a different QVariant type from
        // wpisane, such as a 64-bit integer against an int.
        EXPECT_EQ(kolumna(z, z.nasze, id).toString(), z.wpisane.toString());
    }
}

// After the load the other program changes inne. The guarded save must report the change, leave
// nasze as it was and keep the other program's value. A second save with nullopt then overwrites.
TEST_F(ZapisWierszaWczytanegoTest, RowChangedMeanwhileIsNotWrittenUntilOverwritten)
{
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.opis);
        const int id = wstaw(z.sqlWiersza);
        const QVariant stare = kolumna(z, z.nasze, id);
        const std::optional<StanWiersza> wczytany = z.wczytaj(*modul, id);
        ASSERT_TRUE(wczytany);
        ustawWInnym(z.tabela, z.klucz, id, z.inne, z.zmienione);

        const Rezultat<ZmianaWiersza> wynik = z.zapisz(*modul, id, wczytany);
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(*wynik, ZmianaWiersza::ZmienionaWMiedzyczasie);
        // Compared as QVariant, type included, with the value read before the load.
        EXPECT_EQ(kolumna(z, z.nasze, id), stare) << "nothing written";
        EXPECT_EQ(kolumna(z, z.inne, id).toString(), z.zmienione.toString());

        // nullopt skips the comparison, so the same save now succeeds over the other program's
        // change.
        const Rezultat<ZmianaWiersza> nadpisany = z.zapisz(*modul, id, std::nullopt);
        ASSERT_TRUE(Udany(nadpisany));
        EXPECT_EQ(*nadpisany, ZmianaWiersza::Zapisana);
        EXPECT_EQ(kolumna(z, z.nasze, id).toString(), z.wpisane.toString());
    }
}

TEST_F(ZapisWierszaWczytanegoTest, RowDeletedMeanwhileIsNotWritten)
{
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.opis);
        const int id = wstaw(z.sqlWiersza);
        const std::optional<StanWiersza> wczytany = z.wczytaj(*modul, id);
        ASSERT_TRUE(wczytany);
        // The row is deleted through the other connection after the load.
        wInnymProgramie(
            QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(z.tabela), QLatin1String(z.klucz)), {id});
        // Both the guarded save and the overwrite must report the deletion, and neither may create
        // the row again, which the count below checks.
        for (const std::optional<StanWiersza> &porownaj : {wczytany, std::optional<StanWiersza>()}) {
            const Rezultat<ZmianaWiersza> wynik = z.zapisz(*modul, id, porownaj);
            ASSERT_TRUE(Udany(wynik));
            EXPECT_EQ(*wynik, ZmianaWiersza::UsunietaWMiedzyczasie);
        }
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from %1 where %2 = ?")
                                   .arg(QLatin1String(z.tabela), QLatin1String(z.klucz)),
                               {id})
                      .toInt(),
                  0);
    }
}

// Every column a store writes is one its guard compares: whichever of them another program changes
// after the load, the save writes nothing. The columns written are those the store's overwrite
// changes, each value with its storage class.
TEST_F(ZapisWierszaWczytanegoTest, EveryColumnAStoreWritesIsCompared)
{
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.opis);
        const QString tabela = QString::fromLatin1(z.tabela);
        QStringList kolumny;
        Zapytanie info(&modul->ADOBaza);
        ASSERT_TRUE(Udany(info.wykonaj(QStringLiteral("pragma table_info(%1)").arg(tabela))));
        for (; !info.eof(); info.next())
            kolumny << info.tekst(QStringLiteral("name"));
        ASSERT_FALSE(kolumny.isEmpty());
        // Reads the row as type:value for each column, so a change of storage class shows even
        // when the text is the same. Integer 1 reads as integer:1 and text 1 as text:1. A null
        // reads as null followed by a colon.
        const auto wiersz = [&](int id) {
            QStringList pola;
            for (const QString &k : kolumny)
                pola << QStringLiteral("typeof(%1) || ':' || coalesce(%1, '')").arg(k);
            Zapytanie q(&modul->ADOBaza);
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("select %1 from %2 where %3 = ?")
                                            .arg(pola.join(QStringLiteral(", ")), tabela, QLatin1String(z.klucz)),
                                        {id})));
            QStringList wartosci;
            // An empty result gives a short list, which the size check after the save catches.
            for (int i = 0; !q.eof() && i < q.liczbaKolumn(); ++i)
                wartosci << q.wartosc(i).toString();
            return wartosci;
        };
        const int id = wstaw(z.sqlWiersza);
        const QStringList przed = wiersz(id);
        // The overwrite runs first on a probe row to learn which columns the store changes.
        ASSERT_TRUE(Udany(z.zapisz(*modul, id, std::nullopt)));
        const QStringList po = wiersz(id);
        ASSERT_EQ(po.size(), kolumny.size());
        // One row at a time: the default provider is found by its REGON.
        const QString usun = QStringLiteral("delete from %1 where %2 = ?").arg(tabela, QLatin1String(z.klucz));
        wInnymProgramie(usun, {id});
        QStringList zapisane;
        // A column counts as written when its type:value pair changed, except the store's
        // niePorownywana column.
        for (qsizetype i = 0; i < kolumny.size(); ++i)
            if (przed.value(i) != po.value(i)
                && kolumny[i].compare(QLatin1String(z.niePorownywana), Qt::CaseInsensitive) != 0)
                zapisane << kolumny[i];
        // nasze must be among the written columns, so the table and the store agree on what is
        // written.
        EXPECT_TRUE(zapisane.contains(QLatin1String(z.nasze), Qt::CaseInsensitive))
            << qPrintable(zapisane.join(QLatin1Char(' ')));
        // For each written column a fresh row is loaded, the other program sets that column to the
        // text inny program, and the guarded save must report the change.
        for (const QString &kolumna : zapisane) {
            SCOPED_TRACE(qPrintable(kolumna));
            // This local inny hides the connection member only inside the loop. wInnymProgramie
            // still uses the member.
            const int inny = wstaw(z.sqlWiersza);
            const std::optional<StanWiersza> wczytany = z.wczytaj(*modul, inny);
            ASSERT_TRUE(wczytany);
            wInnymProgramie(QStringLiteral("update %1 set %2 = 'inny program' where %3 = ?")
                                .arg(tabela, kolumna, QLatin1String(z.klucz)),
                            {inny});
            const Rezultat<ZmianaWiersza> wynik = z.zapisz(*modul, inny, wczytany);
            ASSERT_TRUE(Udany(wynik));
            EXPECT_EQ(*wynik, ZmianaWiersza::ZmienionaWMiedzyczasie) << "a written column not compared";
            // Deleted again so the next column's row is alone in the table.
            wInnymProgramie(usun, {inny});
        }
    }
}

// The cancellation stores read the row themselves right before their write: every column they write
// is one their guard compares, so whichever of them another program changes between that read and the
// write, the store writes nothing. The columns written are those a cancellation changes.
TEST_F(ZapisWierszaWczytanegoTest, EveryColumnACancellationStoreWritesIsCompared)
{
    // The same claim text both inserts store, so an untouched row's cancellation succeeds.
    const QString zajeta = QStringLiteral("Anulowanie niepewne:{1}");
    struct Anulowanie {
        const char *opis;
        const char *tabela;
        const char *sqlWiersza; // a sent row that holds the cancellation's claim
        std::function<Rezultat<bool>(TDataModuleFak &, int)> zapisz;
    };
    const QList<Anulowanie> anulowania = {
        {"e-prescription line cancellation",
         "erecepty3",
         "insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, nazwa, tresc, pin, kluczPakiet) "
         "values (1, 1, '2026-12-01', 'Anulowanie niepewne:{1}', 'Rp', 'G', 'Apap', 'lek_nazwa=Apap', '1234', 'K1')",
         [&](TDataModuleFak &dm, int id) { return LinieEReceptWBazie::ZapiszAnulowanie(dm, id, zajeta); }},
        {"referral cancellation",
         "eskierowania",
         "insert into eskierowania (id_profil, id_pacjent, data, status, tresc, nazwa, nfz, typ, pin, klucz) values "
         "(1, 1, '2026-12-01', 'Anulowanie niepewne:{1}', 'a=1', 'Konsultacja', 'Nie', 10, '1234', 'K1')",
         [&](TDataModuleFak &dm, int id) {
             return ESkierowaniaWBazie::ZapiszAnulowanie(dm, id, zajeta, QDate(2026, 12, 2));
         }},
    };
    for (const Anulowanie &a : anulowania) {
        SCOPED_TRACE(a.opis);
        const QString tabela = QString::fromLatin1(a.tabela);
        QStringList kolumny;
        Zapytanie info(&modul->ADOBaza);
        ASSERT_TRUE(Udany(info.wykonaj(QStringLiteral("pragma table_info(%1)").arg(tabela))));
        for (; !info.eof(); info.next())
            kolumny << info.tekst(QStringLiteral("name"));
        // Each column is read with its own query, in the same type:value form as the previous
        // test.
        const auto wiersz = [&](int id) {
            QStringList wartosci;
            for (const QString &k : kolumny)
                wartosci << jednaWartosc(QStringLiteral("select typeof(%1) || ':' || coalesce(%1, '') from %2 "
                                                        "where ider = ?")
                                             .arg(k, tabela),
                                         {id})
                                .toString();
            return wartosci;
        };
        const int id = wstaw(a.sqlWiersza);
        const QStringList przed = wiersz(id);
        // A first cancellation on an untouched row must succeed. The difference before and after
        // gives the written columns, status among them.
        const Rezultat<bool> anulowano = a.zapisz(*modul, id);
        ASSERT_TRUE(Udany(anulowano));
        ASSERT_TRUE(*anulowano);
        const QStringList po = wiersz(id);
        QStringList zapisane;
        for (qsizetype i = 0; i < kolumny.size(); ++i)
            if (przed.value(i) != po.value(i))
                zapisane << kolumny[i];
        EXPECT_TRUE(zapisane.contains(QStringLiteral("status"))) << qPrintable(zapisane.join(QLatin1Char(' ')));
        for (const QString &kolumna : zapisane) {
            SCOPED_TRACE(qPrintable(kolumna));
            const int drugi = wstaw(a.sqlWiersza);
            // The other program's change is committed while the store waits to write, after its read.
            ASSERT_TRUE(Udany(inny.wykonajTekst("BEGIN IMMEDIATE")));
            wInnymProgramie(QStringLiteral("update %1 set %2 = 'inny program' where ider = ?").arg(tabela, kolumna),
                            {drugi});
            bool zatwierdzono = false;
            // On the store's first wait the callback commits the other program's change and
            // releases the lock, so the change lands after the store's read. zatwierdzono stops
            // COMMIT from running twice.
            modul->ADOBaza.ustawPrzyCzekaniu([&] {
                if (!zatwierdzono)
                    zatwierdzono = Udany(inny.wykonajTekst("COMMIT"));
            });
            const Rezultat<bool> wynik = a.zapisz(*modul, drugi);
            // The callback captures locals by reference, so it is removed before they go out of
            // scope.
            modul->ADOBaza.ustawPrzyCzekaniu({});
            ASSERT_TRUE(Udany(wynik));
            // Shows that the store really waited; without a wait the race this test sets up never
            // happened.
            EXPECT_TRUE(zatwierdzono);
            // The store must write nothing, and the other program's value stays.
            EXPECT_FALSE(*wynik) << "a written column not compared";
            EXPECT_EQ(jednaWartosc(QStringLiteral("select %1 from %2 where ider = ?").arg(kolumna, tabela), {drugi})
                          .toString(),
                      QStringLiteral("inny program"));
        }
    }
}

// Another program changes the patient in a transaction of its own and commits it while the remote
// start's merge waits to write: the merge reads the row only once it may write, so it keeps that
// change rather than writing back the row as it was before.
TEST_F(ZapisWierszaWczytanegoTest, PatientMergeKeepsAChangeAnotherProgramCommittedWhileItWaited)
{
    const int id = wstaw("insert into D_PACJENT (pesel, imie, nazwisko, telefon) values ('80010112345', 'Anna', "
                         "'Kos', '111')");
    // The other program holds the write lock, with its phone change uncommitted, when the merge
    // starts.
    ASSERT_TRUE(Udany(inny.wykonajTekst("BEGIN IMMEDIATE")));
    wInnymProgramie(QStringLiteral("update D_PACJENT set telefon = '222' where idp = ?"), {id});
    bool zatwierdzono = false;
    // Committed on the merge's first wait, so the change lands between the start of the merge and
    // its write.
    modul->ADOBaza.ustawPrzyCzekaniu([&] {
        if (!zatwierdzono)
            zatwierdzono = Udany(inny.wykonajTekst("COMMIT"));
    });
    _PacjentInfo p;
    p.pesel = QStringLiteral("80010112345");
    p.imie = QStringLiteral("Ewa");
    p.nazwisko = QStringLiteral("Kos");
    QString komunikat;
    // The PESEL matches the inserted row, so the merge updates it with the new first name.
    const Rezultat<> wczytano = modul->WczytajPacjenta(p, true, &komunikat);
    modul->ADOBaza.ustawPrzyCzekaniu({});
    ASSERT_TRUE(Udany(wczytano));
    EXPECT_TRUE(zatwierdzono);
    EXPECT_EQ(komunikat, QStringLiteral("Dokonano aktualizacji danych pacjenta."));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select imie from D_PACJENT where idp = ?"), {id}).toString(),
              QStringLiteral("Ewa"));
    // telefon stays 222 in the file and p is filled from it, which shows the merge read the row
    // only after the commit.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select telefon from D_PACJENT where idp = ?"), {id}).toString(),
              QStringLiteral("222"));
    EXPECT_EQ(p.telefon, QStringLiteral("222"));
}

// The pool editor loaded the pool; another program handed out numbers since. Whatever the editor
// saves, even over that change, the pool's last used number does not go back.
TEST_F(ZapisWierszaWczytanegoTest, PoolEditNeverHandsOutAgainANumberHandedOutMeanwhile)
{
    struct Przypadek {
        const char *opis;
        const char *lista; // REC_LISTA; empty for a range
        QString zaladowany, wydany, wpisany, zapisany;
    };
    // The four numbers of the list cases, joined with commas.
    const QString lista = QStringList{numer(2), numer(5), numer(7), numer(9)}.join(QLatin1Char(','));
    // zaladowany is numerB at load, wydany what the other program hands out meanwhile, wpisany
    // what the editor saves, and zapisany the numerB expected after the overwrite. That is the
    // later of wydany and wpisany: numer(4) against numer(2) keeps numer(4), numer(6) against
    // numer(4) gives numer(6), and in the list case numer(9) wins over numer(5).
    const QList<Przypadek> przypadki = {
        {"range, flag only", "", numer(1), numer(4), numer(1), numer(4)},
        {"range, moved by the editor less far", "", numer(1), numer(4), numer(2), numer(4)},
        {"range, moved by the editor further", "", numer(1), numer(4), numer(6), numer(6)},
        {"list, flag only", "x", numer(2), numer(7), numer(2), numer(7)},
        {"list, moved by the editor further", "x", numer(2), numer(5), numer(9), numer(9)},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Zapytanie q(&modul->ADOBaza);
        const QString rec = QString::fromLatin1(p.lista).isEmpty() ? QString() : lista;
        // numerP is numer(1) for a range and numer(2), the list's first number, for a list. numerO
        // is numer(9) in both.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna, "
                                                   "REC_LISTA) values (1, ?, ?, ?, 1, ?)"),
                                    {rec.isEmpty() ? numer(1) : numer(2), numer(9), p.zaladowany, rec},
                                    false)));
        const int id = int(q.ostatnieId());
        const auto wczytana = PuleWBazie::WczytajPule(*modul, id);
        ASSERT_TRUE(Udany(wczytana));
        ASSERT_TRUE(wczytana->has_value());
        wInnymProgramie(QStringLiteral("update D_PULE set numerB = ? where idpuli = ?"), {p.wydany, id});

        // The editor saves against the state from its load, so it must ask rather than write.
        const Rezultat<ZmianaWiersza> wynik = PuleWBazie::ZmienPule(*modul, id, p.wpisany, false, (*wczytana)->stan);
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(*wynik, ZmianaWiersza::ZmienionaWMiedzyczasie) << "the editor asks";
        EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli = ?"), {id}).toString(),
                  p.wydany);

        // The overwrite keeps the later number, and with false passed aktywna ends at 0.
        const Rezultat<ZmianaWiersza> nadpisana = PuleWBazie::ZmienPule(*modul, id, p.wpisany, false, std::nullopt);
        ASSERT_TRUE(Udany(nadpisana));
        EXPECT_EQ(*nadpisana, ZmianaWiersza::Zapisana);
        EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli = ?"), {id}).toString(),
                  p.zapisany);
        EXPECT_EQ(jednaWartosc(QStringLiteral("select aktywna from D_PULE where idpuli = ?"), {id}).toInt(), 0);
    }
}

// A value another program stored that converts to what the editor loaded still reads as changed:
// the comparison is of the values as stored, their type included.
TEST_F(ZapisWierszaWczytanegoTest, ValueChangedToOneThatConvertsAlikeReadsAsChanged)
{
    struct Przypadek {
        const char *opis;
        const char *kolumna;
        QVariant zaladowana, zmieniona;
    };
    // Each change leaves a value that converts like the loaded one. For example, text 0 and text
    // 0x both read as the number 0, and empty text and null both read as an empty string. The
    // guard compares stored values with their type, so each is still a change.
    const QList<Przypadek> przypadki = {
        {"flag 1 to 2", "proF", 1, 2},
        {"number 0 to text 0x", "inny_dokument_typ", 0, QStringLiteral("0x")},
        {"text 0 to text 0x", "inny_dokument_typ", QStringLiteral("0"), QStringLiteral("0x")},
        {"text T to real 0.4", "proF", QStringLiteral("T"), 0.4},
        {"text to null", "telefon", QStringLiteral(""), QVariant()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int id = wstaw("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')");
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("update D_PACJENT set %1 = ? where idp = ?")
                                        .arg(QLatin1String(p.kolumna)),
                                    {p.zaladowana, id},
                                    false)));
        // The row is loaded after the test value is stored, so the state holds exactly that value
        // and type.
        const auto wczytany = PacjenciRejestrWBazie::WczytajZeStanem(*modul, id);
        ASSERT_TRUE(Udany(wczytany));
        ASSERT_TRUE(wczytany->has_value());
        ustawWInnym("D_PACJENT", "idp", id, p.kolumna, p.zmieniona);

        // The save starts from the loaded record and changes only imie, so the only other
        // difference from the file is the other program's change.
        WierszPacjenta wiersz = (*wczytany)->rekord;
        wiersz.imie = QStringLiteral("Ewa");
        const Rezultat<ZmianaWiersza> wynik = PacjenciRejestrWBazie::ZapiszZmiany(*modul, wiersz, (*wczytany)->stan);
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(*wynik, ZmianaWiersza::ZmienionaWMiedzyczasie);
        // imie is still Anna: nothing was written.
        EXPECT_EQ(jednaWartosc(QStringLiteral("select imie from D_PACJENT where idp = ?"), {id}).toString(),
                  QStringLiteral("Anna"));
    }
}

// A prescription, its drug line, an e-prescription line or a referral another program stored in
// another type, or as a value that reads back the same, is changed meanwhile: the save writes
// nothing. So is a prescription whose drug line another program deleted.
TEST_F(ZapisWierszaWczytanegoTest, PrescriptionLineOrReferralValueChangedToOneThatConvertsAlikeReadsAsChanged)
{
    struct Przypadek {
        const char *opis;
        const char *tabela;
        const char *kolumna; // the column another program changes; none: the drug line is deleted
        QVariant zmieniona;
    };
    const QList<Przypadek> przypadki = {
        {"prescription flag 1 to 2", "D_RECEPTA", "proF", 2},
        {"prescription flag 1 to real 1.4", "D_RECEPTA", "proF", 1.4},
        {"prescription date to one with a time", "D_RECEPTA", "data", QStringLiteral("2026-12-01 10:00:00")},
        {"drug line flag 0 to text 0x", "D_LEKI", "cCito", QStringLiteral("0x")},
        {"drug line dosage text to a blob of its bytes", "D_LEKI", "Dawakowanie", QByteArray("1x1")},
        {"drug line deleted", "D_LEKI", nullptr, QVariant()},
        {"e-prescription line status empty to null", "erecepty3", "status", QVariant()},
        {"e-prescription line profile 1 to real 1.4", "erecepty3", "id_profil", 1.4},
        {"e-prescription line date to one with a suffix", "erecepty3", "data", QStringLiteral("2026-12-01x")},
        {"referral kind 10 to real 10.4", "eskierowania", "typ", 10.4},
        {"referral key empty to null", "eskierowania", "klucz", QVariant()},
        {"referral date to one with a suffix", "eskierowania", "data", QStringLiteral("2026-12-01x")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString tabela = QString::fromLatin1(p.tabela);
        // The D_LEKI cases load and save the whole prescription, so a change to its drug line must
        // fail the prescription's guard.
        const bool recepta = tabela == QLatin1String("D_RECEPTA") || tabela == QLatin1String("D_LEKI");
        const bool linia = tabela == QLatin1String("erecepty3");
        const int id = wstaw(recepta ? kRecepta : linia ? kLinia : kSkierowanie);
        // The drug line is added before the load so the prescription's state includes it, which
        // the LiczbaLekow check confirms.
        if (recepta) {
            Zapytanie q(&modul->ADOBaza);
            ASSERT_TRUE(Udany(q.wykonaj(QString::fromLatin1(kLekRecepty), {id}, false)));
        }
        std::optional<StanWiersza> wczytany;
        _ReceptaInfo wczytana;
        if (recepta) {
            const auto r = ReceptyWBazie::WczytajZeStanem(*modul, id);
            ASSERT_TRUE(Udany(r));
            ASSERT_TRUE(r->has_value());
            ASSERT_EQ((*r)->rekord.LiczbaLekow(), 1);
            wczytana = (*r)->rekord;
            wczytany = (*r)->stan;
        } else {
            wczytany = linia ? stan(LinieEReceptWBazie::WczytajZeStanem(*modul, id))
                             : stan(ESkierowaniaWBazie::WczytajZeStanem(*modul, id));
        }
        ASSERT_TRUE(wczytany);
        // D_LEKI is keyed by id_recepta, so the update or delete hits this prescription's line.
        const char *klucz = tabela == QLatin1String("D_LEKI") ? "id_recepta" : recepta ? "idr" : "ider";
        if (p.kolumna)
            ustawWInnym(p.tabela, klucz, id, p.kolumna, p.zmieniona);
        else
            wInnymProgramie(QStringLiteral("delete from D_LEKI where id_recepta = ?"), {id});

        // Given a starting value; each branch below replaces it.
        Rezultat<ZmianaWiersza> wynik = ZmianaWiersza::Zapisana;
        if (recepta) {
            wczytana.oddzialNFZ = QStringLiteral("07");
            wynik = ReceptyWBazie::ZapiszZmiany(*modul, 1, wczytana, wczytany);
        } else if (linia) {
            wynik = LinieEReceptWBazie::ZmienTrescJesliNiezmieniona(*modul, id, QStringLiteral("Apap forte"),
                                                                   QStringLiteral("lek_nazwa=Apap forte"),
                                                                   QStringLiteral("Rp"), wczytany);
        } else {
            wynik = ESkierowaniaWBazie::ZapiszEdycjeJesliNiezmieniona(*modul, skierowanie(id), wczytany);
        }
        ASSERT_TRUE(Udany(wynik));
        EXPECT_EQ(*wynik, ZmianaWiersza::ZmienionaWMiedzyczasie);
        const QString nasze = recepta ? QStringLiteral("select oddzialNFZ from D_RECEPTA where idr = ?")
                              : linia ? QStringLiteral("select nazwa from erecepty3 where ider = ?")
                                      : QStringLiteral("select nazwa from eskierowania where ider = ?");
        // Each store's column must still hold what its insert stored.
        EXPECT_EQ(jednaWartosc(nasze, {id}).toString(),
                  recepta ? QStringLiteral("12") : linia ? QStringLiteral("Apap") : QStringLiteral("Konsultacja"))
            << "nothing written";
        if (recepta) {
            // The drug line survives the failed save when it was only changed, and stays deleted
            // when the other program deleted it.
            EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_LEKI where id_recepta = ?"), {id}).toInt(),
                      p.kolumna ? 1 : 0);
        }
    }
}

// The hash of a profile's password after a log-in is stored only while the password is still the
// one the log-in checked.
TEST_F(ZapisWierszaWczytanegoTest, PasswordHashIsStoredOnlyOverThePasswordChecked)
{
    const int id = wstaw("insert into D_SWIAD (PROFIL_NAZWA, pass) values ('Gabinet', 'tajne')");
    // The password changes before the store runs, so the checked tajne no longer matches.
    wInnymProgramie(QStringLiteral("update D_SWIAD set pass = 'inne' where ids = ?"), {id});
    // The hash skrot is stored only while pass still equals the last argument.
    const Rezultat<ZmianaWiersza> zmienione =
        ProfilePuleWBazie::ZapiszHasloProfilu(*modul, id, QStringLiteral("skrot"), QStringLiteral("tajne"));
    ASSERT_TRUE(Udany(zmienione));
    EXPECT_EQ(*zmienione, ZmianaWiersza::ZmienionaWMiedzyczasie);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select pass from D_SWIAD where ids = ?"), {id}).toString(),
              QStringLiteral("inne"));

    // With the current password inne as the checked value, the same store writes the hash.
    const Rezultat<ZmianaWiersza> zapisane =
        ProfilePuleWBazie::ZapiszHasloProfilu(*modul, id, QStringLiteral("skrot"), QStringLiteral("inne"));
    ASSERT_TRUE(Udany(zapisane));
    EXPECT_EQ(*zapisane, ZmianaWiersza::Zapisana);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select pass from D_SWIAD where ids = ?"), {id}).toString(),
              QStringLiteral("skrot"));

    wInnymProgramie(QStringLiteral("delete from D_SWIAD where ids = ?"), {id});
    // Once the row is deleted the store reports it rather than inserting.
    const Rezultat<ZmianaWiersza> usuniete =
        ProfilePuleWBazie::ZapiszHasloProfilu(*modul, id, QStringLiteral("skrot2"), QStringLiteral("skrot"));
    ASSERT_TRUE(Udany(usuniete));
    EXPECT_EQ(*usuniete, ZmianaWiersza::UsunietaWMiedzyczasie);
}
