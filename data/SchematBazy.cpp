/*
 * Brings an SQLite database file up to the program's schema by replaying an ordered list of
 * numbered steps. The steps create tables, add columns and make one data copy. aktualizuj runs
 * them inside one transaction and treats a step whose table or column already exists as done, so
 * an older file gains only what it lacks. Two steps depend on whether another step actually
 * changed the file: step 49's copy depends on step 48, and step 36 numbers the first profile.
 * ustawNowyPlik opens a file, runs aktualizuj and the patient indexes, and removes a leftover
 * journal on failure. pelnySchemat reads the same list for table and column names.
 */
#include "data/SchematBazy.h"

#include "data/Polaczenie.h"
#include "data/Transakcja.h"
#include "data/Zapytanie.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// Column types on SQLite: yes/no as integers, dates as ISO texts, memo as text.
#define KLUCZ " integer primary key autoincrement not null"
// Adjacent string literals join, and # turns the macro argument into text: "nazwa4" V(200) becomes
// "nazwa4 varchar(200)".
#define V(n) " varchar(" #n ")"
#define INT " integer"
#define MEMO " text"
#define LOG " integer"
#define DATA " text"
#define DBL " real"

// Tworz creates a table, Dodaj adds columns to an existing one, and KopiujTresc runs the single
// data copy within D_LEKI.
enum class Rodzaj { Tworz, Dodaj, KopiujTresc };

// A step's number is its position in the list plus one. Inserting or reordering entries would
// change which steps aktualizuj treats as 36, 48 and 49 and which steps a file already at some
// level has run.
struct Krok {
    Rodzaj rodzaj;
    const char *tabela;
    std::vector<const char *> kolumny; // column definitions; the key first for Tworz
    const char *obcy = nullptr;        // foreign key clause of a Tworz step
};

