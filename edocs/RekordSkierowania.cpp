#include "edocs/RekordSkierowania.h"

#include "common/NameValueList.h"

#include <functional>
#include <vector>

namespace {

const QString kNowaLinia = QStringLiteral("#$#");

QString BrakPola(const QString &etykieta)
{
    return QStringLiteral("Wypełnij pole [") + etykieta + QStringLiteral("]!");
}

// A decimal index; anything else (empty, not a number, out of the list) reads 0.
int Indeks(const QString &wartosc, qsizetype rozmiar)
{
    bool ok = false;
    const int n = wartosc.toInt(&ok);
    return ok && n >= 0 && n < rozmiar ? n : 0;
}

// The stored code of a list entry: its first characters, trimmed.
QString Kod(const QStringList &lista, int indeks, int dlugosc)
{
    return indeks >= 0 && indeks < lista.size() ? lista.at(indeks).left(dlugosc).trimmed() : QString();
}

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
    return std::find(rodzaje.begin(), rodzaje.end(), rodzaj) != rodzaje.end();
}

} // namespace

QString RekordSkierowania::KodujNowaLinie(const QString &memo)
{
    QString wynik = memo;
    wynik.replace(QStringLiteral("\r\n"), kNowaLinia);
    wynik.replace(QLatin1Char('\r'), kNowaLinia);
    wynik.replace(QLatin1Char('\n'), kNowaLinia);
    return wynik;
}

QString RekordSkierowania::DekodujNowaLinie(const QString &wartosc)
{
    QString wynik = wartosc;
    return wynik.replace(kNowaLinia, QStringLiteral("\r\n"));
}

const QStringList &RekordSkierowania::Strony()
{
    static const QStringList lista = {
        QStringLiteral("-"), QStringLiteral("Lewa"), QStringLiteral("Prawa"), QStringLiteral("Lewa i prawa")};
    return lista;
}

const QStringList &RekordSkierowania::RodzajeOdbiorcy()
{
    static const QStringList lista = {QStringLiteral("Podmiot leczniczy"), QStringLiteral("Praktyka")};
    return lista;
}

QString RekordSkierowania::Zapisz(int rodzaj) const
{
    NameValueList r;
    const auto dodaj = [&r](const char *klucz, const QString &wartosc) { r.append(QLatin1String(klucz), wartosc); };
    const auto koduj = [&r](const char *klucz, const QString &memo) {
        r.append(QLatin1String(klucz), KodujNowaLinie(memo));
    };

    if (pilne)
        dodaj("Pilne", QStringLiteral("Tak"));
    dodaj("Code", kod);
    dodaj("Title", tytul);
    dodaj("Rozpoznanie1", rozpoznanie1);
    dodaj("Rozpoznanie2", rozpoznanie2);
    dodaj("Rozpoznanie1Strona", QString::number(strona1));
    dodaj("Rozpoznanie2Strona", QString::number(strona2));
    if (!odbiorcaNazwa.isEmpty() && rodzajOdbiorcy >= 0) {
        dodaj("OdbiorcaPodmiotKod", rodzajOdbiorcy == 0 ? KodPodmiotuLeczniczego() : izba.trimmed());
        dodaj("OdbiorcaPodmiotName", odbiorcaNazwa);
        dodaj("OdbiorcaPodmiotNumerKsiegi", odbiorcaNumerKsiegi);
        dodaj("OdbiorcaPodmiotTel", odbiorcaTel);
        dodaj("OdbiorcaOsobaPrefix", osobaPrefix);
        dodaj("OdbiorcaOsobaImie", osobaImie);
        dodaj("OdbiorcaOsobaNazwisko", osobaNazwisko);
    }
    koduj("Tresc", tresc);
    koduj("Badania", badania);
    koduj("CelPorady", celPorady);
    koduj("BadaniaWykonane", badaniaWykonane);
    koduj("WynikiBadan", wynikiBadan);
    koduj("Zalaczniki", zalaczniki);
    if (rodzaj == 51) {
        koduj("UzdrSzkola", uzdrSzkola);
        koduj("UzdrWywiad", uzdrWywiad);
        koduj("UzdroBadPrzed", uzdroBadPrzed);
        koduj("UzdroInfoDodad", uzdroInfoDodad);
    }
    if (rodzaj == 52) {
        koduj("OpieDotLecz", opieDotLecz);
        dodaj("OpieDotSkalaBarthel", opieDotSkalaBarthel);
        koduj("OpieInfoDodatk", opieInfoDodatk);
        dodaj("telPacjent", telPacjent);
    }
    if (rodzaj == 53) {
        koduj("OpDlugWywiad", opDlugWywiad);
        koduj("OpDlugBadaniePrzed", opDlugBadaniePrzed);
    }
    if (rodzaj == 32) {
        koduj("PsychInfo", psychInfo);
        dodaj("PsychUbez", psychUbez);
        dodaj("PsychOsoba", psychOsoba);
        dodaj("PsychPrzedUstaw", psychPrzedUstaw);
        dodaj("PsychMiejsceUrodzenia", psychMiejsceUrodzenia);
    }
    if (refundacja) {
        dodaj("refundacja", QStringLiteral("Tak"));
        dodaj("refundacja_powod", Kod(Platnicy(), platnik, 3));
        dodaj("refundacja_uprawnienia", Kod(Uprawnienia(), uprawnienia, 2));
        dodaj("refundacja_dokument", dokument);
        dodaj("refundacja_dokument_typ", QString::number(dokumentTyp));
    } else {
        dodaj("refundacja", QStringLiteral("Nie"));
        for (const char *klucz :
             {"refundacja_powod", "refundacja_uprawnienia", "refundacja_dokument", "refundacja_dokument_typ"})
            dodaj(klucz, QString());
    }
    return r.text();
}

