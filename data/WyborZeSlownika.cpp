#include "data/WyborZeSlownika.h"

#include "data/ICD9List.h"
#include "data/PolskieSortowanie.h"
#include "data/SL_SlownikList.h"
#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace {

const QString kTypICD9 = QStringLiteral("ICD9");
const QString kTypICD10 = QStringLiteral("ICD10");
const QString kTypSkierowanieICD10 = QStringLiteral("SL_SKIEROWANIE_ICD10");

// Polish alphabetical order ignoring case, so that "Ćwiczenia" stands before "Dom", as users read it.
int porownajPoPolsku(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return PolskieSortowanie::porownaj(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

// Upper case character by character, so that lengths never change.
QString wielkieZnaki(const QString &tekst)
{
    QString wynik = tekst;
    for (QChar &znak : wynik) {
        znak = znak.toUpper();
    }
    return wynik;
}

bool maDzieciTresci(xmlNodePtr wezel)
{
    for (xmlNodePtr dziecko = wezel->children; dziecko; dziecko = dziecko->next) {
        if (dziecko->type == XML_ELEMENT_NODE || dziecko->type == XML_CDATA_SECTION_NODE) {
            return true;
        }
        if (dziecko->type == XML_TEXT_NODE && !xmlIsBlankNode(dziecko)) {
            return true;
        }
    }
    return false;
}

QString atrybut(xmlNodePtr wezel, const char *nazwa)
{
    xmlChar *wartosc = xmlGetProp(wezel, reinterpret_cast<const xmlChar *>(nazwa));
    if (!wartosc) {
        return QString();
    }
    const QString wynik = QString::fromUtf8(reinterpret_cast<const char *>(wartosc));
    xmlFree(wartosc);
    return wynik;
}

bool maNazwe(xmlNodePtr wezel, const char *nazwa)
{
    return xmlStrcmp(wezel->name, reinterpret_cast<const xmlChar *>(nazwa)) == 0;
}

// Line ends as the stored entry keeps them: CR LF.
QString zKoncamiCrLf(const QString &tekst)
{
    return QString(tekst)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

bool WyborZeSlownika::PasujeDoMaski(const QString &tekst, const QString &maska)
{
    qsizetype t = 0;
    qsizetype m = 0;
    qsizetype gwiazdka = -1;
    qsizetype powrot = 0;
    while (t < tekst.size()) {
        if (m < maska.size() && (maska.at(m) == QLatin1Char('?') || maska.at(m) == tekst.at(t))) {
            ++t;
            ++m;
        } else if (m < maska.size() && maska.at(m) == QLatin1Char('*')) {
            gwiazdka = m++;
            powrot = t;
        } else if (gwiazdka >= 0) {
            m = gwiazdka + 1;
            t = ++powrot;
        } else {
            return false;
        }
    }
    while (m < maska.size() && maska.at(m) == QLatin1Char('*')) {
        ++m;
    }
    return m == maska.size();
}

bool WyborZeSlownika::PasujeDoSzukania(const QString &nazwa, const QString &szukaj, bool wCalejNazwie)
{
    const QString maska = (wCalejNazwie ? QStringLiteral("*") : QString()) + szukaj + QStringLiteral("*");
    return PasujeDoMaski(wielkieZnaki(nazwa), wielkieZnaki(maska));
}

void WyborZeSlownika::WczytajICD9(const QString &plik, ICD9List &lista)
{
    if (lista.Wczytana()) {
        return;
    }
    QFile zrodlo(plik);
    if (!zrodlo.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray dane = zrodlo.readAll();
    // No network, no external subsets and no entity substitution: the file is data only.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> dokument(
        xmlReadMemory(dane.constData(), int(dane.size()), nullptr, nullptr, opcje), &xmlFreeDoc);
    if (!dokument) {
        return;
    }
    xmlNodePtr korzen = xmlDocGetRootElement(dokument.get());
    if (!korzen || !maNazwe(korzen, "komunikat")) {
        return;
    }
    for (xmlNodePtr wezel = korzen->children; wezel; wezel = wezel->next) {
        if (wezel->type == XML_ELEMENT_NODE && maNazwe(wezel, "pozycja_slownika") && maDzieciTresci(wezel)) {
            lista.DodajPozycjeICD9({atrybut(wezel, "kod"), atrybut(wezel, "nazwa")});
        }
    }
}

QString WyborZeSlownika::PlikICD9(const QString &plikFolderuLekow, const QString &folderProgramu)
{
    const QString nazwa = QFileInfo(plikFolderuLekow).fileName();
    if (nazwa.isEmpty() || folderProgramu.isEmpty() || QFileInfo::exists(plikFolderuLekow))
        return plikFolderuLekow;
    const QString dostarczony = QDir(folderProgramu).filePath(nazwa);
    return QFileInfo(dostarczony).isFile() ? dostarczony : plikFolderuLekow;
}

QStringList WyborZeSlownika::Linie(const QString &tekst)
{
    if (tekst.isEmpty()) {
        return {};
    }
    QString znormalizowany = tekst;
    znormalizowany.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linie = znormalizowany.split(QLatin1Char('\n'));
    if (znormalizowany.endsWith(QLatin1Char('\n'))) {
        linie.removeLast();
    }
    return linie;
}

QList<WyborZeSlownika::PozycjaImportu> WyborZeSlownika::PozycjeImportu(const QString &schowek, Import wariant,
                                                                       const QString &biezacaGrupa,
                                                                       const SL_SlownikList &slownik)
{
    const QString tekst = QString(schowek).replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (wariant == Import::TekstCalosc) {
        return tekst.isEmpty() ? QList<PozycjaImportu>{} : QList<PozycjaImportu>{{zKoncamiCrLf(tekst), biezacaGrupa}};
    }
    const bool kody = wariant == Import::KodyTrzyznakowe || wariant == Import::KodyWszystkie;
    QList<PozycjaImportu> pozycje;
    for (const QString &linia : Linie(tekst)) {
        const QString s = linia.trimmed();
        const qsizetype odstep = s.indexOf(QLatin1Char(' '));
        const QString kod = odstep < 0 ? QString() : s.left(odstep).trimmed();
        if ((wariant == Import::KodyTrzyznakowe && kod.size() != 3) || (kody && kod.isEmpty())) {
            continue;
        }
        const QString nazwa = QString(s).replace(QStringLiteral("  "), QStringLiteral(" "));
        if (kody && slownik.Zawiera(nazwa)) {
            continue;
        }
        pozycje.append({nazwa, kody ? kod.left(1) : biezacaGrupa});
    }
    return pozycje;
}

QString WyborZeSlownika::KodyICD10(const QStringList &wpisy)
{
    QStringList kody;
    for (const QString &wpis : wpisy) {
        const qsizetype odstep = wpis.indexOf(QLatin1Char(' '));
        if (odstep >= 1) {
            kody.append(wpis.left(odstep).trimmed());
        }
    }
    return kody.join(QStringLiteral(", "));
}

void WyborZeSlownika::Otworz(bool wyborWielokrotny, const QString &typ, const QObject *kontrolka)
{
    m_typ = typ;
    m_wyborWielokrotny = wyborWielokrotny;
    m_zmianaKontrolki = kontrolka != m_ostatniaKontrolka.data();
    m_ostatniaKontrolka = const_cast<QObject *>(kontrolka);
}

void WyborZeSlownika::Zaladuj(const QString &tytul, const QString &grupa)
{
    m_biezacaGrupa = grupa;
    m_tytul = tytul;
    m_grupy.clear();
    m_zaznaczone.clear();
    m_zaznaczoneICD.clear();
}

void WyborZeSlownika::UstawGrupy(const SL_SlownikList &slownik)
{
    m_grupy.clear();
    for (int i = 0; i < slownik.Liczba(); ++i) {
        DodajPosortowane(m_grupy, slownik.Pozycja(i).grupa);
    }
}

bool WyborZeSlownika::StronaKodow() const
{
    return m_typ == kTypICD9 || m_typ == kTypSkierowanieICD10;
}

void WyborZeSlownika::PrzelaczWpis(const QString &nazwa)
{
    if (nazwa.isEmpty()) {
        return;
    }
    if (!m_wyborWielokrotny) {
        m_zaznaczone = QStringList{nazwa};
    } else if (!m_zaznaczone.removeOne(nazwa)) {
        m_zaznaczone.append(nazwa);
    }
}

void WyborZeSlownika::PrzelaczKod(const QString &klucz)
{
    if (!m_wyborWielokrotny) {
        m_zaznaczoneICD = QStringList{klucz};
    } else if (!m_zaznaczoneICD.removeOne(klucz)) {
        m_zaznaczoneICD.append(klucz);
    }
}

WyborZeSlownika::Wybor WyborZeSlownika::Zatwierdz(const QString &wybranyWpis, const QString &wybranyKod)
{
    if (StronaKodow()) {
        if (m_zaznaczoneICD.isEmpty() && !wybranyKod.isEmpty()) {
            m_zaznaczoneICD.append(wybranyKod);
        }
    } else if (m_zaznaczone.isEmpty() && !wybranyWpis.isEmpty()) {
        m_zaznaczone.append(wybranyWpis);
    }
    const QString kody = m_typ == kTypICD10 ? KodyICD10(m_zaznaczone) : QString();
    return {true, m_typ, m_zaznaczone, m_zaznaczoneICD, kody};
}

void WyborZeSlownika::DodajPosortowane(QStringList &lista, const QString &tekst)
{
    const auto mniejszy = [](const QString &a, const QString &b) { return porownajPoPolsku(a, b) < 0; };
    const auto miejsce = std::lower_bound(lista.begin(), lista.end(), tekst, mniejszy);
    if (miejsce == lista.end() || porownajPoPolsku(*miejsce, tekst) != 0) {
        lista.insert(miejsce, tekst);
    }
}

void WyborZeSlownika::WczytajSlownik(TDataModuleFak &dm) const
{
    dm.WczytajSlownik(m_typ);
}

bool WyborZeSlownika::ZapiszPozycje(TDataModuleFak &dm, const SL_Item &pozycja, QString &blad) const
{
    if (dm.ZapiszPozycjeSlownika(pozycja, m_idProfilu))
        return true;
    blad = dm.blad().isEmpty() ? QStringLiteral("Nie udało się zapisać pozycji słownika.") : dm.blad();
    return false;
}

bool WyborZeSlownika::UsunPozycje(TDataModuleFak &dm, int id, QString &blad) const
{
    if (dm.UsunPozycjeSlownika(id))
        return true;
    blad = dm.blad();
    return false;
}

bool WyborZeSlownika::UsunSlownik(TDataModuleFak &dm, QString &blad) const
{
    if (dm.UsunSlownik(m_typ))
        return true;
    blad = dm.blad();
    return false;
}
