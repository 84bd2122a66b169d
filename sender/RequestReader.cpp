/*
 * Turns the request's key=value lines into the RequestFields of one document prefix. czytajDane
 * builds one Reader index, then calls the read helpers in a fixed order, because later helpers use
 * fields that earlier ones set. readIssuerIds needs TypWystawcyDokumentu, readAuthor needs
 * skierowanie and the issuer ids, and readDrug overwrites refund values read earlier. Unprefixed
 * keys are read as request-wide values, and keys read through doc() belong to the current
 * document. The same RequestFields may be filled again by a later run, so derived fields are
 * cleared or set explicitly instead of relying on the struct's initial values.
 */
#include "sender/RequestReader.h"

#include <QHash>
#include <QRegularExpression>

#include "common/Clock.h"
#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "sender/SlownikDanych.h"

namespace {

namespace Zapytanie = PlikiWymiany::Zapytanie;
namespace Dokument = PlikiWymiany::Dokument;

const QString kTak = QStringLiteral("Tak");
// Shared OID stem; readIssuerIds appends the chamber prefix to it for a medical practice (issuer
// type "1").
const QString kOidRoot = QStringLiteral("2.16.840.1.113883.3.4424.");

// Reads the request's values through one index of its names (case-folded, the first line of a name
// wins, as in the list itself): a request is read hundreds of times per run.
class Reader
{
public:
    // The index is rebuilt on every call to czytajDane, so a new prefix never sees values cached
    // for another one.
    Reader(const NameValueList &request, const QString &prefix)
        : m_prefix(prefix)
    {
        const QStringList &lines = request.lines();
        m_values.reserve(lines.size());
        for (const QString &line : lines) {
            // A line without '=' has no value and is skipped. The value is everything after the
            // first '=', so "a=b=c" gives name "a" and value "b=c".
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) {
                continue;
            }
            // Names are case-folded both here and in value(), so "PESELPACJENTA" and
            // "peselPacjenta" hit the same entry.
            const QString name = line.left(eq).toCaseFolded();
            if (!m_values.contains(name)) {
                m_values.insert(name, line.mid(eq + 1));
            }
        }
    }

    // A key missing from the request yields an empty QString, which the callers treat as "not
    // given".
    QString value(const QString &key) const { return m_values.value(key.toCaseFolded()); }
    QString doc(const QString &key) const { return value(m_prefix + key); }
    // The comparison with "Tak" is exact and case-sensitive, so "tak" or "TAK" reads as false.
    bool isTak(const QString &key) const { return value(key) == kTak; }

private:
    const QString m_prefix;
    QHash<QString, QString> m_values;
};

