/*
 * Checks the values of a practice profile before it is saved, picks the password value to store,
 * and writes the row. Sprawdz runs the name and password checks of mode 1 first, then the
 * e-prescription checks of sprawdzERecepte, and returns only the first failure. Each failure names
 * the control it is about, so the editor can point at it. Zapisz is meant to run after Sprawdz has
 * passed: it fills the row from the editor's data, writes it through ProfilZapisWBazie, and copies
 * the saved values back into the editor's record only when the row was written.
 */
#include "registers/ZapisProfilu.h"

#include "common/PlikiWymiany.h"
#include "data/KomunikatBazy.h"
#include "data/ProfilZapisWBazie.h"
#include "registers/HasloProfilu.h"
#include "registers/ListyProfilu.h"

#include <array>
#include <functional>

namespace {

namespace Z = PlikiWymiany::Zapytanie;

using Wynik = std::optional<BladZapisu>;

// Leading text of most e-prescription messages; the OID prefix check, the list mismatch message
// and the certificate password messages carry other text.
const QString kUstawienia = QStringLiteral("Ustawienia E-Recepty: ");

// Only ASCII 0–9 count, so "١٢" or "1 2" fail. An empty text passes, but sprawdzPole rejects empty
// text before it calls this.
bool cyfry(const QString &tekst)
{
    for (const QChar c : tekst)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The common refusal: it never asks for the OID prefix to be put into the field.
Wynik blad(const QString &komunikat, const QString &kontrolka)
{
    return BladZapisu{komunikat, kontrolka, false};
}

// A required edit; with dlugosci it must also be digits only, of one of those lengths.
Wynik sprawdzPole(const UstawieniaERecepty &u, const QString &kontrolka, const QString &komunikat,
                  const QList<int> &dlugosci = {})
{
    // Example with dlugosci {2, 3}: "01" and "001" pass, "1" fails on its length, and "0a" fails
    // on cyfry. Without dlugosci any non-empty text passes.
    const QString tekst = u.pole(kontrolka);
    if (tekst.isEmpty())
        return blad(komunikat, kontrolka);
    if (!dlugosci.isEmpty() && !(cyfry(tekst) && dlugosci.contains(int(tekst.size()))))
        return blad(komunikat, kontrolka);
    return std::nullopt;
}

Wynik haslo(const UstawieniaERecepty &u, const QString &plik, const QString &nazwa)
{
    // With no certificate file chosen there is nothing to check. With a file chosen, its password
    // field is the file control's name followed by "Pass", and it must not be empty. The refusal
    // points at that password field, not at the file.
    if (u.pole(plik).isEmpty() || !u.pole(plik + QStringLiteral("Pass")).isEmpty())
        return std::nullopt;
    return blad(QStringLiteral("Ustawienia E-Recepty -> Certyfikaty: Wypełnij pole [%1]!").arg(nazwa),
                plik + QStringLiteral("Pass"));
}

// The field gets the fixed beginning back in place of what it holds: the refusal says so, naming
// what was typed, which the field no longer shows.
QString PrefiksWPolu(const QString &tekst)
{
    // The field already shows just the prefix, so the message adds no note.
    if (tekst == ZapisProfilu::PrefiksOid())
        return {};
    const QString dopisz = QStringLiteral(" – dopisz do niego X.");
    if (tekst.isEmpty())
        return QStringLiteral("\r\n\r\nW pole [OID] wpisano stały początek numeru") + dopisz;
    return QStringLiteral("\r\n\r\nWpisany numer „%1” zastąpiono w polu [OID] stałym początkiem numeru").arg(tekst)
           + dopisz;
}

// Three outcomes. Text without the prefix, or only the prefix, is refused with wstawPrefiksOid
// set, and the editor then replaces the field with the prefix. Text that holds the prefix after
// other characters gets a plain refusal. Text that starts with the prefix and has more after it
// passes.
Wynik oid(const UstawieniaERecepty &u)
{
    const QString p = ZapisProfilu::PrefiksOid();
    const QString tekst = u.pole(Z::idLokalnePodmiotu);
    // Examples: "1.2.3" gives -1, the first case, and the note names "1.2.3". Empty text also
    // gives -1, and the note says the prefix was put in. The prefix with "5" after it gives 0 and
    // passes.
    const qsizetype gdzie = tekst.indexOf(p);
    if (tekst == p || gdzie < 0)
        return BladZapisu{kUstawienia
                              + QStringLiteral("Wpisz prawidłowy numer OID.\r\nPrawidłowy numer OID ma format: ")
                              + QStringLiteral("2.16.840.1.113883.3.4424.2.7.X")
                              + QStringLiteral("\r\n\r\ngdzie X - to indywidualny numer nadany placówce/praktyce.")
                              + PrefiksWPolu(tekst),
                          Z::idLokalnePodmiotu,
                          true};
    if (gdzie != 0)
        return blad(kUstawienia + QStringLiteral("Numer OID musi się zaczynać od cyfr 2.16 .."), Z::idLokalnePodmiotu);
    return std::nullopt;
}

Wynik sprawdzListe(const UstawieniaERecepty &u, const QString &kontrolka, const QString &etykieta,
                   const QString &komunikat, bool puste = false)
{
    // The allowed items come from ListyProfilu for the same control name that supplies the text.
    return ZapisProfilu::SprawdzListe(
        u.pole(kontrolka), ListyProfilu::Lista(kontrolka), etykieta, komunikat, puste, kontrolka);
}

Wynik wypelnij(const UstawieniaERecepty &u, const QString &kontrolka, const QString &etykieta)
{
    return sprawdzPole(u, kontrolka, kUstawienia + QStringLiteral("Wypełnij pole [%1]!").arg(etykieta));
}

// The controls of an address in the order they are checked: town, postcode, street, house number.
Wynik sprawdzAdres(const UstawieniaERecepty &u, const std::array<QString, 4> &kontrolki)
{
    // Labels are paired with kontrolki by index, so the two arrays must keep the same order.
    const QString etykiety[] = {
        QStringLiteral("Miasto"), QStringLiteral("Kod pocz."), QStringLiteral("Ulica"), QStringLiteral("Numer")};
    for (std::size_t i = 0; i < kontrolki.size(); ++i)
        if (auto b = wypelnij(u, kontrolki[i], etykiety[i]))
            return b;
    return std::nullopt;
}

// Checks a to u of a chosen issuer type, in their order.
Wynik sprawdzERecepte(const UstawieniaERecepty &u)
{
    // Copied once here; the steps below that depend on the issuer type read this copy.
    const int typ = u.typ;
    // The lambdas capture by reference and run only in the loop below, one at a time, until the
    // first refusal. Reordering the list changes which error the user sees first when several
    // fields are wrong.
    const QList<std::function<Wynik()>> kroki = {
        [&] { return haslo(u, QStringLiteral("CertTLS"), QStringLiteral("Hasło do certyfikat TLS")); },
        [&] { return haslo(u, QStringLiteral("CertWSS"), QStringLiteral("Hasło do Certyfikat WSS")); },
        [&] { return haslo(u, QStringLiteral("CertUser"), QStringLiteral("Hasło do Certyfikat Użytkownika")); },
        [&] { return oid(u); },
        [&] {
            return sprawdzListe(u,
                                Z::idRolaBiznesowa,
                                QStringLiteral("Rola biznesowa"),
                                kUstawienia + QStringLiteral("Wypełnij pole [Rola biznesowa]!"));
        },
        [&] {
            // Only issuer type 0 must pick an Izba praktyki; every other type skips this step.
            return typ != 0 ? Wynik()
                            : sprawdzListe(u,
                                           Z::izba_praktyki,
                                           QStringLiteral("Izba praktyki"),
                                           kUstawienia + QStringLiteral("Wypełnij pole [Izba praktyki]!"));
        },
        [&] {
            // Refused when empty or when it is anything other than exactly 12 digits.
            return sprawdzPole(u,
                               Z::nrKsiegiRejestrowej,
                               kUstawienia + QStringLiteral("Numer księgi rejestrowej musi mieć 12 cyfr!"),
                               {12});
        },
        [&] {
            return sprawdzPole(
                u,
                Z::nrKsiegiRejestrowejNumer,
                kUstawienia
                    + QStringLiteral("Kod miejsca przypisany do rodzaju działalności leczniczej w tym "
                                     "Rejestrze musi zawierać 2 lub 3 cyfry (np. 01, 02 lub 001, 002 itp.)!"),
                {2, 3});
        },
        [&] { return wypelnij(u, Z::imie1Pracownik, QStringLiteral("Imię")); },
        [&] { return wypelnij(u, Z::nazwiskoPracownik, QStringLiteral("Nazwisko")); },
        [&] { return wypelnij(u, Z::idPracownikaExt, QStringLiteral("Numer PWZ")); },
        [&] {
            return sprawdzListe(u,
                                Z::zawodMedyczny,
                                QStringLiteral("Zawód medyczny"),
                                kUstawienia + QStringLiteral("Wypełnij pole [Zawód medyczny]!"));
        },
        [&] {
            // The array index is i - 1, while i itself numbers the label from 1 to 3.
            const QLatin1String specjalizacje[] = {Z::specjalizacja_1, Z::specjalizacja_2, Z::specjalizacja_3};
            for (int i = 1; i <= 3; ++i)
                if (auto b = sprawdzListe(
                        u, specjalizacje[i - 1], QStringLiteral("Specjalizacja #%1").arg(i), QString(), true))
                    return b;
            return Wynik();
        },
        [&] {
            return sprawdzPole(
                u, QStringLiteral("nazwa_p"), kUstawienia + QStringLiteral("Nazwa podmiotu/praktyki musi być podana!"));
        },
        [&] {
            // The inverse of the type 0 steps: every type except 0 must name its unit.
            return typ == 0 ? Wynik()
                            : sprawdzPole(u,
                                          QStringLiteral("AdvEditNazwaJedKom"),
                                          kUstawienia + QStringLiteral("Nazwa jednostki/komórki musi być podana!"));
        },
        [&] {
            // The same REGON field is checked with 9 digits for type 0 and 14 for type 1. Any
            // other type, for example 2, gets no REGON check.
            return typ != 0 ? Wynik()
                            : sprawdzPole(u,
                                          QStringLiteral("numerRegon_p"),
                                          kUstawienia + QStringLiteral("Numer REGON musi mieć 9 cyfr!"),
                                          {9});
        },
        [&] {
            return typ != 1 ? Wynik()
                            : sprawdzPole(u,
                                          QStringLiteral("numerRegon_p"),
                                          kUstawienia + QStringLiteral("Numer REGON musi mieć 14 cyfr!"),
                                          {14});
        },
        [&] {
            return sprawdzPole(
                u, QStringLiteral("tel_p"), kUstawienia + QStringLiteral("Pole [Telefon] musi być wypełnione!"));
        },
        [&] {
            return sprawdzListe(u,
                                QStringLiteral("AdvComboBoxAutorRefundacja"),
                                QStringLiteral("Refundacja Oddział NFZ "),
                                kUstawienia
                                    + QStringLiteral("Pole [Oddział NFZ] musi być wypełnione.\r\n{Jeżeli nie masz "
                                                     "umowy to należy wybrać z listy X}!"));
        },
        [&] {
            return sprawdzAdres(u,
                                {QStringLiteral("miasto"),
                                 QStringLiteral("kod_pocztowy"),
                                 QStringLiteral("ulica"),
                                 QStringLiteral("numerDomu")});
        },
        [&] {
            // The second address, the practice's place of work, is required only for type 0.
            return typ != 0 ? Wynik()
                            : sprawdzAdres(u,
                                           {Z::miasto_praktyki_miejsce_pracy,
                                            Z::kod_pocztowy_praktyki_miejsce_pracy,
                                            Z::ulica_praktyki_miejsce_pracy,
                                            Z::numerDomu_praktyki_miejsce_pracy});
        },
    };
    for (const auto &krok : kroki)
        if (auto b = krok())
            return b;
    return std::nullopt;
}

} // namespace

// The password counts as kept when protection is on, both new-password edits were left empty, and
// HasloProfilu finds a password in the stored value.
bool ZapisProfilu::hasloZachowane(const DaneZapisuProfilu &d)
{
    return d.hasloWlaczone && d.haslo1.isEmpty() && d.haslo2.isEmpty() && HasloProfilu::MaHaslo(d.zapisaneHaslo);
}

std::optional<BladZapisu> ZapisProfilu::SprawdzListe(const QString &tekst, const QStringList &pozycje,
                                                     const QString &etykieta, const QString &komunikat, bool puste,
                                                     const QString &kontrolka)
{
    // An empty text passes only when puste is set; otherwise the caller's komunikat is shown. A
    // filled text gets the list message built from etykieta instead.
    if (tekst.isEmpty())
        return puste ? Wynik() : blad(komunikat, kontrolka);
    for (const QString &p : pozycje)
        if (p.compare(tekst, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    return blad(QStringLiteral("Dla pola [%1] należy wybrać wartość z listy").arg(etykieta), kontrolka);
}

std::optional<BladZapisu> ZapisProfilu::Sprawdz(const DaneZapisuProfilu &d)
{
    // The profile name and password checks apply only in mode 1; other modes go straight to the
    // e-prescription checks.
    if (d.tryb == 1) {
        if (d.nazwaProfilu.isEmpty())
            return blad(QStringLiteral("Nazwa profilu nie może być pusta!"), QStringLiteral("AdvEditProfil"));
        // A kept password skips both checks. Turning protection on with empty edits and no stored
        // password still fails on the 3-character minimum.
        if (d.hasloWlaczone && !hasloZachowane(d)) {
            if (d.haslo1.size() < 3)
                return blad(QStringLiteral("Hasło powinno zawierać przynajmniej 3 znaki!"),
                            QStringLiteral("AdvEditPass1KD"));
            // Compared as typed: the password is stored as typed, so a trimmed match could keep
            // a password nobody can type.
            if (d.haslo1 != d.haslo2)
                return blad(QStringLiteral("Błędne potwierdzenie hasła!"), QStringLiteral("AdvEditPass2KD"));
        }
    }
    // Issuer type -1 skips every e-prescription check, so only the mode 1 checks above can refuse.
    if (d.ustawienia.typ == -1)
        return std::nullopt;
    return sprawdzERecepte(d.ustawienia);
}

QString ZapisProfilu::HasloDoZapisu(const DaneZapisuProfilu &d)
{
    // Without the password page (mode 4) the stored password stays as it is.
    if (d.tryb != 1)
        return d.zapisaneHaslo;
    // In mode 1 with protection off, an empty PASS is written, which drops any stored password.
    if (!d.hasloWlaczone)
        return QString();
    if (hasloZachowane(d))
        return d.zapisaneHaslo;
    // A new password is stored only as HasloProfilu's hash of haslo1. haslo2 matched it in
    // Sprawdz.
    return HasloProfilu::Skrot(d.haslo1);
}

Rezultat<ZmianaWiersza> ZapisProfilu::Zapisz(TDataModuleFak &dm, const DaneZapisuProfilu &dane,
                                             _ReceptaWystawcaInfo wiersz, _ReceptaWystawcaInfo &profil)
{
    // wiersz is a copy; it takes the row identity from profil so the write targets the edited
    // profile.
    wiersz.ids = profil.ids;
    wiersz.PROFIL_NAZWA = dane.nazwaProfilu;
    wiersz.ereceptadane = dane.ustawienia.Zbuduj();
    wiersz.pass = HasloDoZapisu(dane);
    // The flag tells ProfilZapisWBazie whether the write is in mode 1. wczytany carries the state
    // the editor loaded, for the change check described in the header.
    const Rezultat<ZmianaWiersza> zmiana = ProfilZapisWBazie::ZapiszProfil(dm, wiersz, dane.tryb == 1, dane.wczytany);
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(NieZapisano(), zmiana.blad()));
    // Any other ZmianaWiersza value is passed back unchanged, and profil keeps its old values.
    if (*zmiana == ZmianaWiersza::Zapisana)
        KopiujZapisane(wiersz, profil);
    return zmiana;
}

void ZapisProfilu::KopiujZapisane(const _ReceptaWystawcaInfo &z, _ReceptaWystawcaInfo &p)
{
    // ids and pass are not copied, so profil keeps its own.
    p.ereceptadane = z.ereceptadane;
    p.nazwa1 = z.nazwa1;
    p.nazwa2 = z.nazwa2;
    p.nazwa3 = z.nazwa3;
    p.nazwa4 = z.nazwa4;
    p.nazwa5 = z.nazwa5;
    p.nazwa6 = z.nazwa6;
    p.ID_OU_SW = z.ID_OU_SW;
    p.TYP_PROFILU = z.TYP_PROFILU;
    p.NIL_POKAZKODY = z.NIL_POKAZKODY;
    p.TYP_PROFILU_BEZNUMEROW = z.TYP_PROFILU_BEZNUMEROW;
    p.LekarzImie = z.LekarzImie;
    p.LekarzaNaz = z.LekarzaNaz;
    p.LekarzSpecjalizacja = z.LekarzSpecjalizacja;
    p.LekarzPWZ = z.LekarzPWZ;
    p.LekarzTelefon = z.LekarzTelefon;
    p.LekarzPokazDane = z.LekarzPokazDane;
    p.PROFIL_NAZWA = z.PROFIL_NAZWA;
    p.Pieczatka = z.Pieczatka;
    p.logoBadanie = z.logoBadanie;
    p.msc = z.msc;
    p.receptaDrukWymiary = z.receptaDrukWymiary;
    p.receptaDrukZestaw = z.receptaDrukZestaw;
}
