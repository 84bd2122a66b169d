/*
 * Moves the e-prescription settings between the control texts in pola and a Name=Value record
 * built with NameValueList. The key tables pair each record key with the control that holds its
 * text. Zbuduj walks the tables in a fixed order chosen by typ, and Czytaj walks them back, so a
 * key's place in the tables decides its place in the record. The second common key has no fixed
 * name: nazwaKsiegi picks it from the type. The practice and entity groups share most control
 * names, so one set of edits holds whichever group the type selects.
 */
#include "registers/UstawieniaERecepty.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"

#include <QList>
#include <QStringList>

namespace {

namespace Z = PlikiWymiany::Zapytanie;

// A record key and the control whose text it holds.
struct KluczERecepty {
    // Empty only for the registry-book entry; both loops over kWspolne test isEmpty to put the
    // nazwaKsiegi name in its place.
    QLatin1String nazwa;
    // The key into pola, equal to the control's objectName.
    const char *kontrolka;
};

// Keys 1 to 14, written whenever a type is chosen; the second one is named after the type.
const QList<KluczERecepty> kWspolne = {
    {Z::idLokalnePodmiotu, "idLokalnePodmiotu"},
    {QLatin1String(), "nrKsiegiRejestrowej"},
    {Z::nrKsiegiRejestrowejNumer, "nrKsiegiRejestrowejNumer"},
    {Z::idRolaBiznesowa, "idRolaBiznesowa"},
    {Z::idPracownikaExt, "idPracownikaExt"},
    {Z::specjalizacja_1, "specjalizacja_1"},
    {Z::specjalizacja_2, "specjalizacja_2"},
    {Z::specjalizacja_3, "specjalizacja_3"},
    {Z::imie1Pracownik, "imie1Pracownik"},
    {Z::imie2Pracownik, "imie2Pracownik"},
    {Z::nazwiskoPracownik, "nazwiskoPracownik"},
    {Z::zawodMedyczny, "zawodMedyczny"},
    {Z::refundacja_kod_platnika_autora, "AdvComboBoxAutorRefundacja"},
    {Z::refundacja_umowa_skierowanie, "refundacja_umowa_skierowanie"},
};

// The practice group of type 0 (after izba_praktyki).
const QList<KluczERecepty> kPraktyka = {
    {Z::panstwo_praktyki, "panstwo"},
    {Z::kod_pocztowy_praktyki, "kod_pocztowy"},
    {Z::miasto_praktyki, "miasto"},
    {Z::ulica_praktyki, "ulica"},
    {Z::numerDomu_praktyki, "numerDomu"},
    {Z::numerLokalu_praktyki, "numerLokalu"},
    {Z::numerRegon_praktyki, "numerRegon_p"},
    {Z::nazwa_praktyki, "nazwa_p"},
    {Z::tel_praktyki, "tel_p"},
};

// The place of work, written only for type 0 but read by Czytaj whatever the type.
const QList<KluczERecepty> kMiejscePracy = {
    {Z::panstwo_praktyki_miejsce_pracy, "panstwo_praktyki_miejsce_pracy"},
    {Z::kod_pocztowy_praktyki_miejsce_pracy, "kod_pocztowy_praktyki_miejsce_pracy"},
    {Z::miasto_praktyki_miejsce_pracy, "miasto_praktyki_miejsce_pracy"},
    {Z::ulica_praktyki_miejsce_pracy, "ulica_praktyki_miejsce_pracy"},
    {Z::numerDomu_praktyki_miejsce_pracy, "numerDomu_praktyki_miejsce_pracy"},
    {Z::numerLokalu_praktyki_miejsce_pracy, "numerLokalu_praktyki_miejsce_pracy"},
};

// The entity group of types 1 and 2.
const QList<KluczERecepty> kPodmiot = {
    {Z::panstwo_podmiotu, "panstwo"},
    {Z::kod_pocztowy_podmiotu, "kod_pocztowy"},
    {Z::miasto_podmiotu, "miasto"},
    {Z::ulica_podmiotu, "ulica"},
    {Z::numerDomu_podmiotu, "numerDomu"},
    {Z::numerLokalu_podmiotu, "numerLokalu"},
    {Z::regon14_podmiotu, "numerRegon_p"},
    {Z::nazwa_podmiotu, "nazwa_p"},
    {Z::tel_podmiotu, "tel_p"},
    {Z::nazwa_podmiotu_jedn_komorka, "AdvEditNazwaJedKom"},
    {Z::nazwa_podmiotu_kod_komorka, "AdvEditKomorkaKod"},
};

// The issuer's residence, written for every type, including none.
const QList<KluczERecepty> kZamieszkanie = {
    {Z::miasto_zamieszkania_wystawcy, "miasto_zamieszkania_wystawcy"},
    {Z::kod_pocztowy_zamieszkania_wystawcy, "kod_pocztowy_zamieszkania_wystawcy"},
    {Z::ulica_zamieszkania_wystawcy, "ulica_zamieszkania_wystawcy"},
    {Z::numerDomu_zamieszkania_wystawcy, "numerDomu_zamieszkania_wystawcy"},
    {Z::numerLokalu_zamieszkania_wystawcy, "numerLokalu_zamieszkania_wystawcy"},
    {Z::numerTelefonu_zamieszkania_wystawcy, "numerTelefonu_zamieszkania_wystawcy"},
};

// Certificates and their passwords: stored exactly as typed.
const QList<KluczERecepty> kCertyfikaty = {
    {Z::CertTLS, "CertTLS"},
    {Z::CertTLSPass, "CertTLSPass"},
    {Z::CertWSS, "CertWSS"},
    {Z::CertWSSPass, "CertWSSPass"},
    {Z::CertUser, "CertUser"},
    {Z::CertUserPass, "CertUserPass"},
};

// Written only for type 0, directly after the common keys and before the practice group.
const KluczERecepty kIzba = {Z::izba_praktyki, "izba_praktyki"};
// Czytaj compares against this exactly, so any other stored value, "tak" included, reads as off.
const QString kTak = QStringLiteral("Tak");

QString nazwaKsiegi(int typ)
{
    // Type -1 also gets idPodmiotuExt, which matters when Czytaj finds no valid type.
    return typ == 0 ? Z::nrKsiegiRejestrowej : Z::idPodmiotuExt;
}

QString tekstPrzelacznika(bool wlaczony)
{
    return wlaczony ? kTak : QStringLiteral("Nie");
}

} // namespace