// Each entry's leading comment is its step number; aktualizuj reads entry nr-1 for step nr.
const std::vector<Krok> &kroki()
{
    // clang-format off
    static const std::vector<Krok> lista = {
        /*1*/ {Rodzaj::Tworz, "DANE_JEDNOSTKI", {"idj" KLUCZ, "kod" INT, "nazwa1" V(200), "nazwa2" V(200), "nazwa3" V(200), "umowa" V(200)}},
        /*2*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"nazwa4" V(200), "nazwa5" V(200)}},
        /*3*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"nazwa6" V(200), "nazwa7" V(200)}},
        /*4*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"logo" V(200)}},
        /*5*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"logoSW" V(200)}},
        /*6*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"nazwa_skrot" V(200)}},
        /*7*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"DANE_SW_RTF" MEMO}},
        /*8*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"kod_miejsca" V(200)}},
        /*9*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"sw_drukuj_kodnfz" INT}},
        /*10*/ {Rodzaj::Dodaj, "DANE_JEDNOSTKI", {"sw_drukuj_zakres" INT}},
        /*11*/ {Rodzaj::Tworz, "ZESTAWY_RECEPT",
                {"idz" KLUCZ, "sw_p" V(200), "sw_skrot" V(200), "sw_nazwa" V(200), "sw_linia1" V(200), "sw_linia2" V(200),
                 "sw_linia3" V(200), "sw_linia4" V(200), "sw_linia5" V(200), "sw_linia6" V(200), "sw_drukuj" INT,
                 "sw_regon" V(20), "lek_nazwa" V(200), "lek_pwz" V(20), "lek_pwzkod" V(50), "lek_spec" V(50),
                 "lek_drukuj" INT, "recepty_start" V(50), "recepty_end" V(50), "recepty_zakres" INT, "recepty_puste" INT,
                 "recepty_ilosc" INT, "recepty_lista" MEMO, "druk" INT, "data_wpr" DATA, "data_druk" DATA, "status" INT,
                 "uwagi" V(200)}},
        /*12*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT",
                {"PacjentDane" V(100), "PacjentUlica" V(100), "PacjentAdres" V(100), "PacjentPESEL" V(20), "PacjentAdnotacja" V(50)}},
        /*13*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"sw_logo" V(200)}},
        /*14*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"lek_telefon" V(100)}},
        /*15*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"lek_spec_long" V(200)}},
        /*16*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"DANE_SW_RTF" MEMO}},
        /*17*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"sw_drukuj_regon" INT}},
        /*18*/ {Rodzaj::Dodaj, "ZESTAWY_RECEPT", {"sw_drukuj_kodnfz" INT}},
        /*19*/ {Rodzaj::Tworz, "LEKARZE", {"idl" KLUCZ, "kodLekarza" V(200), "nazwa1" V(200), "nazwa2" V(200), "nazwa3" V(200), "numer_umowy" V(200)}},
        /*20*/ {Rodzaj::Dodaj, "LEKARZE", {"PodpisL1" V(200), "PodpisL2" V(200)}},
        /*21*/ {Rodzaj::Dodaj, "LEKARZE", {"domyslnySwiad" V(200)}},
        /*22*/ {Rodzaj::Dodaj, "LEKARZE", {"lek_telefon" V(100)}},
        /*23*/ {Rodzaj::Dodaj, "LEKARZE", {"lek_drukuj_zakres" INT}},
        /*24*/ {Rodzaj::Tworz, "D_SWIAD",
                {"ids" KLUCZ, "Nazwa1" V(200), "Nazwa2" V(200), "Nazwa3" V(200), "Nazwa4" V(200), "Nazwa5" V(200),
                 "Nazwa6" V(200), "Pieczatka" V(200), "LekarzImie" V(200), "LekarzaNaz" V(200), "LekarzPWZ" V(200),
                 "LekarzSpecjalizacja" V(200)}},
        /*25*/ {Rodzaj::Tworz, "D_PACJENT",
                {"idp" KLUCZ, "imie" V(200), "nazwisko" V(200), "pesel" V(200), "data_ur" V(200), "kod" V(200),
                 "miejscowosc" V(200), "ulica" V(200), "numerDomu" V(200), "mumerMieszkania" V(200), "telefon" V(200),
                 "uprawnienia" V(200), "oddzialNFZ" V(200), "innyDokument" V(200), "proF" LOG, "proA" LOG,
                 "przewlekle" V(100), "opis" V(200)}},
        /*26*/ {Rodzaj::Tworz, "D_RECEPTA",
                {"idr" KLUCZ, "id_pacjent" INT, "numer" V(200), "data" DATA, "proF" LOG, "proA" LOG, "przewlekle" V(100),
                 "Realizacja" LOG, "data_realizacji" DATA, "uprawnienia" V(200), "oddzialNFZ" V(200), "druk" LOG, "cykliczna" LOG},
                "constraint D_RECEPTA_PAC foreign key (id_pacjent) references D_PACJENT(idp) on delete cascade"},
        /*27*/ {Rodzaj::Dodaj, "D_RECEPTA", {"typRecepty" V(20)}},
        /*28*/ {Rodzaj::Tworz, "D_LEKI",
                {"idl" KLUCZ, "id_recepta" INT, "nazwa" V(200), "receptura" LOG, "Dawakowanie" V(200), "Postac" V(200),
                 "Dawka" V(200), "IloscWOpakowaniu" V(200), "JednostkaMiary" V(200), "Ilosc" V(200), "Tresc" V(200),
                 "cCito" LOG, "NieZamieniac" LOG},
                "constraint D_LEKI_REC foreign key (id_recepta) references D_RECEPTA(idr) on delete cascade"},
        /*29*/ {Rodzaj::Tworz, "D_PULE",
                {"idpuli" KLUCZ, "id_profil" INT, "numerP" V(200), "numerO" V(200), "numerB" V(200), "data" DATA, "aktywna" LOG},
                "constraint D_PULE_PROFIL foreign key (id_profil) references D_SWIAD(ids) on delete cascade"},
        /*30*/ {Rodzaj::Tworz, "D_LEKI_BAZA",
                {"idbl" KLUCZ, "grupa" V(100), "nazwa" V(200), "receptura" LOG, "Dawakowanie" V(200), "Postac" V(200),
                 "Dawka" V(200), "IloscWOpakowaniu" V(200), "JednostkaMiary" V(200), "Ilosc" V(200), "Tresc" MEMO}},
        /*31*/ {Rodzaj::Dodaj, "D_LEKI_BAZA", {"odplatnosc" V(100)}},
        /*32*/ {Rodzaj::Dodaj, "D_LEKI_BAZA", {"ean" V(100)}},
        /*33*/ {Rodzaj::Dodaj, "D_SWIAD", {"ID_OU_SW" V(50)}},
        /*34*/ {Rodzaj::Dodaj, "D_SWIAD", {"LekarzPokazDane" INT}},
        /*35*/ {Rodzaj::Dodaj, "D_PULE", {"REC_LISTA" MEMO}},
        /*36*/ {Rodzaj::Dodaj, "D_SWIAD", {"PROFIL_NAZWA" V(50), "PROFIL_NR" V(10)}},
        /*37*/ {Rodzaj::Dodaj, "D_SWIAD", {"NAGLOWEK" MEMO}},
        /*38*/ {Rodzaj::Dodaj, "D_SWIAD", {"PASS" V(100)}},
        /*39*/ {Rodzaj::Dodaj, "D_SWIAD", {"logoBadanie" V(200)}},
        /*40*/ {Rodzaj::Dodaj, "D_SWIAD", {"MSC" V(200)}},
        /*41*/ {Rodzaj::Dodaj, "D_SWIAD", {"TYP_PROFILU" INT}},
        /*42*/ {Rodzaj::Dodaj, "D_SWIAD", {"NIL_POKAZKODY" INT}},
        /*43*/ {Rodzaj::Dodaj, "D_SWIAD", {"TYP_PROFILU_BEZNUMEROW" INT}},
        /*44*/ {Rodzaj::Dodaj, "D_SWIAD", {"LekarzTelefon" V(100)}},
        /*45*/ {Rodzaj::Dodaj, "D_SWIAD", {"DANE_SW_RTF" MEMO}},
        /*46*/ {Rodzaj::Dodaj, "D_LEKI", {"odplatnosc" V(100), "psychotrop" LOG, "calkowitaIloscSubstW" V(50), "calkowitaIloscSubstT" V(200)}},
        /*47*/ {Rodzaj::Dodaj, "D_LEKI", {"DawkaJednorazowa" V(200), "DawkaDobowa" V(200)}},
        /*48*/ {Rodzaj::Dodaj, "D_LEKI", {"trescRecptury" MEMO}},
        /*49*/ {Rodzaj::KopiujTresc, "D_LEKI", {}},
        /*50*/ {Rodzaj::Tworz, "D_BADANIA",
                {"idbad" KLUCZ, "id_pacjent" INT, "typ" INT, "id_profil" INT, "nazwa" V(200), "data" DATA, "opis" MEMO, "cena" DBL},
                "constraint D_BADANIA_PAC foreign key (id_pacjent) references D_PACJENT(idp) on delete cascade"},
        /*51*/ {Rodzaj::Tworz, "D_BADANIA_TYP",
                {"idbadtyp" KLUCZ, "id_profil" INT, "nazwaSkrot" V(200), "nazwa" V(200), "zdjecia" LOG, "pole1" V(100),
                 "pole2" V(100), "pole3" V(100), "aktywne" LOG},
                "constraint D_BADANIA_TYP_PROFIL foreign key (id_profil) references D_SWIAD(ids) on delete cascade"},
        /*52*/ {Rodzaj::Dodaj, "D_BADANIA_TYP", {"szablon" MEMO, "szablon_wnioski" MEMO, "pole4" V(100), "pole5" V(100), "pole6" V(100)}},
        /*53*/ {Rodzaj::Dodaj, "D_BADANIA", {"NOWY_TYP" INT}},
        /*54*/ {Rodzaj::Dodaj, "D_BADANIA", {"NAZWA_WYDRUK" V(200)}},
        /*55*/ {Rodzaj::Tworz, "sl_opisy_form",
                {"id" KLUCZ, "idst" INT, "pozycja" INT, "grupa" V(200), "kod" V(200), "nazwa" MEMO, "kolor" INT, "typ" V(50)}},
        /*56*/ {Rodzaj::Dodaj, "D_SWIAD", {"receptaDrukWymiary" V(10), "receptaDrukZestaw" V(100)}},
        /*57*/ {Rodzaj::Dodaj, "D_SWIAD", {"ereceptadane" MEMO}},
        /*58*/ {Rodzaj::Dodaj, "D_PACJENT", {"panstwo" V(200), "poczta" V(200), "plec" V(10)}},
        /*59*/ {Rodzaj::Dodaj, "D_PACJENT",
                {"inny_dokument_typ" INT, "inny_dokument_panstwo" V(100), "inny_dokument_numer" V(100), "upr_dokument_numer" V(100)}},
        /*60*/ {Rodzaj::Tworz, "erecepty3",
                {"ider" KLUCZ, "id_pacjent" INT, "id_profil" INT, "data" DATA, "status" V(100), "idrecepty" V(50),
                 "nrrecepty" V(10), "pin" V(20), "kluczPakiet" V(100), "KluczRecepty" V(100), "Klucz1" V(100), "typ" V(10),
                 "rodzaj" V(20), "data_realizacji" DATA, "tresc" MEMO, "nazwa" V(200)},
                "constraint E_RECEPTA3_PAC foreign key (id_pacjent) references D_PACJENT(idp) on delete cascade"},
        /*61*/ {Rodzaj::Tworz, "eskierowania",
                {"ider" KLUCZ, "id_pacjent" INT, "id_profil" INT, "data" DATA, "data_anulowania" DATA, "status" V(100),
                 "numer" V(50), "pin" V(20), "klucz" V(100), "tresc" MEMO, "nazwa" V(200), "nfz" V(20), "typ" INT},
                "constraint eskierowania_pac foreign key (id_pacjent) references D_PACJENT(idp) on delete cascade"},
    };
    // clang-format on
    return lista;
}

