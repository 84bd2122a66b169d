#include "sender/RequestReader.h"

#include "common/Clock.h"
#include "common/NameValueList.h"
#include "sender/SlownikDanych.h"

namespace {

const QString kTak = QStringLiteral("Tak");
const QString kOidRoot = QStringLiteral("2.16.840.1.113883.3.4424.");

class Reader
{
public:
    Reader(const NameValueList &request, const QString &prefix)
        : m_request(request)
        , m_prefix(prefix)
    {}

    QString value(const QString &key) const { return m_request.value(key); }
    QString doc(const QString &key) const { return m_request.value(m_prefix + key); }
    bool isTak(const QString &key) const { return value(key) == kTak; }

private:
    const NameValueList &m_request;
    const QString m_prefix;
};

QString withPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

QString beforeDash(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : text.left(dash);
}

// Reads the count; empty means one document. Returns -1 when the value is no decimal integer.
int documentCount(const QString &text)
{
    if (text.isEmpty()) {
        return 1;
    }
    bool ok = false;
    const int count = text.trimmed().toInt(&ok, 10);
    return ok ? count : -1;
}

void readSwitches(const Reader &r, RequestFields &f)
{
    f.weryfikacjaTekst = r.value(QStringLiteral("weryfikacja"));
    f.weryfikacja = f.weryfikacjaTekst == kTak;
    f.anulowanieRecepty = r.isTak(QStringLiteral("anulowanieRecepty"));
    f.skierowanie = r.isTak(QStringLiteral("skierowanie"));
    f.skierowanieAnulowanie = r.isTak(QStringLiteral("skierowanieAnulowanie"));
    f.refundacja = r.isTak(QStringLiteral("refundacja"));
    f.zapiszRecepte = r.isTak(QStringLiteral("zapiszRecepte"));
    f.GenerowaniePodglad = r.isTak(QStringLiteral("GenerowaniePodglad"));
    f.numerDokumentu = r.value(QStringLiteral("numerDokumentu"));
    f.platforma_testowa = r.isTak(QStringLiteral("platforma_testowa"));
}

void readReferral(const Reader &r, ReferralFields &s)
{
    const auto decoded = [&r](const char *key) { return RequestReader::dekodujNowaLinie(r.value(QLatin1String(key))); };
    s.Pilne = r.isTak(QStringLiteral("Pilne"));
    s.szablonSkierowania = r.value(QStringLiteral("szablonSkierowania"));
    if (s.szablonSkierowania.isEmpty()) {
        s.szablonSkierowania = QStringLiteral("10");
    }
    s.Title = r.value(QStringLiteral("Title"));
    s.Code = r.value(QStringLiteral("Code"));
    s.Rozpoznanie1 = r.value(QStringLiteral("Rozpoznanie1"));
    s.Rozpoznanie2 = r.value(QStringLiteral("Rozpoznanie2"));
    s.Badania = decoded("Badania");
    s.Rozpoznanie1Strona = r.value(QStringLiteral("Rozpoznanie1Strona"));
    s.Rozpoznanie2Strona = r.value(QStringLiteral("Rozpoznanie2Strona"));
    s.WynikiBadan = decoded("WynikiBadan");
    s.Zalaczniki = decoded("Zalaczniki");
    s.Tresc = decoded("Tresc");
    s.CelPorady = decoded("CelPorady");
    s.BadaniaWykonane = decoded("BadaniaWykonane");
    s.UzdrSzkola = decoded("UzdrSzkola");
    s.UzdrWywiad = decoded("UzdrWywiad");
    s.UzdroBadPrzed = decoded("UzdroBadPrzed");
    s.UzdroInfoDodad = decoded("UzdroInfoDodad");
    s.OpieDotLecz = decoded("OpieDotLecz");
    s.OpieDotSkalaBarthel = r.value(QStringLiteral("OpieDotSkalaBarthel"));
    s.OpieInfoDodatk = decoded("OpieInfoDodatk");
    s.OpDlugWywiad = decoded("OpDlugWywiad");
    s.OpDlugBadaniePrzed = decoded("OpDlugBadaniePrzed");
    s.PsychUbez = r.value(QStringLiteral("PsychUbez"));
    s.PsychOsoba = r.value(QStringLiteral("PsychOsoba"));
    s.PsychPrzedUstaw = r.value(QStringLiteral("PsychPrzedUstaw"));
    s.PsychInfo = decoded("PsychInfo");
    s.PsychMiejsceUrodzenia = r.value(QStringLiteral("PsychMiejsceUrodzenia"));
    s.OdbiorcaOsobaPrefix = r.value(QStringLiteral("OdbiorcaOsobaPrefix"));
    s.OdbiorcaOsobaImie = r.value(QStringLiteral("OdbiorcaOsobaImie"));
    s.OdbiorcaOsobaNazwisko = r.value(QStringLiteral("OdbiorcaOsobaNazwisko"));
    s.OdbiorcaPodmiotKod = r.value(QStringLiteral("OdbiorcaPodmiotKod"));
    s.OdbiorcaPodmiotNumerKsiegi = r.value(QStringLiteral("OdbiorcaPodmiotNumerKsiegi"));
    s.OdbiorcaPodmiotName = r.value(QStringLiteral("OdbiorcaPodmiotName"));
    s.OdbiorcaPodmiotTel = r.value(QStringLiteral("OdbiorcaPodmiotTel"));
}

void readPatient(const Reader &r, RequestFields &f)
{
    f.peselPacjenta = r.value(QStringLiteral("peselPacjenta"));
    f.pacjent_oddzial_nfz = r.value(QStringLiteral("pacjent_oddzial_nfz"));
    f.pacjent_inny_dokument_typ = r.value(QStringLiteral("pacjent_inny_dokument_typ"));
    f.pacjent_inny_dokument_panstwo = r.value(QStringLiteral("pacjent_inny_dokument_panstwo"));
    f.pacjent_inny_dokument_numer = r.value(QStringLiteral("pacjent_inny_dokument_numer"));
    f.pacjent_panstwo_kod = r.value(QStringLiteral("pacjent_panstwo_kod"));
    f.idPacjenta = r.value(QStringLiteral("idPacjenta"));
    f.imie1Pacjenta = r.value(QStringLiteral("imie1Pacjenta"));
    f.imie2Pacjenta = r.value(QStringLiteral("imie2Pacjenta"));
    f.nazwiskoPacjenta = r.value(QStringLiteral("nazwiskoPacjenta"));
    f.plecPacjent = r.value(QStringLiteral("plecPacjent"));
    f.birthPacjent = r.value(QStringLiteral("birthPacjent"));
    f.adrPanstwoPacjent = r.value(QStringLiteral("adrPanstwoPacjent"));
    f.adrKodPacjent = r.value(QStringLiteral("adrKodPacjent"));
    f.adrPocztaPacjent = r.value(QStringLiteral("adrPocztaPacjent"));
    f.adrMscPacjent = r.value(QStringLiteral("adrMscPacjent"));
    f.telPacjent = r.value(QStringLiteral("telPacjent"));
    f.adrUlicaPacjent = r.value(QStringLiteral("adrUlicaPacjent"));
    f.adrUlicaNumerPacjent = r.value(QStringLiteral("adrUlicaNumerPacjent"));
    f.adrNumerMieszkaniaPacjent = r.value(QStringLiteral("adrNumerMieszkaniaPacjent"));
    f.etykietaTeryt = QStringLiteral("TERYT SIMC: ");
}

void readIssuerIds(const Reader &r, RequestFields &f)
{
    f.idLokalnePodmiotu = r.value(QStringLiteral("idLokalnePodmiotu"));
    const bool entity = f.TypWystawcyDokumentu == QLatin1String("2") || f.TypWystawcyDokumentu == QLatin1String("3");
    f.idBiznesowePodmiotuRoot = entity ? QStringLiteral("2.16.840.1.113883.3.4424.2.3.1") : QString();
    f.idPodmiotuExt = r.value(QStringLiteral("idPodmiotuExt"));
    readPatient(r, f);
    f.izba_praktyki = r.value(QStringLiteral("izba_praktyki"));
    f.numerWpisu_praktyki = r.value(QStringLiteral("numerWpisu_praktyki"));
    f.numerRegon_praktyki = r.value(QStringLiteral("numerRegon_praktyki"));
    f.nazwa_praktyki = r.value(QStringLiteral("nazwa_praktyki"));
    f.idPracownikaRoot = r.value(QStringLiteral("idPracownikaRoot"));
    f.idRolaBiznesowa = r.value(QStringLiteral("idRolaBiznesowa"));
    f.nrKsiegiRejestrowej = r.value(QStringLiteral("nrKsiegiRejestrowej"));
    f.nrKsiegiRejestrowejNumer = r.value(QStringLiteral("nrKsiegiRejestrowejNumer"));

    f.izbaPrefiks = beforeDash(f.izba_praktyki);
    f.idMiejscaPracyRoot.clear();
    if (f.TypWystawcyDokumentu == QLatin1String("2")) {
        f.idMiejscaPracyRoot = QStringLiteral("2.16.840.1.113883.3.4424.2.3.2");
    } else if (f.TypWystawcyDokumentu == QLatin1String("3")) {
        f.idMiejscaPracyRoot = QStringLiteral("2.16.840.1.113883.3.4424.2.3.3");
    } else if (f.TypWystawcyDokumentu == QLatin1String("1")) {
        // A medical practice is identified by its register entry, not by an entity id.
        f.numerWpisu_praktyki = f.nrKsiegiRejestrowej;
        f.idBiznesowePodmiotuRoot = kOidRoot + f.izbaPrefiks;
        f.idPodmiotuExt = f.nrKsiegiRejestrowej;
        f.idMiejscaPracyRoot = kOidRoot + f.izbaPrefiks + QStringLiteral(".1");
    }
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
    for (const char *key : {"specjalizacja_1", "specjalizacja_2", "specjalizacja_3"}) {
        const QString value = r.value(QLatin1String(key));
        const QString code = value.left(4);
        const QString name = value.mid(5, 200);
        if (!code.isEmpty()) {
            codes += QLatin1Char('_') + code;
        }
        if (!name.isEmpty()) {
            names += QStringLiteral(", ") + name;
        }
    }
    f.specjalizacjaKod = codes.mid(1).left(100).trimmed();
    f.specjalizacjaNazwy = names.mid(2).left(1000).trimmed();
    f.kilkaSpecjalizacji = f.specjalizacjaKod.contains(QLatin1Char('_'));
}

void readAuthor(const Reader &r, RequestFields &f)
{
    f.idPracownikaExt = r.value(QStringLiteral("idPracownikaExt"));
    f.imie1Pracownik = r.value(QStringLiteral("imie1Pracownik"));
    f.imie2Pracownik = r.value(QStringLiteral("imie2Pracownik"));
    f.nazwiskoPracownik = r.value(QStringLiteral("nazwiskoPracownik"));
    f.zawodMedyczny = r.value(QStringLiteral("zawodMedyczny"));
    f.trybWystawieniaEtykieta = SlownikDanych::wartosc(QStringLiteral("ZZwykla")).trimmed();
    f.idMiejscaPracyExt =
        f.skierowanie ? f.nrKsiegiRejestrowejNumer : f.idPodmiotuExt + QLatin1Char('-') + f.nrKsiegiRejestrowejNumer;
}

void readEntityAndPractice(const Reader &r, RequestFields &f)
{
    const auto v = [&r](const char *key) { return r.value(QLatin1String(key)); };
    f.nazwa_podmiotu = v("nazwa_podmiotu");
    f.nazwa_podmiotu_jedn_komorka = v("nazwa_podmiotu_jedn_komorka");
    f.nazwa_podmiotu_kod_komorka = v("nazwa_podmiotu_kod_komorka");
    f.kod_pocztowy_podmiotu = v("kod_pocztowy_podmiotu");
    f.miasto_podmiotu = v("miasto_podmiotu");
    f.ulica_podmiotu = v("ulica_podmiotu");
    f.numerDomu_podmiotu = v("numerDomu_podmiotu");
    f.numerLokalu_podmiotu = v("numerLokalu_podmiotu");
    f.regon14_podmiotu = v("regon14_podmiotu");
    f.panstwo_praktyki = v("panstwo_praktyki");
    f.kod_pocztowy_praktyki = v("kod_pocztowy_praktyki");
    f.miasto_praktyki = v("miasto_praktyki");
    f.ulica_praktyki = v("ulica_praktyki");
    f.numerDomu_praktyki = v("numerDomu_praktyki");
    f.numerLokalu_praktyki = v("numerLokalu_praktyki");
    f.panstwo_praktyki_miejsce_pracy = v("panstwo_praktyki_miejsce_pracy");
    f.kod_pocztowy_praktyki_miejsce_pracy = v("kod_pocztowy_praktyki_miejsce_pracy");
    f.miasto_praktyki_miejsce_pracy = v("miasto_praktyki_miejsce_pracy");
    f.ulica_praktyki_miejsce_pracy = v("ulica_praktyki_miejsce_pracy");
    f.numerDomu_praktyki_miejsce_pracy = v("numerDomu_praktyki_miejsce_pracy");
    f.numerLokalu_praktyki_miejsce_pracy = v("numerLokalu_praktyki_miejsce_pracy");
    f.miasto_zamieszkania_wystawcy = v("miasto_zamieszkania_wystawcy");
    f.kod_pocztowy_zamieszkania_wystawcy = v("kod_pocztowy_zamieszkania_wystawcy");
    f.ulica_zamieszkania_wystawcy = v("ulica_zamieszkania_wystawcy");
    f.numerDomu_zamieszkania_wystawcy = v("numerDomu_zamieszkania_wystawcy");
    f.numerLokalu_zamieszkania_wystawcy = v("numerLokalu_zamieszkania_wystawcy");
    f.numerTelefonu_zamieszkania_wystawcy = v("numerTelefonu_zamieszkania_wystawcy");
    f.tel_podmiotu = withoutBlanks(v("tel_podmiotu"));
    f.tel_praktyki = withoutBlanks(v("tel_praktyki"));
}

void readCertificates(const Reader &r, RequestFields &f)
{
    // Paths are used exactly as the request gives them.
    f.CertTLS = r.value(QStringLiteral("_CertTLS"));
    f.CertWSS = r.value(QStringLiteral("_CertWSS"));
    f.CertUser = r.value(QStringLiteral("_CertUser"));
    f.CertTLSPass = r.value(QStringLiteral("_CertTLSPass"));
    f.CertWSSPass = r.value(QStringLiteral("_CertWSSPass"));
    f.CertUserPass = r.value(QStringLiteral("_CertUserPass"));
}

void readDates(const Reader &r, RequestFields &f)
{
    f.data_realizacji = r.doc(QStringLiteral("data_realizacji"));
    f.data_realizacji_display = r.doc(QStringLiteral("data_realizacji_display"));
    f.data_wystawienia = r.doc(QStringLiteral("data_wystawienia"));
    if (f.data_wystawienia.isEmpty()) {
        f.data_wystawienia = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    }
    if (f.data_realizacji.isEmpty()) {
        f.data_realizacji = f.data_wystawienia;
    }
    f.data_realizacji_do = r.doc(QStringLiteral("data_realizacji_do"));
    f.data_realizacji_do_display = r.doc(QStringLiteral("data_realizacji_do_display"));
}

void readDrug(const Reader &r, RequestFields &f)
{
    f.lek_ean = r.doc(QStringLiteral("lek_ean"));
    f.lek_idrl = r.doc(QStringLiteral("lek_idrl"));
    f.lek_nazwa = r.doc(QStringLiteral("lek_nazwa"));
    f.lek_postac = r.doc(QStringLiteral("lek_postac"));
    f.lek_dawka = r.doc(QStringLiteral("lek_dawka"));
    f.lek_opakowanieWielkosc = r.doc(QStringLiteral("lek_opakowanieWielkosc"));
    f.lek_opakowanieWielkoscJednostka =
        r.doc(QStringLiteral("lek_opakowanieWielkoscJednostka")).replace(QLatin1Char(' '), QChar(0x00A0));
    f.lek_liczba = withPoint(r.doc(QStringLiteral("lek_liczba")));
    f.lek_dawkowanie = r.doc(QStringLiteral("lek_dawkowanie"));
    f.lek_informacja_dla_osoby_wydajacej = r.doc(QStringLiteral("lek_informacja_dla_osoby_wydajacej"));
    if (f.lek_informacja_dla_osoby_wydajacej.isEmpty()) {
        f.lek_informacja_dla_osoby_wydajacej = QStringLiteral("brak");
    }
    f.lek_odplatnosc = r.doc(QStringLiteral("lek_odplatnosc"));
    f.lek_NZ = r.doc(QStringLiteral("lek_NZ"));
    f.lek_receptura_opakowanie = r.doc(QStringLiteral("lek_receptura_opakowanie"));
    if (f.lek_receptura_opakowanie.isEmpty()) {
        f.lek_receptura_opakowanie = QStringLiteral("pojemnik");
    }
    f.lek_receptura_opakowanie_ilosc = withPoint(r.doc(QStringLiteral("lek_receptura_opakowanie_ilosc")));
    if (f.lek_receptura_opakowanie_ilosc.isEmpty()) {
        f.lek_receptura_opakowanie_ilosc = QStringLiteral("1");
    }

    f.refundacjaRecepty.clear();
    f.refundacja_kod_platnika_autora = r.value(QStringLiteral("refundacja_kod_platnika_autora")).left(2).trimmed();
    if (!f.skierowanie) {
        f.refundacja_powod = r.doc(QStringLiteral("lek_refundacja_powod"));
        f.refundacja_uprawnienia = r.doc(QStringLiteral("lek_refundacja_uprawnienia"));
        f.refundacja_dokument = r.doc(QStringLiteral("lek_refundacja_dokument"));
        f.refundacja_dokument_typ = r.doc(QStringLiteral("lek_refundacja_dokument_typ"));
        f.refundacjaRecepty = f.lek_odplatnosc == QLatin1String("100%") ? QStringLiteral("Nie") : kTak;
    }
    f.lek_receptura_ilosc = withPoint(r.doc(QStringLiteral("lek_receptura_ilosc")));
    f.lek_receptura_jednostka = r.doc(QStringLiteral("lek_receptura_jednostka"));
}

} // namespace