const QStringList &UstawieniaERecepty::Kontrolki()
{
    // Built once. kPodmiot is left out of the loop because its first nine controls share names
    // with kPraktyka; its last two are appended by name below, which gives 44 names in all.
    static const QStringList kontrolki = [] {
        QStringList lista;
        for (const QList<KluczERecepty> *grupa : {&kWspolne, &kPraktyka, &kMiejscePracy, &kZamieszkanie, &kCertyfikaty})
            for (const KluczERecepty &k : *grupa)
                lista << QString::fromLatin1(k.kontrolka);
        lista << QString::fromLatin1(kIzba.kontrolka) << QStringLiteral("AdvEditNazwaJedKom")
              << QStringLiteral("AdvEditKomorkaKod");
        return lista;
    }();
    return kontrolki;
}

QString UstawieniaERecepty::Zbuduj() const
{
    NameValueList rekord;
    // Appends each control's text under the group's fixed key; it does not substitute nazwaKsiegi,
    // so it is used only for groups in which every key is named.
    const auto dopisz = [&](const QList<KluczERecepty> &grupa, bool przytnij) {
        for (const KluczERecepty &k : grupa) {
            const QString wartosc = pole(QString::fromLatin1(k.kontrolka));
            rekord.append(QString(k.nazwa), przytnij ? Teksty::Przytnij(wartosc) : wartosc);
        }
    };
    // Without a valid type, none of the common, chamber, practice or entity keys is written, and
    // the record starts with the residence keys.
    if (typ >= 0 && typ <= 2) {
        for (const KluczERecepty &k : kWspolne) {
            const QString nazwa = !k.nazwa.isEmpty() ? QString(k.nazwa) : nazwaKsiegi(typ);
            rekord.append(nazwa, Teksty::Przytnij(pole(QString::fromLatin1(k.kontrolka))));
        }
        if (typ == 0) {
            // Type 0 writes the chamber, the practice and the place of work, in that order; types
            // 1 and 2 write only the entity group.
            dopisz({kIzba}, true);
            dopisz(kPraktyka, true);
            dopisz(kMiejscePracy, true);
        } else {
            dopisz(kPodmiot, true);
        }
    }
    dopisz(kZamieszkanie, true);
    rekord.append(Z::platforma_testowa, tekstPrzelacznika(platformaTestowa));
    rekord.append(Z::pokazErecepty, tekstPrzelacznika(pokazErecepty));
    rekord.append(Z::zapiszRecepte, tekstPrzelacznika(zapiszRecepte));
    dopisz(kCertyfikaty, false);
    // The stored number is one more than typ (0 gives "1", 2 gives "3"), and no type gives "0";
    // Czytaj reverses this.
    rekord.append(Z::TypWystawcyDokumentu, typ >= 0 && typ <= 2 ? QString::number(typ + 1) : QStringLiteral("0"));
    return rekord.text();
}

UstawieniaERecepty UstawieniaERecepty::Czytaj(const QString &tekst)
{
    const NameValueList rekord(tekst);
    UstawieniaERecepty u;
    // Overwrites pola by control name, so with the shared names only the last group read for those
    // controls is kept.
    const auto czytaj = [&](const QList<KluczERecepty> &grupa) {
        for (const KluczERecepty &k : grupa)
            u.pola[QString::fromLatin1(k.kontrolka)] = rekord.value(QString(k.nazwa));
    };
    // 1. certificates
    czytaj(kCertyfikaty);
    // 2. issuer type: the stored number minus one; anything but 1..3 means none
    bool liczba = false;
    const int zapisany = rekord.value(Z::TypWystawcyDokumentu).toInt(&liczba);
    // Example: "2" gives typ 1; "0", "4" or "abc" give -1.
    u.typ = liczba && zapisany >= 1 && zapisany <= 3 ? zapisany - 1 : -1;
    // 3. the OID, the registry book under the type's name, keys 3 to 14 and the chamber
    for (const KluczERecepty &k : kWspolne) {
        // Uses the type decoded just above, so the registry book is read under the same key Zbuduj
        // wrote it with; the type must be read before this loop.
        const QString nazwa = !k.nazwa.isEmpty() ? QString(k.nazwa) : nazwaKsiegi(u.typ);
        u.pola[QString::fromLatin1(k.kontrolka)] = rekord.value(nazwa);
    }
    czytaj({kIzba});
    // 4. the practice or the entity group into the shared edits
    czytaj(u.typ == 0 ? kPraktyka : kPodmiot);
    // 5. switches: exactly "Tak"
    u.platformaTestowa = rekord.value(Z::platforma_testowa) == kTak;
    u.pokazErecepty = rekord.value(Z::pokazErecepty) == kTak;
    u.zapiszRecepte = rekord.value(Z::zapiszRecepte) == kTak;
    // 6. place of work and residence, whatever the type
    czytaj(kMiejscePracy);
    czytaj(kZamieszkanie);
    return u;
}
