/*
 * Turns a referral record into the name-value text of the exchange files and back, and checks it
 * before use. Zapisz writes the common fields, then only the sections of the given rodzaj (51, 52,
 * 53 or 32) and the refund block; multi-line memos are folded onto one line through kNowaLinia.
 * Wczytaj reads every field whatever the kind, unfolds the memos and maps stored codes back to
 * indices into the fixed lists, falling back when a value is unknown or out of range. Sprawdz runs
 * its rules in a fixed order and reports only the first that fails.
 */
#include "edocs/RekordSkierowania.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"

#include <functional>
#include <vector>

namespace {

namespace Z = PlikiWymiany::Zapytanie;

// Stands in for a line break, so a memo stays one value on one line of the name-value text;
// DekodujNowaLinie turns each back into CRLF.
const QString kNowaLinia = QStringLiteral("#$#");

// For example, "Tytuł skierowania" gives "Wypełnij pole [Tytuł skierowania]!".
QString BrakPola(const QString &etykieta)
{
    return QStringLiteral("Wypełnij pole [") + etykieta + QStringLiteral("]!");
}

// A decimal index; anything else (empty, not a number, out of the list) reads 0.
int Indeks(const QString &wartosc, qsizetype rozmiar)
{
    bool ok = false;
    const int n = wartosc.toInt(&ok);
    // With rozmiar 4: "3" gives 3, while "4", "-1", "" and "x" all give 0. So a bad stored side or
    // document type silently becomes the first entry.
    return ok && n >= 0 && n < rozmiar ? n : 0;
}

// The stored code of a list entry: its first characters, trimmed.
QString Kod(const QStringList &lista, int indeks, int dlugosc)
{
    // An index outside the list gives an empty code. Wczytaj can leave platnik at -1, and the next
    // Zapisz then writes an empty payer code.
    return indeks >= 0 && indeks < lista.size() ? lista.at(indeks).left(dlugosc).trimmed() : QString();
}

// The reverse of Kod: the first entry whose leading dlugosc characters, trimmed, equal kod. It
// returns brak when none match, which lets each caller pick its own fallback.
int IndeksKodu(const QStringList &lista, const QString &kod, int dlugosc, int brak)
{
    for (int i = 0; i < lista.size(); ++i) {
        if (lista.at(i).left(dlugosc).trimmed() == kod)
            return i;
    }
    return brak;
}

bool Jest(int rodzaj, std::initializer_list<int> rodzaje)
{
    // True when rodzaj is one of the listed kinds.
    return std::find(rodzaje.begin(), rodzaje.end(), rodzaj) != rodzaje.end();
}

} // namespace

QString RekordSkierowania::KodujNowaLinie(const QString &memo)
{
    QString wynik = memo;
    // CRLF goes first so the pair becomes one marker; replacing lone CR and LF first would turn it
    // into two. For example, "a\r\nb\nc" becomes "a#$#b#$#c".
    wynik.replace(QStringLiteral("\r\n"), kNowaLinia);
    wynik.replace(QLatin1Char('\r'), kNowaLinia);
    wynik.replace(QLatin1Char('\n'), kNowaLinia);
    return wynik;
}

QString RekordSkierowania::DekodujNowaLinie(const QString &wartosc)
{
    QString wynik = wartosc;
    // Every marker comes back as CRLF, so a memo that held lone LFs reads back with CRLFs.
    return wynik.replace(kNowaLinia, QStringLiteral("\r\n"));
}

const QStringList &RekordSkierowania::Strony()
{
    // strona1 and strona2 are stored as indices into this list, so Wczytaj bounds them by its size
    // (4).
    static const QStringList lista = {
        QStringLiteral("-"), QStringLiteral("Lewa"), QStringLiteral("Prawa"), QStringLiteral("Lewa i prawa")};
    return lista;
}