#undef KLUCZ
#undef V
#undef INT
#undef MEMO
#undef LOG
#undef DATA
#undef DBL

// JuzIstnieje marks a step that found its table or column already present, so running the steps
// again on an upgraded file still succeeds.
enum class Skutek { Wykonany, JuzIstnieje };

// A statement of a step: only "already exists" failures are harmless.
Rezultat<Skutek> klasyfikuj(const Rezultat<> &wynik)
{
    if (wynik)
        return Skutek::Wykonany;
    const QString &b = wynik.blad();
    // These are the texts of SQLite's errors for creating a table that exists and for adding a
    // column that exists. Any other error stays a failure carrying its text.
    if (b.contains(QLatin1String("already exists")) || b.contains(QLatin1String("duplicate column name")))
        return Skutek::JuzIstnieje;
    return Rezultat<Skutek>::Blad(b);
}

Rezultat<Skutek> wykonajKrok(Polaczenie &p, const Krok &krok)
{
    const QByteArray tabela(krok.tabela);
    if (krok.rodzaj == Rodzaj::Tworz) {
        // Example: step 29 gives "create table D_PULE (idpuli integer primary key autoincrement
        // not null, id_profil integer, …, constraint D_PULE_PROFIL foreign key (id_profil)
        // references D_SWIAD(ids) on delete cascade)".
        QByteArray sql = "create table " + tabela + " (";
        for (size_t i = 0; i < krok.kolumny.size(); ++i)
            sql += (i ? ", " : "") + QByteArray(krok.kolumny[i]);
        if (krok.obcy)
            sql += ", " + QByteArray(krok.obcy);
        sql += ")";
        return klasyfikuj(p.wykonajTekst(sql.constData()));
    }
    // Copies the old tresc column of every drug row into trescRecptury. aktualizuj reaches this
    // only when step 48 added that column in the same run.
    if (krok.rodzaj == Rodzaj::KopiujTresc)
        return klasyfikuj(p.wykonajTekst(" update D_LEKI set trescRecptury=tresc"));
    // Several columns in one step: all of them or, when one already exists, none.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(p);
    if (!t)
        return Rezultat<Skutek>::Blad(t.blad());
    // Stays Wykonany only while every column is added. The first column that already exists or
    // fails ends the step before the commit.
    Rezultat<Skutek> skutek = Skutek::Wykonany;
    for (const char *kolumna : krok.kolumny) {
        skutek = klasyfikuj(p.wykonajTekst(("alter table " + tabela + " add column " + kolumna).constData()));
        if (!skutek || *skutek != Skutek::Wykonany)
            return skutek; // rolled back with t
    }
    // Reached only when every column of the step was added; a failing commit is returned as a
    // failure.
    if (Rezultat<> r = t->zatwierdz(); !r)
        return Rezultat<Skutek>::Blad(r.blad());
    return skutek;
}

