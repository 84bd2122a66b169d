#include "data/TDataModuleFak.h"

#include "data/BazaLekowSzukaj.h"
#include "data/Globals.h"
#include "data/LiniaCSV.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/SchematBazy.h"

TDataModuleFak *DataModuleFak = nullptr;

namespace {
const char *const kKomunikatAktualizacji =
    "Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć";
}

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
    ADOQueryJednostki.ustawFormat(QStringLiteral("kod"), [](const ModelZapytania &m, int w) {
        return ADOQueryJednostkikodGetText(m.wartosc(w, QStringLiteral("kod")));
    });
    ADOQueryJednostki.ustawFormat(QStringLiteral("nazwa1"), &TDataModuleFak::ADOQueryJednostkinazwa1GetText);
}

TDataModuleFak::~TDataModuleFak()
{
    RozlaczWszystko();
}

QString TDataModuleFak::DomyslneHasloBazy()
{
    return QStringLiteral("vexor");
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

bool TDataModuleFak::PolaczBaze(const QString &plik, const QString &haslo, const AktualizacjaBazy &aktualizacja)
{
    zamknijZapytaniaBazy();
    if (!OtwarcieZWyprzedzeniem::Przejmij(plik, haslo, ADOBaza) && !ADOBaza.otworz(plik, haslo, false)) {
        blad_ = ADOBaza.blad();
        return false;
    }
    if (!ADOBazaAfterConnect(aktualizacja)) {
        ADOBaza.zamknij();
        return false;
    }
    // The patients register's indexes are added to files of every schema level.
    const SchematBazy::Wynik indeksy = SchematBazy::utworzIndeksyPacjentow(ADOBaza);
    if (!indeksy.ok) {
        blad_ = indeksy.blad;
        ADOBaza.zamknij();
        return false;
    }
    blad_.clear();
    return true;
}

bool TDataModuleFak::otworzRejestr(Polaczenie &polaczenie, const QString &plik)
{
    if (polaczenie.otworz(plik, QString(), true))
        return true;
    blad_ = polaczenie.blad();
    return false;
}

// The search copies of a base are built as soon as it is connected, so the first keystroke in the
// drug-base window does not wait for them.
bool TDataModuleFak::PolaczLeki(const QString &plik)
{
    if (!otworzRejestr(ADOLeki, plik))
        return false;
    BazaLekowSzukaj::PrzygotujRejestr(ADOLeki);
    return true;
}

bool TDataModuleFak::PolaczLekiRefundacja(const QString &plik)
{
    if (!otworzRejestr(ADOLekiRefundacja, plik))
        return false;
    BazaLekowSzukaj::PrzygotujRefundacje(ADOLekiRefundacja);
    return true;
}

void TDataModuleFak::RozlaczWszystko()
{
    zamknijZapytaniaBazy();
    ADOQueryLekiRef.zamknij();
    ADOQueryRejestrLekow.zamknij();
    ADOBaza.zamknij();
    ADOLeki.zamknij();
    ADOLekiRefundacja.zamknij();
}

bool TDataModuleFak::ADOBazaAfterConnect(const AktualizacjaBazy &aktualizacja)
{
    const bool wymus = WymusAktualizacjeBazy || aktualizacja.wymus;
    if (!wymus && SchematBazy::sondaUdana(ADOBaza))
        return true;
    if (aktualizacja.przed)
        aktualizacja.przed(QString::fromUtf8(kKomunikatAktualizacji));
    const SchematBazy::Wynik wynik = SchematBazy::aktualizuj(ADOBaza);
    blad_ = wynik.blad;
    return wynik.ok;
}

bool TDataModuleFak::WykonajSQL(const QString &sql, bool otworz, const QVariantList &parametry)
{
    return ADOQuery.wykonaj(sql, parametry, otworz);
}

bool TDataModuleFak::WykonajSQL2(const QString &sql, bool otworz, const QVariantList &parametry)
{
    return ADOQuery2.wykonaj(sql, parametry, otworz);
}

QString TDataModuleFak::IdLekuPoEAN(const QString &ean)
{
    if (ean.isEmpty() || !ADOLeki.polaczona())
        return {};
    Zapytanie q(&ADOLeki);
    if (!q.wykonaj(QStringLiteral("select idrl from rejestrlekow where ean = ?"), {ean}) || q.eof())
        return {};
    return q.wartosc(QStringLiteral("idrl")).toString();
}

static void listaRoznych(Zapytanie &q, const QString &kolumna, QStringList &lista)
{
    for (; !q.eof(); q.next()) {
        const QString t = q.tekst(kolumna);
        if (!t.isEmpty())
            lista << t;
    }
}

void TDataModuleFak::ListaSkrotowJednostek(QStringList &lista)
{
    lista.clear();
    Zapytanie q(&ADOBaza);
    if (q.wykonaj(QStringLiteral("select distinct nazwa_skrot from DANE_JEDNOSTKI order by nazwa_skrot collate PL")))
        listaRoznych(q, QStringLiteral("nazwa_skrot"), lista);
}

void TDataModuleFak::ListaGrupLekow(QStringList &lista)
{
    lista.clear();
    Zapytanie q(&ADOBaza);
    if (q.wykonaj(QStringLiteral("select distinct grupa from D_LEKI_BAZA order by grupa collate PL")))
        listaRoznych(q, QStringLiteral("grupa"), lista);
}

bool TDataModuleFak::usunWiersz(const QString &sql, const QVariant &klucz, const QString &komunikat)
{
    Zapytanie q(&ADOBaza);
    if (q.wykonaj(sql, {klucz}, false) && q.liczbaZmian() > 0)
        return true;
    blad_ = komunikat;
    return false;
}

void TDataModuleFak::PodzielLinieCSV(const QString &linia, QChar separator, QStringList &pola)
{
    pola = LiniaCSV::Podziel(linia, separator);
}

QString TDataModuleFak::ADOQueryJednostkikodGetText(const QVariant &kod)
{
    return (!kod.isNull() && kod.toInt() == 100) ? QStringLiteral("Tak") : QString();
}

QString TDataModuleFak::ADOQueryJednostkinazwa1GetText(const ModelZapytania &model, int wiersz)
{
    if (model.rowCount() == 0)
        return {};
    QString tekst = model.tekst(wiersz, QStringLiteral("nazwa1"));
    for (int i = 2; i <= 7; ++i)
        tekst = PolaczZSeparatorem(
            tekst, QStringLiteral(" | "), QString(), model.tekst(wiersz, QStringLiteral("nazwa%1").arg(i)));
    return tekst;
}