RekordSkierowania RekordSkierowania::Wczytaj(const QString &tekst)
{
    const NameValueList z(tekst);
    const auto v = [&z](const char *klucz) { return z.value(QLatin1String(klucz)); };
    const auto d = [&v](const char *klucz) { return DekodujNowaLinie(v(klucz)); };

    RekordSkierowania r;
    r.pilne = v("Pilne") == QLatin1String("Tak");
    r.kod = v("Code");
    r.tytul = v("Title");
    r.rozpoznanie1 = v("Rozpoznanie1");
    r.rozpoznanie2 = v("Rozpoznanie2");
    r.strona1 = Indeks(v("Rozpoznanie1Strona"), Strony().size());
    r.strona2 = Indeks(v("Rozpoznanie2Strona"), Strony().size());

    const QString kodOdbiorcy = v("OdbiorcaPodmiotKod");
    r.rodzajOdbiorcy = kodOdbiorcy.isEmpty() ? -1 : (kodOdbiorcy == KodPodmiotuLeczniczego() ? 0 : 1);
    r.izba = r.rodzajOdbiorcy == 1 ? kodOdbiorcy : QString();
    r.odbiorcaNazwa = v("OdbiorcaPodmiotName");
    r.odbiorcaNumerKsiegi = v("OdbiorcaPodmiotNumerKsiegi");
    r.odbiorcaTel = v("OdbiorcaPodmiotTel");
    r.osobaPrefix = v("OdbiorcaOsobaPrefix");
    r.osobaImie = v("OdbiorcaOsobaImie");
    r.osobaNazwisko = v("OdbiorcaOsobaNazwisko");

    // Older records kept the text under Cel; a save moves it to Tresc.
    r.tresc = v("Cel").isEmpty() ? d("Tresc") : d("Cel");
    r.badania = d("Badania");
    r.celPorady = d("CelPorady");
    r.badaniaWykonane = d("BadaniaWykonane");
    r.wynikiBadan = d("WynikiBadan");
    r.zalaczniki = d("Zalaczniki");
    r.uzdrSzkola = d("UzdrSzkola");
    r.uzdrWywiad = d("UzdrWywiad");
    r.uzdroBadPrzed = d("UzdroBadPrzed");
    r.uzdroInfoDodad = d("UzdroInfoDodad");
    r.opieDotLecz = d("OpieDotLecz");
    r.opieDotSkalaBarthel = v("OpieDotSkalaBarthel");
    r.opieInfoDodatk = d("OpieInfoDodatk");
    r.telPacjent = v("telPacjent");
    r.opDlugWywiad = d("OpDlugWywiad");
    r.opDlugBadaniePrzed = d("OpDlugBadaniePrzed");
    r.psychInfo = d("PsychInfo");
    r.psychUbez = v("PsychUbez");
    r.psychOsoba = v("PsychOsoba");
    r.psychPrzedUstaw = v("PsychPrzedUstaw");
    r.psychMiejsceUrodzenia = v("PsychMiejsceUrodzenia");

    r.refundacja = v("refundacja") == QLatin1String("Tak");
    if (r.refundacja) {
        r.platnik = IndeksKodu(Platnicy(), v("refundacja_powod"), 3, -1);
        r.uprawnienia = IndeksKodu(Uprawnienia(), v("refundacja_uprawnienia"), 2, 0);
        r.dokument = v("refundacja_dokument");
        r.dokumentTyp = Indeks(v("refundacja_dokument_typ"), TypyDokumentu().size());
    } else {
        r.platnik = 0;
    }
    return r;
}

RekordSkierowania::Blad RekordSkierowania::Sprawdz(int rodzaj) const
{
    struct Regula {
        std::function<bool()> niespelniona;
        QString komunikat;
        const char *pole;
    };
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
         ""},
        /*20*/
        {[&] { return odbiorca && rodzajOdbiorcy == 1 && izba.isEmpty(); },
         QStringLiteral("Wybierz izbę w której prowadzona jest praktyka!"),
         ""},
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
    return {};
}
