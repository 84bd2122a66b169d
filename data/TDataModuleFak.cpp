#include "data/TDataModuleFak.h"

#include "data/Globals.h"
#include "data/SchematBazy.h"

TDataModuleFak *DataModuleFak = nullptr;

namespace {
const char *const kKomunikatAktualizacji =
    "Baza danych zostanie zaktualizowana do nowej wersji. Kliknij OK, aby rozpocząć";
}

TDataModuleFak::TDataModuleFak()
    : ADOQuery(&ADOBaza)
    , ADOQuery2(&ADOBaza)
    , ADOQueryLekarze(&ADOBaza, QStringLiteral("select * from LEKARZE order by nazwa1 collate PL"))
    , ADOQueryJednostki(
          &ADOBaza, QStringLiteral("select idj, kod, nazwa1, nazwa2, nazwa3, umowa, nazwa4, nazwa5, nazwa6, nazwa7, "
                                   "logo, nazwa_skrot, logoSW, DANE_SW_RTF, kod_miejsca, sw_drukuj_kodnfz, "
                                   "sw_drukuj_zakres from DANE_JEDNOSTKI order by nazwa1 collate PL"))
    , ADOQueryPacjenci(&ADOBaza,
                       QStringLiteral("select * from D_PACJENT order by nazwisko collate PL, imie collate PL"))
    , ADOQueryLekiWlasne(&ADOBaza, QStringLiteral("select * from D_LEKI_BAZA order by NAZWA collate PL"))
    , ADOQueryLekiRef(&ADOLekiRefundacja, QStringLiteral("select * from A1 order by nazwa collate PL"))
    , ADOQueryRejestrLekow(&ADOLeki, QStringLiteral("select * from rejestrlekow"))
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
    for (ModelZapytania *m : {&ADOQueryLekarze, &ADOQueryJednostki, &ADOQueryPacjenci, &ADOQueryLekiWlasne})
        m->zamknij();
}

bool TDataModuleFak::PolaczBaze(const QString &plik, const QString &haslo)
{
    zamknijZapytaniaBazy();
    if (!ADOBaza.otworz(plik, haslo, false)) {
        blad_ = ADOBaza.blad();
        return false;
    }
    if (!ADOBazaAfterConnect()) {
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

bool TDataModuleFak::PolaczLeki(const QString &plik)
{
    return otworzRejestr(ADOLeki, plik);
}

bool TDataModuleFak::PolaczLekiRefundacja(const QString &plik)
{
    return otworzRejestr(ADOLekiRefundacja, plik);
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

bool TDataModuleFak::ADOBazaAfterConnect()
{
    if (!WymusAktualizacjeBazy && SchematBazy::sondaUdana(ADOBaza))
        return true;
    if (PrzedAktualizacja)
        PrzedAktualizacja(QString::fromUtf8(kKomunikatAktualizacji));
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
    if (WykonajSQL(QStringLiteral("select distinct nazwa_skrot from DANE_JEDNOSTKI order by nazwa_skrot collate PL"),
                   true))
        listaRoznych(ADOQuery, QStringLiteral("nazwa_skrot"), lista);
}

void TDataModuleFak::ListaGrupLekow(QStringList &lista)
{
    lista.clear();
    if (WykonajSQL2(QStringLiteral("select distinct grupa from D_LEKI_BAZA order by grupa collate PL"), true))
        listaRoznych(ADOQuery2, QStringLiteral("grupa"), lista);
}

void TDataModuleFak::PodzielLinieCSV(const QString &linia, QChar separator, QStringList &pola)
{
    pola.clear();
    // Trimmed of blanks and control characters at both ends.
    qsizetype poczatek = 0, koniec = linia.size();
    while (poczatek < koniec && linia.at(poczatek).unicode() <= 0x20)
        ++poczatek;
    while (koniec > poczatek && linia.at(koniec - 1).unicode() <= 0x20)
        --koniec;
    const QString tekst = linia.mid(poczatek, koniec - poczatek);
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == separator && !wCudzyslowie) {
            pola << pole;
            pole.clear();
        } else if (pole.isEmpty() && !wCudzyslowie) {
            if (c == QLatin1Char('"'))
                wCudzyslowie = true;
            else
                pole += c;
        } else if (c == QLatin1Char('"')) {
            if (i + 1 < tekst.size() && tekst.at(i + 1) == QLatin1Char('"')) {
                pole += c;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pole += c;
        }
    }
    pola << pole;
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