const QStringList &RekordSkierowania::RodzajeOdbiorcy()
{
    // rodzajOdbiorcy indexes this list: 0 writes KodPodmiotuLeczniczego() as the recipient code, 1
    // writes the trimmed izba.
    static const QStringList lista = {QStringLiteral("Podmiot leczniczy"), QStringLiteral("Praktyka")};
    return lista;
}

QString RekordSkierowania::Zapisz(int rodzaj) const
{
    NameValueList r;
    const auto dodaj = [&r](QLatin1String klucz, const QString &wartosc) { r.append(klucz, wartosc); };
    const auto koduj = [&r](QLatin1String klucz, const QString &memo) { r.append(klucz, KodujNowaLinie(memo)); };

    // Written only when set; a record without the key reads back as not urgent.
    if (pilne)
        dodaj(Z::Pilne, QStringLiteral("Tak"));
    dodaj(Z::Code, kod);
    dodaj(Z::Title, tytul);
    dodaj(Z::Rozpoznanie1, rozpoznanie1);
    dodaj(Z::Rozpoznanie2, rozpoznanie2);
    dodaj(Z::Rozpoznanie1Strona, QString::number(strona1));
    dodaj(Z::Rozpoznanie2Strona, QString::number(strona2));
    // The recipient block is written only with a name and a chosen kind. Without it the code key
    // is absent, and Wczytaj reads rodzajOdbiorcy as -1.
    if (!odbiorcaNazwa.isEmpty() && rodzajOdbiorcy >= 0) {
        dodaj(Z::OdbiorcaPodmiotKod, rodzajOdbiorcy == 0 ? KodPodmiotuLeczniczego() : izba.trimmed());
        dodaj(Z::OdbiorcaPodmiotName, odbiorcaNazwa);
        dodaj(Z::OdbiorcaPodmiotNumerKsiegi, odbiorcaNumerKsiegi);
        dodaj(Z::OdbiorcaPodmiotTel, odbiorcaTel);
        dodaj(Z::OdbiorcaOsobaPrefix, osobaPrefix);
        dodaj(Z::OdbiorcaOsobaImie, osobaImie);
        dodaj(Z::OdbiorcaOsobaNazwisko, osobaNazwisko);
    }
    koduj(Z::Tresc, tresc);
    koduj(Z::Badania, badania);
    koduj(Z::CelPorady, celPorady);
    koduj(Z::BadaniaWykonane, badaniaWykonane);
    koduj(Z::WynikiBadan, wynikiBadan);
    koduj(Z::Zalaczniki, zalaczniki);
    // Each kind's own fields are written only for that kind, so a save under another rodzaj drops
    // them from the text.
    if (rodzaj == 51) {
        koduj(Z::UzdrSzkola, uzdrSzkola);
        koduj(Z::UzdrWywiad, uzdrWywiad);
        koduj(Z::UzdroBadPrzed, uzdroBadPrzed);
        koduj(Z::UzdroInfoDodad, uzdroInfoDodad);
    }
    if (rodzaj == 52) {
        koduj(Z::OpieDotLecz, opieDotLecz);
        dodaj(Z::OpieDotSkalaBarthel, opieDotSkalaBarthel);
        koduj(Z::OpieInfoDodatk, opieInfoDodatk);
        dodaj(Z::telPacjent, telPacjent);
    }
    if (rodzaj == 53) {
        koduj(Z::OpDlugWywiad, opDlugWywiad);
        koduj(Z::OpDlugBadaniePrzed, opDlugBadaniePrzed);
    }
    if (rodzaj == 32) {
        koduj(Z::PsychInfo, psychInfo);
        dodaj(Z::PsychUbez, psychUbez);
        dodaj(Z::PsychOsoba, psychOsoba);
        dodaj(Z::PsychPrzedUstaw, psychPrzedUstaw);
        dodaj(Z::PsychMiejsceUrodzenia, psychMiejsceUrodzenia);
    }
    if (refundacja) {
        dodaj(Z::refundacja, QStringLiteral("Tak"));
        // Only the first 3 characters of the payer entry and the first 2 of the entitlement entry
        // are stored; Wczytaj matches them back with IndeksKodu over the same lengths.
        dodaj(Z::refundacja_powod, Kod(Platnicy(), platnik, 3));
        dodaj(Z::refundacja_uprawnienia, Kod(Uprawnienia(), uprawnienia, 2));
        dodaj(Z::refundacja_dokument, dokument);
        dodaj(Z::refundacja_dokument_typ, QString::number(dokumentTyp));
    } else {
        // Without a refund the four keys are still written, as empty values.
        dodaj(Z::refundacja, QStringLiteral("Nie"));
        for (QLatin1String klucz :
             {Z::refundacja_powod, Z::refundacja_uprawnienia, Z::refundacja_dokument, Z::refundacja_dokument_typ})
            dodaj(klucz, QString());
    }
    return r.text();
}