const QString &RequestReader::bladLiczbyRecept()
{
    static const QString text = QStringLiteral("Nieprawidłowa liczba recept w zapytaniu!!!");
    return text;
}

QString RequestReader::bladPlatformyTestowej(const QString &value)
{
    return QStringLiteral("Nieprawidłowa wartość platforma_testowa w zapytaniu: \"%1\" (dozwolone: Tak, Nie)")
        .arg(value);
}

QString RequestReader::czytajDane(const NameValueList &request, const QString &prefix, RequestFields &f)
{
    const Reader r(request, prefix);

    const int count = documentCount(r.value(QStringLiteral("recepty_ilosc")));
    readSwitches(r, f);
    const QString platform = r.value(QStringLiteral("platforma_testowa"));

    f.refundacja_umowa_skierowanie = r.value(QStringLiteral("refundacja_umowa_skierowanie"));
    f.refundacja_powod = r.value(QStringLiteral("refundacja_powod"));
    f.refundacja_uprawnienia = r.value(QStringLiteral("refundacja_uprawnienia"));
    f.refundacja_dokument = r.value(QStringLiteral("refundacja_dokument"));
    f.refundacja_dokument_typ = r.value(QStringLiteral("refundacja_dokument_typ"));

    readReferral(r, f.skierowanieDane);
    const bool referral = f.skierowanie || f.skierowanieAnulowanie;
    // A count that cannot be honoured stops the request: never send fewer or other documents than asked.
    f.recepty_ilosc = referral && count >= 1 && count <= 5 ? 1 : count;
    if (f.anulowanieRecepty || f.skierowanieAnulowanie) {
        f.anulowanaReceptaKlucz = r.value(QStringLiteral("anulowanaReceptaKlucz"));
        f.anulowanaReceptaData = r.value(QStringLiteral("anulowanaReceptaData"));
        f.anulowanaReceptaDataDisplay = r.value(QStringLiteral("anulowanaReceptaDataDisplay"));
        f.anulowanaReceptaNumer = r.value(QStringLiteral("anulowanaReceptaNumer"));
    }
    f.TypWystawcyDokumentu = r.value(QStringLiteral("_TypWystawcyDokumentu"));

    f.receptaTyp = r.doc(QStringLiteral("receptaTyp"));
    f.lekPsychotropowy = r.doc(QStringLiteral("lek_psychotropowy")) == QLatin1String("T");
    f.lekKontrolowany = f.receptaTyp == QLatin1String("Rpw") || f.lekPsychotropowy;
    f.receptaRodzaj = r.doc(QStringLiteral("receptaRodzaj"));
    f.receptaRpwISC = r.doc(QStringLiteral("receptaRpwISC"));
    f.receptaRpwJednostka = r.doc(QStringLiteral("receptaRpwJednostka"));

    readIssuerIds(r, f);
    readSpecialties(r, f);
    readAuthor(r, f);
    readEntityAndPractice(r, f);

    f.receptaZWPAPF = r.doc(QStringLiteral("receptaZWPAPF"));
    f.proAuctoreProFamilia = f.receptaZWPAPF == QLatin1String("1") || f.receptaZWPAPF == QLatin1String("2");
    readCertificates(r, f);
    readDates(r, f);
    readDrug(r, f);

    if (count < 1 || count > 5) {
        return bladLiczbyRecept();
    }
    if (platform != kTak && platform != QLatin1String("Nie")) {
        return bladPlatformyTestowej(platform);
    }
    return {};
}

QString RequestReader::dekodujNowaLinie(const QString &text)
{
    QString decoded = text;
    decoded.replace(QStringLiteral("#$#"), QStringLiteral("\r\n"));
    // Trim as Delphi's Trim does: every character up to and including the blank counts.
    qsizetype begin = 0;
    qsizetype end = decoded.size();
    while (begin < end && decoded.at(begin).unicode() <= 0x20) {
        ++begin;
    }
    while (end > begin && decoded.at(end - 1).unicode() <= 0x20) {
        --end;
    }
    return decoded.mid(begin, end - begin);
}
