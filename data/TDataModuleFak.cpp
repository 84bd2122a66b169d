/*
 * Holds the practice-database connection and two drug-base connections, together with the queries
 * and grid models bound to them. It connects and disconnects them, upgrades the practice schema on
 * connect, and runs small lookups and deletes. PolaczBaze closes the practice-database queries,
 * takes a connection opened in advance or opens the file itself, then checks the schema and adds
 * the patient indexes. Any failure after the open closes the connection again. RozlaczWszystko,
 * which the destructor also runs, closes every query before the connections they read.
 */
#include "data/TDataModuleFak.h"

#include "common/ZPowodem.h"
#include "data/BazaLekowSzukaj.h"
#include "data/DomyslneHasloBazy.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/LiniaCSV.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/SchematBazy.h"

TDataModuleFak *DataModuleFak = nullptr;

namespace {
const char *const kKomunikatAktualizacji =
    "Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć";
}

// The models are bound to connections that are still closed; only their SQL is set here.
TDataModuleFak::TDataModuleFak(const Konfiguracja::SekcjaUstawienia &ustawienia)
    : ADOQuery(&ADOBaza)
    , ADOQuery2(&ADOBaza)
    , ADOQueryLekarze(&ADOBaza, QStringLiteral("select * from LEKARZE order by nazwa1 collate PL"))
    , ADOQueryJednostki(
          &ADOBaza, QStringLiteral("select idj, kod, nazwa1, nazwa2, nazwa3, umowa, nazwa4, nazwa5, nazwa6, nazwa7, "
                                   "logo, nazwa_skrot, logoSW, DANE_SW_RTF, kod_miejsca, sw_drukuj_kodnfz, "
                                   "sw_drukuj_zakres from DANE_JEDNOSTKI order by nazwa1 collate PL"))
    , ADOQueryPacjenci(&ADOBaza)
    , ADOQueryLekiWlasne(&ADOBaza, QStringLiteral("select * from D_LEKI_BAZA order by NAZWA collate PL"))
    , ADOQueryLekiRef(&ADOLekiRefundacja, QStringLiteral("select * from A1 order by nazwa collate PL"))
    , ADOQueryRejestrLekow(&ADOLeki, QStringLiteral("select * from rejestrlekow"))
    , ustawienia_(ustawienia)
{
    // kod shows as "Tak" only when it holds 100.
    ADOQueryJednostki.ustawFormat(QStringLiteral("kod"), [](const ModelZapytania &m, int w) {
        return ADOQueryJednostkikodGetText(m.wartosc(w, QStringLiteral("kod")));
    });
    // nazwa1 shows all seven name lines of the row joined.
    ADOQueryJednostki.ustawFormat(QStringLiteral("nazwa1"), &TDataModuleFak::ADOQueryJednostkinazwa1GetText);
}

TDataModuleFak::~TDataModuleFak()
{
    RozlaczWszystko();
}

QString TDataModuleFak::DomyslneHasloBazy()
{
    return QString::fromLatin1(kDomyslneHasloBazy);
}

void TDataModuleFak::zamknijZapytaniaBazy()
{
    ADOQuery.zamknij();
    ADOQuery2.zamknij();
    // Register grids must not go on showing the rows of a file that is no longer connected.
    for (ModelZapytania *m : {&ADOQueryLekarze, &ADOQueryJednostki, &ADOQueryLekiWlasne})
        m->zamknij();
    ADOQueryPacjenci.zamknij();
}

Rezultat<> TDataModuleFak::PolaczBaze(const QString &plik, const QString &haslo, const AktualizacjaBazy &aktualizacja)
{
    // Closing first keeps the models from reading the previous file while this one opens or fails.
    zamknijZapytaniaBazy();
    // When Odbierz does not supply the connection, the file is opened here. A failed open is
    // returned before anything else runs.
    if (!OtwarcieZWyprzedzeniem::Odbierz(plik, haslo, ADOBaza)) {
        if (Rezultat<> otwarcie = ADOBaza.otworz(plik, haslo, false); !otwarcie)
            return otwarcie;
    }
    // The patients register's indexes are added to files of every schema level.
    Rezultat<> schemat = ADOBazaAfterConnect(aktualizacja);
    if (schemat)
        schemat = SchematBazy::utworzIndeksyPacjentow(ADOBaza);
    // A file whose upgrade or indexes failed is not left connected.
    if (!schemat)
        ADOBaza.zamknij();
    return schemat;
}

// The search copies of a base are built as soon as it is connected, so the first keystroke in the
// drug-base window does not wait for them.
Rezultat<> TDataModuleFak::PolaczLeki(const QString &plik)
{
    Rezultat<> otwarcie = ADOLeki.otworz(plik, QString(), true);
    // The search copies are prepared only after a successful open.
    if (otwarcie)
        BazaLekowSzukaj::PrzygotujRejestr(ADOLeki);
    return otwarcie;
}

Rezultat<> TDataModuleFak::PolaczLekiRefundacja(const QString &plik)
{
    Rezultat<> otwarcie = ADOLekiRefundacja.otworz(plik, QString(), true);
    if (otwarcie)
        BazaLekowSzukaj::PrzygotujRefundacje(ADOLekiRefundacja);
    return otwarcie;
}

