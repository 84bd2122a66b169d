/*
 * Decides which controls a drug line of a paper prescription shows, checks the line and fills a
 * _LekInfo from it, and spells an amount in Polish words. PobierzLek runs Sprawdz first, which
 * applies the Rpw or Rp rules. Wypelnij runs only when no message comes back, so a refused line
 * leaves lek untouched. Each refusal pairs a message with the objectName of the control to focus.
 */
#include "issuing/RegulyLeku.h"

#include "issuing/Liczby_z_gramatyka.h"

#include <QHash>

#include <utility>

namespace {

const QString kJedenRpw = QStringLiteral("Na jednej recepcie Rpw może być tylko jeden lek psychotropowy! Usuń inne "
                                         "leki.");
const QString kSlownie = QStringLiteral("Wpisz słownie całkowitą ilość substancji chemicznej!");

// The fields the checks refuse; a line that has no room on the prescription is refused on the list.
const QString kLista = QStringLiteral("ListViewLeki");
const QString kPoleSlownie = QStringLiteral("AdvEditIloscSubChemT");

// The message of a refusal and the field it names; none when the line passes.
using OdmowaLinii = std::pair<QString, QString>;

// Rpw allows one line only. Adding to a non-empty prescription is refused before any field check,
// while editing with two or more lines is refused only after the field checks. Non-compounded
// lines also need dosage, the amount in words, and the words for each ticked maximum dose.
OdmowaLinii SprawdzRpw(const RegulyLeku::Linia &l)
{
    if (l.dodawanie && l.n > 0) {
        return {kJedenRpw, kLista};
    }
    if (!l.receptura) {
        if (l.dawkowanie.isEmpty()) {
            return {QStringLiteral("Wypełnij pole [Dawkowanie]"), QStringLiteral("AdvOfficeComboBoxDawkowanie")};
        }
        if (l.slownie.isEmpty()) {
            return {kSlownie, kPoleSlownie};
        }
        if (l.djZaznaczona && l.dj.isEmpty()) {
            return {QStringLiteral("Wpisz słownie maksymalną dawkę jednorazową!"),
                    QStringLiteral("AdvEditPrzekroczonaDJ")};
        }
        if (l.ddZaznaczona && l.dd.isEmpty()) {
            return {QStringLiteral("Wpisz słownie maksymalną dawkę dobową!"), QStringLiteral("AdvEditPrzekroczonaDD")};
        }
    }
    if (!l.dodawanie && l.n >= 2) {
        return {kJedenRpw, kLista};
    }
    return {};
}

// Rp rules: a compounded or psychotropic line must stand alone, and at most five lines are
// allowed. For example, adding a plain line with n = 5 and no special line reaches the five-drug
// refusal, while n = 4 passes.
OdmowaLinii SprawdzRp(const RegulyLeku::Linia &l)
{
    if (l.dodawanie && l.zawieraSpecjalny) {
        return {QStringLiteral("Na recepcie jest już jeden lek recepturowy lub psychotropowy! Nie można dodać innych."),
                kLista};
    }
    if (l.dodawanie && l.n > 0 && l.Specjalny()) {
        return {QStringLiteral("Na recepcie są już leki! Na recepcie może być tylko jeden lek psychotropowy lub "
                               "recepturowy."),
                kLista};
    }
    // Editing with n = 1 skips both checks, because the edited line is the only one and may become
    // special.
    if (!l.dodawanie && l.n >= 2 && l.zawieraSpecjalny) {
        return {QStringLiteral("Na recepcie jest już jeden lek psychotropowy lub recepturowy!"), kLista};
    }
    if (!l.dodawanie && l.n >= 2 && l.Specjalny()) {
        return {QStringLiteral("Na recepcie może być tylko jeden lek recepturowy lub psychotropowy!"), kLista};
    }
    if (l.dodawanie && l.n >= 5) {
        return {QStringLiteral("Na recepcie jest już pięć leków."), kLista};
    }
    // A psychotropic Rp line needs the amount in words as well.
    if (l.Psychotrop() && l.slownie.isEmpty()) {
        return {kSlownie, kPoleSlownie};
    }
    return {};
}

// A whole number of the calculator's text; 0 for text that is none.
qint64 Liczba(const QString &tekst)
{
    // Any text toLongLong rejects, such as "abc", an empty part, "1.5" or an overflowing value,
    // counts as 0.
    bool ok = false;
    const qint64 n = tekst.toLongLong(&ok);
    return ok ? n : 0;
}

// The 20 fractions that have words of their own.
const QHash<QString, QString> &UlamkiNazwane()
{
    // Keys are the fraction digits, with leading zeros, of 1 to 4 tenths through
    // hundred-thousandths. "1" gives "jedna dziesiętna", "02" gives "dwie setne" and "00003" gives
    // "trzy stutysięczne".
    static const QHash<QString, QString> tabela = [] {
        const char *liczebniki[] = {"jedna", "dwie", "trzy", "cztery"};
        const char *jedna[] = {" dziesiętna", " setna", " tysięczna", " dziesięciotysięczna", " stutysięczna"};
        const char *wiele[] = {" dziesiętne", " setne", " tysięczne", " dziesięciotysięczne", " stutysięczne"};
        QHash<QString, QString> t;
        for (int cyfra = 1; cyfra <= 4; ++cyfra) {
            for (int zera = 0; zera < 5; ++zera) {
                const QString klucz = QString(zera, QLatin1Char('0')) + QString::number(cyfra);
                t.insert(klucz,
                         QString::fromUtf8(liczebniki[cyfra - 1])
                             + QString::fromUtf8(cyfra == 1 ? jedna[zera] : wiele[zera]));
            }
        }
        return t;
    }();
    return tabela;
}

QString MianownikUlamka(qsizetype dlugosc)
{
    static const char *nazwy[] = {
        " dziesiętnych", " setnych", " tysięcznych", " dziesięciotysięcznych", " stutysięcznych"};
    // Fractions of 1 to 5 digits get a genitive denominator; longer ones get none.
    return dlugosc >= 1 && dlugosc <= 5 ? QString::fromUtf8(nazwy[dlugosc - 1]) : QString();
}

QString DolaczUlamek(const QString &calosc, const QString &ulamek)
{
    // When the whole part's words are "zero", only the fraction is kept.
    return calosc == QLatin1String("zero") ? ulamek : calosc + QStringLiteral(" i ") + ulamek;
}

} // namespace