RekordSkierowania RekordSkierowania::Wczytaj(const QString &tekst)
{
    const NameValueList z(tekst);
    const auto v = [&z](QLatin1String klucz) { return z.value(klucz); };
    // Memo fields go through d, which restores line breaks; single-line fields go through v
    // unchanged.
    const auto d = [&v](QLatin1String klucz) { return DekodujNowaLinie(v(klucz)); };

    RekordSkierowania r;
    r.pilne = v(Z::Pilne) == QLatin1String("Tak");
    r.kod = v(Z::Code);
    r.tytul = v(Z::Title);
    r.rozpoznanie1 = v(Z::Rozpoznanie1);
    r.rozpoznanie2 = v(Z::Rozpoznanie2);
    r.strona1 = Indeks(v(Z::Rozpoznanie1Strona), Strony().size());
    r.strona2 = Indeks(v(Z::Rozpoznanie2Strona), Strony().size());

    const QString kodOdbiorcy = v(Z::OdbiorcaPodmiotKod);
    // An empty code gives -1 (no recipient kind), the code of a medical entity gives 0, and any
    // other code gives 1 and becomes izba. For example, a chamber code that is not the entity's
    // reads back as a practice in that chamber.
    r.rodzajOdbiorcy = kodOdbiorcy.isEmpty() ? -1 : (kodOdbiorcy == KodPodmiotuLeczniczego() ? 0 : 1);
    r.izba = r.rodzajOdbiorcy == 1 ? kodOdbiorcy : QString();
    r.odbiorcaNazwa = v(Z::OdbiorcaPodmiotName);
    r.odbiorcaNumerKsiegi = v(Z::OdbiorcaPodmiotNumerKsiegi);
    r.odbiorcaTel = v(Z::OdbiorcaPodmiotTel);
    r.osobaPrefix = v(Z::OdbiorcaOsobaPrefix);
    r.osobaImie = v(Z::OdbiorcaOsobaImie);
    r.osobaNazwisko = v(Z::OdbiorcaOsobaNazwisko);

    // Older records kept the text under Cel; a save moves it to Tresc.
    r.tresc = v(Z::Cel).isEmpty() ? d(Z::Tresc) : d(Z::Cel);
    r.badania = d(Z::Badania);
    r.celPorady = d(Z::CelPorady);
    r.badaniaWykonane = d(Z::BadaniaWykonane);
    r.wynikiBadan = d(Z::WynikiBadan);
    r.zalaczniki = d(Z::Zalaczniki);
    r.uzdrSzkola = d(Z::UzdrSzkola);
    r.uzdrWywiad = d(Z::UzdrWywiad);
    r.uzdroBadPrzed = d(Z::UzdroBadPrzed);
    r.uzdroInfoDodad = d(Z::UzdroInfoDodad);
    r.opieDotLecz = d(Z::OpieDotLecz);
    r.opieDotSkalaBarthel = v(Z::OpieDotSkalaBarthel);
    r.opieInfoDodatk = d(Z::OpieInfoDodatk);
    r.telPacjent = v(Z::telPacjent);
    r.opDlugWywiad = d(Z::OpDlugWywiad);
    r.opDlugBadaniePrzed = d(Z::OpDlugBadaniePrzed);
    r.psychInfo = d(Z::PsychInfo);
    r.psychUbez = v(Z::PsychUbez);
    r.psychOsoba = v(Z::PsychOsoba);
    r.psychPrzedUstaw = v(Z::PsychPrzedUstaw);
    r.psychMiejsceUrodzenia = v(Z::PsychMiejsceUrodzenia);

    r.refundacja = v(Z::refundacja) == QLatin1String("Tak");
    if (r.refundacja) {
        // A payer code not in the list gives -1, while an unknown entitlement falls back to 0.
        // Because -1 is not 0, rule 18 then still asks for a document number.
        r.platnik = IndeksKodu(Platnicy(), v(Z::refundacja_powod), 3, -1);
        r.uprawnienia = IndeksKodu(Uprawnienia(), v(Z::refundacja_uprawnienia), 2, 0);
        r.dokument = v(Z::refundacja_dokument);
        r.dokumentTyp = Indeks(v(Z::refundacja_dokument_typ), TypyDokumentu().size());
    } else {
        // Without a refund, only platnik is reset; the other refund fields are not read.
        r.platnik = 0;
    }
    return r;
}