void TDataModuleFak::RozlaczWszystko()
{
    zamknijZapytaniaBazy();
    // The drug-base models are closed before their connections; the practice queries are closed by
    // zamknijZapytaniaBazy.
    ADOQueryLekiRef.zamknij();
    ADOQueryRejestrLekow.zamknij();
    ADOBaza.zamknij();
    ADOLeki.zamknij();
    ADOLekiRefundacja.zamknij();
}

Rezultat<> TDataModuleFak::ADOBazaAfterConnect(const AktualizacjaBazy &aktualizacja)
{
    // The upgrade is forced by the global flag or by the caller. Otherwise a successful probe
    // means the schema is current and nothing runs.
    const bool wymus = WymusAktualizacjeBazy || aktualizacja.wymus;
    if (!wymus && SchematBazy::sondaUdana(ADOBaza))
        return {};
    // przed, when set, receives the notice only when an upgrade is about to run.
    if (aktualizacja.przed)
        aktualizacja.przed(QString::fromUtf8(kKomunikatAktualizacji));
    // All steps run in one transaction, so a failure leaves the file as it was, and its reason
    // follows the message.
    if (const Rezultat<> schemat = SchematBazy::aktualizuj(ADOBaza); !schemat)
        return Rezultat<>::Blad(
            ZPowodem(QStringLiteral("Nie zaktualizowano bazy danych do nowej wersji."), schemat.blad()));
    return {};
}

Rezultat<> TDataModuleFak::WykonajSQL(const QString &sql, bool otworz, const QVariantList &parametry)
{
    return ADOQuery.wykonaj(sql, parametry, otworz);
}

Rezultat<> TDataModuleFak::WykonajSQL2(const QString &sql, bool otworz, const QVariantList &parametry)
{
    return ADOQuery2.wykonaj(sql, parametry, otworz);
}

Rezultat<std::optional<QString>> TDataModuleFak::IdLekuPoEAN(const QString &ean)
{
    using Wynik = Rezultat<std::optional<QString>>;
    // An empty code or an unconnected register gives none rather than an error, as does a code
    // that no row has.
    if (ean.isEmpty() || !ADOLeki.polaczona())
        return std::optional<QString>();
    Zapytanie q(&ADOLeki);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select idrl from rejestrlekow where ean = ?"), {ean}); !r)
        return Wynik::Blad(r.blad());
    if (q.eof())
        return std::optional<QString>();
    // When several rows share the code, the first row the query returns is taken.
    return std::optional<QString>(q.wartosc(QStringLiteral("idrl")).toString());
}

// The non-empty texts of the single column a "select distinct" gives.
static Rezultat<QStringList> listaRoznych(Polaczenie &baza, const QString &sql)
{
    Zapytanie q(&baza);
    if (Rezultat<> r = q.wykonaj(sql); !r)
        return Rezultat<QStringList>::Blad(r.blad());
    QStringList lista;
    for (; !q.eof(); q.next()) {
        // A null converts to an empty string and is dropped with the empty ones.
        const QString t = q.wartosc(0).toString();
        if (!t.isEmpty())
            lista << t;
    }
    return lista;
}

Rezultat<QStringList> TDataModuleFak::ListaSkrotowJednostek()
{
    return listaRoznych(
        ADOBaza, QStringLiteral("select distinct nazwa_skrot from DANE_JEDNOSTKI order by nazwa_skrot collate PL"));
}

Rezultat<QStringList> TDataModuleFak::ListaGrupLekow()
{
    return listaRoznych(ADOBaza, QStringLiteral("select distinct grupa from D_LEKI_BAZA order by grupa collate PL"));
}

Rezultat<> TDataModuleFak::usunWiersz(const QString &sql, const QVariant &klucz, const QString &komunikat)
{
    Zapytanie q(&ADOBaza);
    if (const Rezultat<> r = q.wykonaj(sql, {klucz}, false); !r)
        return Rezultat<>::Blad(KomunikatBleduBazy(r.blad()));
    // A delete that matched no row reports komunikat instead of succeeding. A failed query reports
    // the database error instead.
    if (q.liczbaZmian() > 0)
        return {};
    return Rezultat<>::Blad(komunikat);
}

void TDataModuleFak::PodzielLinieCSV(const QString &linia, QChar separator, QStringList &pola)
{
    // pola is replaced with the fields, not appended to.
    pola = LiniaCSV::Podziel(linia, separator);
}

QString TDataModuleFak::ADOQueryJednostkikodGetText(const QVariant &kod)
{
    // For example, kod 100 gives "Tak", and kod 0 or null gives an empty text.
    return (!kod.isNull() && kod.toInt() == 100) ? QStringLiteral("Tak") : QString();
}

QString TDataModuleFak::ADOQueryJednostkinazwa1GetText(const ModelZapytania &model, int wiersz)
{
    // An empty model has no row to read, so it gives no text.
    if (model.rowCount() == 0)
        return {};
    QString tekst = model.tekst(wiersz, QStringLiteral("nazwa1"));
    // nazwa2 to nazwa7 are joined after nazwa1 in order through PolaczZSeparatorem with " | ".
    for (int i = 2; i <= 7; ++i)
        tekst = PolaczZSeparatorem(
            tekst, QStringLiteral(" | "), QString(), model.tekst(wiersz, QStringLiteral("nazwa%1").arg(i)));
    return tekst;
}