RegulyLeku::Widocznosc RegulyLeku::Pokaz(bool rpw, bool receptura, bool psychotropZaznaczony)
{
    // A compounded line shows its composition and cito and hides the ready-drug fields. With rpw
    // true and receptura false, the amount in words and maximum doses are shown and the
    // psychotropic box is hidden.
    Widocznosc w;
    w.sklad = receptura;
    w.daneLeku = !receptura;
    w.cito = receptura;
    w.slownie = !receptura && (rpw || psychotropZaznaczony);
    w.dawkiMax = rpw && !receptura;
    w.psychotrop = !rpw && !receptura;
    return w;
}

RegulyLeku::Odmowa RegulyLeku::Sprawdz(const Linia &l)
{
    // An empty name is refused before any placement rule.
    if (l.nazwa.isEmpty()) {
        return {QStringLiteral("Wypełnij pole [Nazwa leku]"), QStringLiteral("AdvEditNazwa")};
    }
    const auto [blad, pole] = l.rpw ? SprawdzRpw(l) : SprawdzRp(l);
    if (!blad.isEmpty()) {
        return {blad, pole};
    }
    // Quantity is checked last, so a placement refusal is reported first.
    if (!l.receptura && l.ilosc.isEmpty()) {
        return {QStringLiteral("Wypełnij pole [Ilość leku]"), QStringLiteral("AdvEditIlosc")};
    }
    return {};
}