RekordSkierowania::Blad RekordSkierowania::Sprawdz(int rodzaj) const
{
    // Each rule pairs a failing condition with its message and the name of the field it concerns.
    struct Regula {
        std::function<bool()> niespelniona;
        QString komunikat;
        const char *pole;
    };
    // Rules 19 to 23 apply only when a recipient name is filled; an empty name skips every
    // recipient check.
    const bool odbiorca = !odbiorcaNazwa.isEmpty();
    const QString dotychczasoweLeczenie = QStringLiteral("Informacji o dotychczasowym leczeniu");
    const std::vector<Regula> reguly = {
        /*1*/ {[&] { return kod.isEmpty(); }, QStringLiteral("Podaj kod i nazwę jednostki!"), "AdvEditKodMiejsca"},
        /*2*/ {[&] { return tytul.isEmpty(); }, BrakPola(QStringLiteral("Tytuł skierowania")), "AdvEdittTytul"},
        /*3*/ {[&] { return tresc.isEmpty(); }, BrakPola(QStringLiteral("Treść skierowania")), "MemoTresc"},
        /*4*/
        {[&] { return rozpoznanie1.isEmpty(); },
         rodzaj == 32 ? QStringLiteral("Rozpoznanie wstępne jest wymagane!")
                      : QStringLiteral("Rozpoznanie główne jest wymagane!"),
         "AdvEditRoz1"},
        /*5*/
        {[&] {
             // Kinds 20, 21 and 30 must list the examinations to perform.
             return Jest(rodzaj, {20, 21, 30}) && badania.isEmpty();
         },
         QStringLiteral("Należy wybrać badania do wykonania!"),
         "MemoBadania"},
        /*6*/
        {[&] { return rodzaj == 32 && tresc.contains(QLatin1String("za|bez")); },
         QStringLiteral("Popraw treść w polu [Treść skierowania].\r\nTreść nie może zawierać tekstów [za|bez]!"),
         "MemoTresc"},
        /*7*/
        {[&] { return rodzaj == 32 && psychMiejsceUrodzenia.isEmpty(); },
         BrakPola(QStringLiteral("Miejsce urodzenia")),
         "EditPsychMiejsceUrodzenia"},
        /*8*/
        {[&] { return rodzaj == 32 && psychUbez.isEmpty(); },
         QStringLiteral("Wypełnij pole [Ubezwłasnowolnienie]!"),
         "ComboBoxPsychUbez"},
        /*9*/
        {[&] { return rodzaj == 32 && psychInfo.isEmpty(); },
         BrakPola(QStringLiteral("Informacje uzasadniające potrzebę przyjęcia do szpitala psychiatrycznego w tym "
                             "dotyczące dotychczas stosowanego leczenia")),
         "MemoPsychInfo"},
        /*10*/
        {[&] { return rodzaj == 52 && telPacjent.isEmpty(); },
         BrakPola(QStringLiteral("Telefon pacjenta")),
         "EditTelPacjent"},
        /*11*/ {[&] { return rodzaj == 52 && opieDotLecz.isEmpty(); }, BrakPola(dotychczasoweLeczenie), "MemoOpieDotLecz"},
        /*12*/
        {[&] { return rodzaj == 52 && opieDotSkalaBarthel.isEmpty(); },
         BrakPola(QStringLiteral("Ocena w skali Barthel")),
         "EditOpieDotSkalaBarthel"},
        /*13*/
        {[&] { return rodzaj == 52 && opieInfoDodatk.isEmpty(); },
         BrakPola(QStringLiteral("Informacje dodatkowe")),
         "MemoOpieInfoDodatk"},
        /*14*/
        {[&] { return rodzaj == 53 && opDlugWywiad.isEmpty(); },
         BrakPola(QStringLiteral("Wywiad lekarski")),
         "MemoOpDlugWywiad"},
        /*15*/
        {[&] { return rodzaj == 53 && opDlugBadaniePrzed.isEmpty(); },
         BrakPola(QStringLiteral("Badanie przedmiotowe")),
         "MemoOpDlugBadaniePrzed"},
        /*16*/
        {[&] { return rodzaj == 51 && uzdrWywiad.isEmpty(); },
         BrakPola(QStringLiteral("Wywiad lekarski")),
         "MemoUzdrWywiad"},
        /*17*/
        {[&] { return rodzaj == 51 && uzdroBadPrzed.isEmpty(); },
         BrakPola(QStringLiteral("Badanie przedmiotowe")),
         "MemoUzdroBadPrzed"},
        /*18*/
        {[&] { return refundacja && platnik != 0 && dokument.isEmpty(); },
         QStringLiteral("Podaj numer dokumentu!"),
         "EditRefundacjaDokument"},
        /*19*/
        {[&] { return odbiorca && rodzajOdbiorcy < 0; },
         QStringLiteral("Wybierz z listy rodzaj realizatora [podmiot leczniczy lub praktyka]!"),
         "ComboBoxRodzajRealizatora"},
        /*20*/
        {[&] { return odbiorca && rodzajOdbiorcy == 1 && izba.isEmpty(); },
         QStringLiteral("Wybierz izbę w której prowadzona jest praktyka!"),
         "ComboBoxIzba"},
        /*21*/
        {[&] { return odbiorca && odbiorcaNumerKsiegi.trimmed().size() != 12; },
         QStringLiteral("Podaj prawidłowy numer księgi rejestrowej. Numer musi mieć 12 cyfr!"),
         "EditOdbiorcaNumerKsiegi"},
        /*22*/
        {[&] { return odbiorca && !osobaImie.isEmpty() && osobaNazwisko.isEmpty(); },
         QStringLiteral("Jeżeli wskazano osobę to należy podać imię i nazwisko tej osoby!"),
         "EditOdbiorcaOsobaImie"},
        /*23*/
        {[&] { return odbiorca && osobaImie.isEmpty() && !osobaNazwisko.isEmpty(); },
         QStringLiteral("Jeżeli wskazano osobę to należy podać imię i nazwisko tej osoby!"),
         "EditOdbiorcaOsobaNazwisko"},
    };
    for (size_t i = 0; i < reguly.size(); ++i) {
        if (reguly[i].niespelniona())
            return {int(i) + 1, reguly[i].komunikat, QLatin1String(reguly[i].pole)};
    }
    // An empty Blad means every rule passed.
    return {};
}