// Run only right after the profile columns were added, so every profile's number is still empty:
// the first profile becomes "profil 1" with the number 1, the others stay without.
Rezultat<> ponumerujPierwszyProfil(Polaczenie &p)
{
    Zapytanie q(&p);
    // The subquery picks the profile with the lowest rowid. With no profile stored, the where
    // clause matches no row.
    return q.wykonaj(QStringLiteral("update D_SWIAD set PROFIL_NAZWA=?, PROFIL_NR=? "
                                    "where ids=(select ids from D_SWIAD order by rowid limit 1)"),
                     {QStringLiteral("profil 1"), QStringLiteral("1")},
                     false);
}

} // namespace

// Only whether a select on eskierowania, the table the last step creates, runs without error is
// tested, not which rows it returns.
bool SchematBazy::sondaUdana(Polaczenie &polaczenie)
{
    Zapytanie q(&polaczenie);
    return q.wykonaj(QStringLiteral("select * from eskierowania where id_pacjent=-1234")).ok();
}

// Steps run in number order up to doKroku, capped at LiczbaKrokow, all inside the transaction t.
// Example: a file complete through step 45, run with doKroku 61, gets JuzIstnieje for steps 1 to
// 45. It gets Wykonany for steps 46 to 61, and step 49 copies because step 48 added its column.
Rezultat<> SchematBazy::aktualizuj(Polaczenie &polaczenie, int doKroku)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(polaczenie);
    if (!t)
        return Rezultat<>::Blad(t.blad());
    const auto &lista = kroki();
    // Set only by step 48 and read by step 49, so a file that already had trescRecptury keeps its
    // contents.
    bool dodanoTrescRecptury = false;
    for (int nr = 1; nr <= doKroku && nr <= LiczbaKrokow; ++nr) {
        const Krok &krok = lista[nr - 1];
        if (krok.rodzaj == Rodzaj::KopiujTresc && !dodanoTrescRecptury)
            continue; // never overwrite the memo column from the old one again
        const Rezultat<Skutek> skutek = wykonajKrok(polaczenie, krok);
        if (!skutek)
            return Rezultat<>::Blad(QStringLiteral("krok %1: %2").arg(nr).arg(skutek.blad())); // rolled back
        // Only Wykonany, meaning the column is new and still empty, lets step 49 fill it.
        if (nr == 48)
            dodanoTrescRecptury = *skutek == Skutek::Wykonany;
        // A file whose profiles already had the columns keeps its numbers and names.
        if (nr == 36 && *skutek == Skutek::Wykonany) {
            // The error is reported under step 36, and the whole run is undone like any failing
            // step.
            if (const Rezultat<> r = ponumerujPierwszyProfil(polaczenie); !r)
                return Rezultat<>::Blad(QStringLiteral("krok 36: %1").arg(r.blad()));
        }
    }
    // Every step either succeeded or found its work already done. Only this commit makes the run
    // permanent, and a failing commit is returned.
    return t->zatwierdz();
}