void RegulyLeku::Wypelnij(const Linia &l, _LekInfo &lek)
{
    lek.nazwa = l.nazwa;
    lek.Dawakowanie = l.dawkowanie;
    lek.Postac = l.postac;
    lek.Dawka = l.dawka;
    lek.IloscWOpakowaniu = l.wOpakowaniu;
    lek.JednostkaMiary = l.jm;
    lek.Ilosc = l.ilosc;
    lek.receptura = l.receptura;
    // Every Rpw line is stored as psychotropic.
    lek.psychotrop = l.rpw || l.Psychotrop();
    lek.calkowitaIloscSubstT = l.slownie;
    lek.trescRecptury = l.trescReceptury;
    lek.DawkaJednorazowa = l.djZaznaczona ? l.dj : QString();
    lek.DawkaDobowa = l.ddZaznaczona ? l.dd : QString();
    lek.odplatnosc = l.odplatnosc;
    lek.NieZamieniac = false;
    lek.cCito = false;
    // These clears run after the copies, so a compounded line keeps only its name, composition,
    // cito, psychotropic flag and payment. A non-compounded line loses the composition instead.
    if (l.receptura) {
        lek.Dawakowanie.clear();
        lek.Postac.clear();
        lek.Dawka.clear();
        lek.IloscWOpakowaniu.clear();
        lek.JednostkaMiary.clear();
        lek.Ilosc.clear();
        lek.cCito = l.cito;
        lek.calkowitaIloscSubstT.clear();
        lek.DawkaJednorazowa.clear();
        lek.DawkaDobowa.clear();
    } else {
        lek.trescRecptury.clear();
        lek.NieZamieniac = l.nieZamieniac;
    }
    // Maximum doses apply only to Rpw. On Rp the amount in words survives only when the
    // psychotropic box is ticked; compounded lines have already cleared it.
    if (!l.rpw) {
        lek.DawkaJednorazowa.clear();
        lek.DawkaDobowa.clear();
        if (!l.psychotropZaznaczony) {
            lek.calkowitaIloscSubstT.clear();
        }
    }
}

QString RegulyLeku::PobierzLek(const Linia &linia, _LekInfo &lek, QString *pole)
{
    const Odmowa odmowa = Sprawdz(linia);
    if (odmowa.komunikat.isEmpty()) {
        Wypelnij(linia, lek);
    }
    // pole is written on success too, then with an empty string.
    if (pole) {
        *pole = odmowa.pole;
    }
    return odmowa.komunikat;
}

QString RegulyLeku::IloscSlownie(const QString &kalkulator, const QString &jednostka)
{
    if (kalkulator.isEmpty()) {
        return QString();
    }
    // Only the first comma splits the text. "1,02" gives whole part "1" and named fraction "dwie
    // setne", joined as "… i dwie setne". "2,5" has no named fraction, so it gets the words for 5
    // plus " dziesiętnych".
    const qsizetype przecinek = kalkulator.indexOf(QLatin1Char(','));
    const QString calosc = (przecinek < 0 ? kalkulator : kalkulator.left(przecinek)).trimmed();
    const QString ulamek = przecinek < 0 ? QString() : kalkulator.mid(przecinek + 1).trimmed();
    QString slowa = Liczby_z_gramatyka::Slownie(Liczba(calosc)).trimmed();
    const qint64 wartoscUlamka = Liczba(ulamek);
    // A zero fraction such as "3,00" adds nothing.
    if (wartoscUlamka > 0) {
        const auto nazwany = UlamkiNazwane().constFind(ulamek);
        if (nazwany != UlamkiNazwane().constEnd()) {
            slowa = DolaczUlamek(slowa, *nazwany);
        } else {
            slowa = DolaczUlamek(slowa, Liczby_z_gramatyka::Slownie(wartoscUlamka).trimmed())
                    + MianownikUlamka(ulamek.size());
        }
    }
    return slowa.trimmed() + QLatin1Char(' ') + jednostka;
}