QString withPoint(QString text)
{
    // Turns a decimal comma into a point before asNumber parses the text: "2,50" becomes "2.50".
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// A quantity as the number it reads as: without leading zeros, nor zeros closing its fraction
// ("01" -> "1", "2.50" -> "2.5"); a text that is no plain decimal number stays as it is.
QString asNumber(const QString &text)
{
    // Only digits with an optional point and more digits match. Signs, blanks, a lone point and
    // the empty string do not, and are returned unchanged.
    static const QRegularExpression kNumber(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch number = kNumber.match(text);
    if (!number.hasMatch()) {
        return text;
    }
    QString whole = number.captured(1);
    // The size check keeps a single zero, so "000" becomes "0", not an empty string.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    QString fraction = number.captured(2);
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    // A fraction of zeros only disappears with its point: "3.00" gives "3", and "0.0" gives "0".
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

QString withoutBlanks(QString text)
{
    // Removes plain spaces only, so "22 123 45 67" becomes "221234567"; other whitespace stays.
    return text.remove(QLatin1Char(' '));
}

QString beforeDash(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // Text without a dash gives an empty prefix, not the whole text: "ABC-12" gives "ABC", and
    // "ABC" gives "".
    return dash < 0 ? QString() : text.left(dash);
}

// Reads the count; empty means one document. Returns -1 when the value is no decimal integer.
int documentCount(const QString &text)
{
    if (text.isEmpty()) {
        return 1;
    }
    bool ok = false;
    // The text is trimmed before parsing, so " 3 " counts as 3. "3a" or "1.5" fails and gives -1,
    // which czytajDane later rejects.
    const int count = Teksty::Przytnij(text).toInt(&ok, 10);
    return ok ? count : -1;
}

void readSwitches(const Reader &r, RequestFields &f)
{
    // The raw text is kept beside the flag, so the exact value given stays available to later
    // code.
    f.weryfikacjaTekst = r.value(Zapytanie::weryfikacja);
    f.weryfikacja = f.weryfikacjaTekst == kTak;
    f.anulowanieRecepty = r.isTak(Zapytanie::anulowanieRecepty);
    f.skierowanie = r.isTak(Zapytanie::skierowanie);
    f.skierowanieAnulowanie = r.isTak(Zapytanie::skierowanieAnulowanie);
    f.refundacja = r.isTak(Zapytanie::refundacja);
    f.zapiszRecepte = r.isTak(Zapytanie::zapiszRecepte);
    f.GenerowaniePodglad = r.isTak(Zapytanie::GenerowaniePodglad);
    f.numerDokumentu = r.value(Zapytanie::numerDokumentu);
    f.platforma_testowa = r.isTak(Zapytanie::platforma_testowa);
}

void readReferral(const Reader &r, ReferralFields &s)
{
    // Free-text referral fields go through dekodujNowaLinie, which restores line breaks and trims.
    // Codes and names are read as given.
    const auto decoded = [&r](QLatin1String key) { return RequestReader::dekodujNowaLinie(r.value(key)); };
    s.Pilne = r.isTak(Zapytanie::Pilne);
    s.szablonSkierowania = r.value(Zapytanie::szablonSkierowania);
    // The default is re-applied here because a reused ReferralFields keeps the template of an
    // earlier run. The struct initializer only acts on construction.
    if (s.szablonSkierowania.isEmpty()) {
        s.szablonSkierowania = QStringLiteral("10");
    }
    s.Title = r.value(Zapytanie::Title);
    s.Code = r.value(Zapytanie::Code);
    s.Rozpoznanie1 = r.value(Zapytanie::Rozpoznanie1);
    s.Rozpoznanie2 = r.value(Zapytanie::Rozpoznanie2);
    s.Badania = decoded(Zapytanie::Badania);
    s.Rozpoznanie1Strona = r.value(Zapytanie::Rozpoznanie1Strona);
    s.Rozpoznanie2Strona = r.value(Zapytanie::Rozpoznanie2Strona);
    s.WynikiBadan = decoded(Zapytanie::WynikiBadan);
    s.Zalaczniki = decoded(Zapytanie::Zalaczniki);
    s.Tresc = decoded(Zapytanie::Tresc);
    s.CelPorady = decoded(Zapytanie::CelPorady);
    s.BadaniaWykonane = decoded(Zapytanie::BadaniaWykonane);
    s.UzdrSzkola = decoded(Zapytanie::UzdrSzkola);
    s.UzdrWywiad = decoded(Zapytanie::UzdrWywiad);
    s.UzdroBadPrzed = decoded(Zapytanie::UzdroBadPrzed);
    s.UzdroInfoDodad = decoded(Zapytanie::UzdroInfoDodad);
    s.OpieDotLecz = decoded(Zapytanie::OpieDotLecz);
    s.OpieDotSkalaBarthel = r.value(Zapytanie::OpieDotSkalaBarthel);
    s.OpieInfoDodatk = decoded(Zapytanie::OpieInfoDodatk);
    s.OpDlugWywiad = decoded(Zapytanie::OpDlugWywiad);
    s.OpDlugBadaniePrzed = decoded(Zapytanie::OpDlugBadaniePrzed);
    s.PsychUbez = r.value(Zapytanie::PsychUbez);
    s.PsychOsoba = r.value(Zapytanie::PsychOsoba);
    s.PsychPrzedUstaw = r.value(Zapytanie::PsychPrzedUstaw);
    s.PsychInfo = decoded(Zapytanie::PsychInfo);
    s.PsychMiejsceUrodzenia = r.value(Zapytanie::PsychMiejsceUrodzenia);
    s.OdbiorcaOsobaPrefix = r.value(Zapytanie::OdbiorcaOsobaPrefix);
    s.OdbiorcaOsobaImie = r.value(Zapytanie::OdbiorcaOsobaImie);
    s.OdbiorcaOsobaNazwisko = r.value(Zapytanie::OdbiorcaOsobaNazwisko);
    s.OdbiorcaPodmiotKod = r.value(Zapytanie::OdbiorcaPodmiotKod);
    s.OdbiorcaPodmiotNumerKsiegi = r.value(Zapytanie::OdbiorcaPodmiotNumerKsiegi);
    s.OdbiorcaPodmiotName = r.value(Zapytanie::OdbiorcaPodmiotName);
    s.OdbiorcaPodmiotTel = r.value(Zapytanie::OdbiorcaPodmiotTel);
}

void readPatient(const Reader &r, RequestFields &f)
{
    f.peselPacjenta = r.value(Zapytanie::peselPacjenta);
    f.pacjent_oddzial_nfz = r.value(Zapytanie::pacjent_oddzial_nfz);
    f.pacjent_inny_dokument_typ = r.value(Zapytanie::pacjent_inny_dokument_typ);
    f.pacjent_inny_dokument_panstwo = r.value(Zapytanie::pacjent_inny_dokument_panstwo);
    f.pacjent_inny_dokument_numer = r.value(Zapytanie::pacjent_inny_dokument_numer);
    f.pacjent_panstwo_kod = r.value(Zapytanie::pacjent_panstwo_kod);
    f.idPacjenta = r.value(Zapytanie::idPacjenta);
    f.imie1Pacjenta = r.value(Zapytanie::imie1Pacjenta);
    f.imie2Pacjenta = r.value(Zapytanie::imie2Pacjenta);
    f.nazwiskoPacjenta = r.value(Zapytanie::nazwiskoPacjenta);
    f.plecPacjent = r.value(Zapytanie::plecPacjent);
    f.birthPacjent = r.value(Zapytanie::birthPacjent);
    f.adrPanstwoPacjent = r.value(Zapytanie::adrPanstwoPacjent);
    f.adrKodPacjent = r.value(Zapytanie::adrKodPacjent);
    f.adrPocztaPacjent = r.value(Zapytanie::adrPocztaPacjent);
    f.adrMscPacjent = r.value(Zapytanie::adrMscPacjent);
    f.telPacjent = r.value(Zapytanie::telPacjent);
    f.adrUlicaPacjent = r.value(Zapytanie::adrUlicaPacjent);
    f.adrUlicaNumerPacjent = r.value(Zapytanie::adrUlicaNumerPacjent);
    f.adrNumerMieszkaniaPacjent = r.value(Zapytanie::adrNumerMieszkaniaPacjent);
    // Fixed label; it does not come from the request.
    f.etykietaTeryt = QStringLiteral("TERYT SIMC: ");
}

void readIssuerIds(const Reader &r, RequestFields &f)
{
    f.idLokalnePodmiotu = r.value(Zapytanie::idLokalnePodmiotu);
    // Only issuer types "2" and "3" get the entity root. For any other type it is cleared here,
    // and type "1" sets its own root below.
    const bool entity = f.TypWystawcyDokumentu == QLatin1String("2") || f.TypWystawcyDokumentu == QLatin1String("3");
    f.idBiznesowePodmiotuRoot = entity ? QStringLiteral("2.16.840.1.113883.3.4424.2.3.1") : QString();
    f.idPodmiotuExt = r.value(Zapytanie::idPodmiotuExt);
    // The patient block is read here, between the entity ids and the practice values; neither of
    // those depends on it.
    readPatient(r, f);
    f.izba_praktyki = r.value(Zapytanie::izba_praktyki);
    f.numerWpisu_praktyki = r.value(Zapytanie::numerWpisu_praktyki);
    f.numerRegon_praktyki = r.value(Zapytanie::numerRegon_praktyki);
    f.nazwa_praktyki = r.value(Zapytanie::nazwa_praktyki);
    f.idPracownikaRoot = r.value(Zapytanie::idPracownikaRoot);
    f.idRolaBiznesowa = r.value(Zapytanie::idRolaBiznesowa);
    f.nrKsiegiRejestrowej = r.value(Zapytanie::nrKsiegiRejestrowej);
    f.nrKsiegiRejestrowejNumer = r.value(Zapytanie::nrKsiegiRejestrowejNumer);

    f.izbaPrefiks = beforeDash(f.izba_praktyki);
    // Cleared first, so an issuer type other than "1" to "3" leaves the workplace root empty, even
    // when an earlier run set it.
    f.idMiejscaPracyRoot.clear();
    if (f.TypWystawcyDokumentu == QLatin1String("2")) {
        f.idMiejscaPracyRoot = QStringLiteral("2.16.840.1.113883.3.4424.2.3.2");
    } else if (f.TypWystawcyDokumentu == QLatin1String("3")) {
        f.idMiejscaPracyRoot = QStringLiteral("2.16.840.1.113883.3.4424.2.3.3");
    } else if (f.TypWystawcyDokumentu == QLatin1String("1")) {
        // A medical practice is identified by its register entry, not by an entity id.
        f.numerWpisu_praktyki = f.nrKsiegiRejestrowej;
        // With izba_praktyki "ABC-12" the roots become kOidRoot + "ABC" and kOidRoot + "ABC.1".
        // Without a dash both end right after the stem.
        f.idBiznesowePodmiotuRoot = kOidRoot + f.izbaPrefiks;
        f.idPodmiotuExt = f.nrKsiegiRejestrowej;
        f.idMiejscaPracyRoot = kOidRoot + f.izbaPrefiks + QStringLiteral(".1");
    }
    // For other roles idPracownikaRoot keeps the value read from the request a few lines above.
    if (f.idRolaBiznesowa == QLatin1String("LEKARZ_LEK_DENTYSTA_FELCZER")) {
        f.idPracownikaRoot = QStringLiteral("2.16.840.1.113883.3.4424.1.6.2");
    } else if (f.idRolaBiznesowa == QLatin1String("PIELEGNIARKA_POLOZNA")) {
        f.idPracownikaRoot = QStringLiteral("2.16.840.1.113883.3.4424.1.6.3");
    }
}

void readSpecialties(const Reader &r, RequestFields &f)
{
    QString codes;
    QString names;
    for (QLatin1String key : {Zapytanie::specjalizacja_1, Zapytanie::specjalizacja_2, Zapytanie::specjalizacja_3}) {
        const QString value = r.value(key);
        // Each value is read as a four-character code, one separator character at index 4 that is
        // skipped, and a name capped at 200 characters. "0705 Chirurgia" gives code "0705" and
        // name "Chirurgia".
        const QString code = value.left(4);
        const QString name = value.mid(5, 200);
        if (!code.isEmpty()) {
            codes += QLatin1Char('_') + code;
        }
        if (!name.isEmpty()) {
            names += QStringLiteral(", ") + name;
        }
    }
    // The separator before the first element is dropped with mid. Slots 1 and 3 filled give
    // "0705_0714" and "A, B", while an empty slot adds nothing.
    f.specjalizacjaKod = Teksty::Przytnij(codes.mid(1).left(100));
    f.specjalizacjaNazwy = Teksty::Przytnij(names.mid(2).left(1000));
    // True when the joined code holds '_', for example when two or more slots gave a code.
    f.kilkaSpecjalizacji = f.specjalizacjaKod.contains(QLatin1Char('_'));
}

void readAuthor(const Reader &r, RequestFields &f)
{
    f.idPracownikaExt = r.value(Zapytanie::idPracownikaExt);
    f.imie1Pracownik = r.value(Zapytanie::imie1Pracownik);
    f.imie2Pracownik = r.value(Zapytanie::imie2Pracownik);
    f.nazwiskoPracownik = r.value(Zapytanie::nazwiskoPracownik);
    f.zawodMedyczny = r.value(Zapytanie::zawodMedyczny);
    // The label comes from the dictionary template through SlownikDanych; a missing key leaves it
    // empty.
    f.trybWystawieniaEtykieta = SlownikDanych::wartosc(QStringLiteral("ZZwykla")).trimmed();
    // Runs after readIssuerIds, so for issuer type "1" idPodmiotuExt already holds the register
    // number. A prescription with idPodmiotuExt "123" and book number "01" gets "123-01", while a
    // referral gets just "01".
    f.idMiejscaPracyExt =
        f.skierowanie ? f.nrKsiegiRejestrowejNumer : f.idPodmiotuExt + QLatin1Char('-') + f.nrKsiegiRejestrowejNumer;
}

void readEntityAndPractice(const Reader &r, RequestFields &f)
{
    const auto v = [&r](QLatin1String key) { return r.value(key); };
    f.nazwa_podmiotu = v(Zapytanie::nazwa_podmiotu);
    f.nazwa_podmiotu_jedn_komorka = v(Zapytanie::nazwa_podmiotu_jedn_komorka);
    f.nazwa_podmiotu_kod_komorka = v(Zapytanie::nazwa_podmiotu_kod_komorka);
    f.kod_pocztowy_podmiotu = v(Zapytanie::kod_pocztowy_podmiotu);
    f.miasto_podmiotu = v(Zapytanie::miasto_podmiotu);
    f.ulica_podmiotu = v(Zapytanie::ulica_podmiotu);
    f.numerDomu_podmiotu = v(Zapytanie::numerDomu_podmiotu);
    f.numerLokalu_podmiotu = v(Zapytanie::numerLokalu_podmiotu);
    f.regon14_podmiotu = v(Zapytanie::regon14_podmiotu);
    f.panstwo_praktyki = v(Zapytanie::panstwo_praktyki);
    f.kod_pocztowy_praktyki = v(Zapytanie::kod_pocztowy_praktyki);
    f.miasto_praktyki = v(Zapytanie::miasto_praktyki);
    f.ulica_praktyki = v(Zapytanie::ulica_praktyki);
    f.numerDomu_praktyki = v(Zapytanie::numerDomu_praktyki);
    f.numerLokalu_praktyki = v(Zapytanie::numerLokalu_praktyki);
    f.panstwo_praktyki_miejsce_pracy = v(Zapytanie::panstwo_praktyki_miejsce_pracy);
    f.kod_pocztowy_praktyki_miejsce_pracy = v(Zapytanie::kod_pocztowy_praktyki_miejsce_pracy);
    f.miasto_praktyki_miejsce_pracy = v(Zapytanie::miasto_praktyki_miejsce_pracy);
    f.ulica_praktyki_miejsce_pracy = v(Zapytanie::ulica_praktyki_miejsce_pracy);
    f.numerDomu_praktyki_miejsce_pracy = v(Zapytanie::numerDomu_praktyki_miejsce_pracy);
    f.numerLokalu_praktyki_miejsce_pracy = v(Zapytanie::numerLokalu_praktyki_miejsce_pracy);
    f.miasto_zamieszkania_wystawcy = v(Zapytanie::miasto_zamieszkania_wystawcy);
    f.kod_pocztowy_zamieszkania_wystawcy = v(Zapytanie::kod_pocztowy_zamieszkania_wystawcy);
    f.ulica_zamieszkania_wystawcy = v(Zapytanie::ulica_zamieszkania_wystawcy);
    f.numerDomu_zamieszkania_wystawcy = v(Zapytanie::numerDomu_zamieszkania_wystawcy);
    f.numerLokalu_zamieszkania_wystawcy = v(Zapytanie::numerLokalu_zamieszkania_wystawcy);
    f.numerTelefonu_zamieszkania_wystawcy = v(Zapytanie::numerTelefonu_zamieszkania_wystawcy);
    // Only the two phone numbers of entity and practice lose their spaces; the issuer's home phone
    // stays as given.
    f.tel_podmiotu = withoutBlanks(v(Zapytanie::tel_podmiotu));
    f.tel_praktyki = withoutBlanks(v(Zapytanie::tel_praktyki));
}

void readCertificates(const Reader &r, RequestFields &f)
{
    // Paths are used exactly as the request gives them.
    f.CertTLS = r.value(Zapytanie::CertTLS);
    // Passwords are read like any other value; nothing here checks or decodes them.
    f.CertWSS = r.value(Zapytanie::CertWSS);
    f.CertUser = r.value(Zapytanie::CertUser);
    f.CertTLSPass = r.value(Zapytanie::CertTLSPass);
    f.CertWSSPass = r.value(Zapytanie::CertWSSPass);
    f.CertUserPass = r.value(Zapytanie::CertUserPass);
}

void readDates(const Reader &r, RequestFields &f)
{
    // Both dates are read first, but the defaults apply in order below: the issue date falls back
    // to today, then the realization date falls back to the issue date.
    f.data_realizacji = r.doc(Dokument::data_realizacji);
    f.data_realizacji_display = r.doc(Dokument::data_realizacji_display);
    f.data_wystawienia = r.doc(Dokument::data_wystawienia);
    if (f.data_wystawienia.isEmpty()) {
        // Today's date comes from Clock, formatted yyyyMMdd.
        f.data_wystawienia = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    }
    if (f.data_realizacji.isEmpty()) {
        f.data_realizacji = f.data_wystawienia;
    }
    f.data_realizacji_do = r.doc(Dokument::data_realizacji_do);
    f.data_realizacji_do_display = r.doc(Dokument::data_realizacji_do_display);
}

void readDrug(const Reader &r, RequestFields &f)
{
    f.lek_ean = r.doc(Dokument::lek_ean);
    f.lek_idrl = r.doc(Dokument::lek_idrl);
    f.lek_nazwa = r.doc(Dokument::lek_nazwa);
    f.lek_postac = r.doc(Dokument::lek_postac);
    f.lek_dawka = r.doc(Dokument::lek_dawka);
    f.lek_opakowanieWielkosc = r.doc(Dokument::lek_opakowanieWielkosc);
    f.lek_opakowanieWielkoscJednostka =
        Teksty::Przytnij(r.doc(Dokument::lek_opakowanieWielkoscJednostka)).replace(QLatin1Char(' '), QChar(0x00A0));
    // "02,50" becomes "02.50" and then "2.5"; a text that is not a plain number, such as "1/2",
    // stays as written.
    f.lek_liczba = asNumber(withPoint(r.doc(Dokument::lek_liczba)));
    f.lek_dawkowanie = r.doc(Dokument::lek_dawkowanie);
    f.lek_informacja_dla_osoby_wydajacej = r.doc(Dokument::lek_informacja_dla_osoby_wydajacej);
    if (f.lek_informacja_dla_osoby_wydajacej.isEmpty()) {
        f.lek_informacja_dla_osoby_wydajacej = QStringLiteral("brak");
    }
    f.lek_odplatnosc = r.doc(Dokument::lek_odplatnosc);
    f.lek_NZ = r.doc(Dokument::lek_NZ);
    f.lek_receptura_opakowanie = r.doc(Dokument::lek_receptura_opakowanie);
    if (f.lek_receptura_opakowanie.isEmpty()) {
        f.lek_receptura_opakowanie = QStringLiteral("pojemnik");
    }
    // An empty amount stays empty through asNumber and falls back to "1" below.
    f.lek_receptura_opakowanie_ilosc = asNumber(withPoint(r.doc(Dokument::lek_receptura_opakowanie_ilosc)));
    if (f.lek_receptura_opakowanie_ilosc.isEmpty()) {
        f.lek_receptura_opakowanie_ilosc = QStringLiteral("1");
    }

    // Cleared on every run, so for a referral it stays empty even when an earlier run set it.
    f.refundacjaRecepty.clear();
    // Cut to two characters before trimming: " 7x" gives " 7" and then "7".
    f.refundacja_kod_platnika_autora = Teksty::Przytnij(r.value(Zapytanie::refundacja_kod_platnika_autora).left(2));
    if (!f.skierowanie) {
        // For prescriptions these document-prefixed values replace the request-level refund values
        // that czytajDane read before this call, even when they are empty.
        f.refundacja_powod = r.doc(Dokument::lek_refundacja_powod);
        f.refundacja_uprawnienia = r.doc(Dokument::lek_refundacja_uprawnienia);
        f.refundacja_dokument = r.doc(Dokument::lek_refundacja_dokument);
        f.refundacja_dokument_typ = r.doc(Dokument::lek_refundacja_dokument_typ);
        // Only the exact text "100%" gives "Nie"; any other payment level, an empty one included,
        // gives "Tak".
        f.refundacjaRecepty = f.lek_odplatnosc == QLatin1String("100%") ? QStringLiteral("Nie") : kTak;
    }
    // Only the comma is turned into a point here; asNumber is not applied, so "2,50" stays "2.50".
    f.lek_receptura_ilosc = withPoint(r.doc(Dokument::lek_receptura_ilosc));
    f.lek_receptura_jednostka = r.doc(Dokument::lek_receptura_jednostka);
}

} // namespace

const QString &RequestReader::bladLiczbyRecept()
{
    static const QString text = QStringLiteral("Nieprawidłowa liczba recept w zapytaniu!!!");
    return text;
}

QString RequestReader::bladPlatformyTestowej(const QString &value)
{
    // The rejected value is shown quoted, so an empty or blank value can be seen in the message.
    return QStringLiteral("Nieprawidłowa wartość platforma_testowa w zapytaniu: \"%1\" (dozwolone: Tak, Nie)")
        .arg(value);
}

Rezultat<> RequestReader::czytajDane(const NameValueList &request, const QString &prefix, RequestFields &f)
{
    const Reader r(request, prefix);

    // The count is parsed first but only checked at the end, so every field is filled even when
    // the request is rejected.
    const int count = documentCount(r.value(Zapytanie::recepty_ilosc));
    readSwitches(r, f);
    // The raw text is kept for the check and error message below, because readSwitches keeps only
    // the boolean.
    const QString platform = r.value(Zapytanie::platforma_testowa);

    f.refundacja_umowa_skierowanie = r.value(Zapytanie::refundacja_umowa_skierowanie);
    // Request-level refund values; for a prescription readDrug later replaces four of them with
    // the document's own.
    f.refundacja_powod = r.value(Zapytanie::refundacja_powod);
    f.refundacja_uprawnienia = r.value(Zapytanie::refundacja_uprawnienia);
    f.refundacja_dokument = r.value(Zapytanie::refundacja_dokument);
    f.refundacja_dokument_typ = r.value(Zapytanie::refundacja_dokument_typ);

    readReferral(r, f.skierowanieDane);
    const bool referral = f.skierowanie || f.skierowanieAnulowanie;
    // A count that cannot be honoured stops the request: never send fewer or other documents than asked.
    f.recepty_ilosc = referral && count >= 1 && count <= 5 ? 1 : count;
    if (f.anulowanieRecepty || f.skierowanieAnulowanie) {
        // Read only when cancelling; otherwise these fields keep whatever the RequestFields
        // already held.
        f.anulowanaReceptaKlucz = r.value(Zapytanie::anulowanaReceptaKlucz);
        f.anulowanaReceptaData = r.value(Zapytanie::anulowanaReceptaData);
        f.anulowanaReceptaDataDisplay = r.value(Zapytanie::anulowanaReceptaDataDisplay);
        f.anulowanaReceptaNumer = r.value(Zapytanie::anulowanaReceptaNumer);
    }
    // Must be read before readIssuerIds, which selects the issuer roots by it.
    f.TypWystawcyDokumentu = r.value(Zapytanie::TypWystawcyDokumentu);

    f.receptaTyp = r.doc(Dokument::receptaTyp);
    f.lekPsychotropowy = r.doc(Dokument::lek_psychotropowy) == QLatin1String("T");
    // Controlled when the type is exactly "Rpw" or the psychotropic flag is exactly "T".
    f.lekKontrolowany = f.receptaTyp == QLatin1String("Rpw") || f.lekPsychotropowy;
    f.receptaRodzaj = r.doc(Dokument::receptaRodzaj);
    f.receptaRpwISC = r.doc(Dokument::receptaRpwISC);
    f.receptaRpwJednostka = r.doc(Dokument::receptaRpwJednostka);

    readIssuerIds(r, f);
    readSpecialties(r, f);
    readAuthor(r, f);
    readEntityAndPractice(r, f);

    f.receptaZWPAPF = r.doc(Dokument::receptaZWPAPF);
    // Only "1" and "2" set the flag; any other text, an empty one included, clears it.
    f.proAuctoreProFamilia = f.receptaZWPAPF == QLatin1String("1") || f.receptaZWPAPF == QLatin1String("2");
    readCertificates(r, f);
    readDates(r, f);
    readDrug(r, f);

    // The count is checked before the platform switch, so a request wrong in both reports the
    // count.
    if (count < 1 || count > 5) {
        return Rezultat<>::Blad(bladLiczbyRecept());
    }
    // Only "Tak" and "Nie" are accepted; an empty or missing value fails as well.
    if (platform != kTak && platform != QLatin1String("Nie")) {
        return Rezultat<>::Blad(bladPlatformyTestowej(platform));
    }
    return {};
}

QString RequestReader::dekodujNowaLinie(const QString &text)
{
    QString decoded = text;
    // Replacement happens before trimming, so a trailing "#$#" becomes CR LF and is then dropped:
    // "a#$#b#$#" gives "a\r\nb".
    decoded.replace(QStringLiteral("#$#"), QStringLiteral("\r\n"));
    return Teksty::Przytnij(decoded);
}