Rezultat<> SchematBazy::utworzIndeksyPacjentow(Polaczenie &polaczenie)
{
    // The register's default order, which the import's lookup by name and address (compared in the
    // same order) searches too, and the PESEL lookups of the editor and the import. The exact
    // index an earlier lookup by name and address searched serves nothing now.
    for (const char *sql : {"create index if not exists D_PACJENT_NAZWISKO on D_PACJENT "
                            "(nazwisko collate PL, imie collate PL)",
                            "create index if not exists D_PACJENT_PESEL on D_PACJENT (pesel)",
                            "drop index if exists D_PACJENT_OSOBA"})
        if (Rezultat<> r = polaczenie.wykonajTekst(sql); !r)
            return r;
    // Reached only when all three statements succeeded.
    return {};
}

// Stops at the first failure: opening with the key, then the schema steps, then the patient
// indexes.
Rezultat<> SchematBazy::ustawNowyPlik(const QString &plik, const QString &klucz)
{
    Rezultat<> wynik;
    {
        // The inner block ends the connection's lifetime before the journal removal below runs.
        Polaczenie polaczenie;
        wynik = polaczenie.otworz(plik, klucz, false);
        if (wynik)
            wynik = aktualizuj(polaczenie);
        if (wynik)
            wynik = utworzIndeksyPacjentow(polaczenie);
    }
    // A rollback that could not finish leaves its journal, which would outlive the file.
    if (!wynik)
        QFile::remove(plik + QStringLiteral("-journal"));
    return wynik;
}

// Returns the tables in the order they first appear in the steps, each with its column names in
// step order. For example, D_PACJENT lists the key idp from step 25, then the columns of steps 58
// and 59.
QList<QPair<QString, QStringList>> SchematBazy::pelnySchemat()
{
    QList<QPair<QString, QStringList>> tabele;
    for (const Krok &krok : kroki()) {
        // The copy step adds no column.
        if (krok.rodzaj == Rodzaj::KopiujTresc)
            continue;
        const QString tabela = QString::fromLatin1(krok.tabela);
        // A linear search keeps first-appearance order. A table met again in a Dodaj step gets its
        // columns appended to its existing entry.
        auto it = std::find_if(tabele.begin(), tabele.end(), [&](const auto &t) { return t.first == tabela; });
        if (it == tabele.end())
            it = tabele.insert(tabele.end(), {tabela, {}});
        // The name is the text before the first blank: "nazwa4 varchar(200)" gives "nazwa4", and a
        // key definition gives its bare name.
        for (const char *kolumna : krok.kolumny)
            it->second << QString::fromLatin1(kolumna).section(QLatin1Char(' '), 0, 0);
    }
    return tabele;
}
