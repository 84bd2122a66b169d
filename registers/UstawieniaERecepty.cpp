#include "registers/UstawieniaERecepty.h"

#include "common/NameValueList.h"
#include "common/Przytnij.h"

#include <QList>
#include <QStringList>

namespace {

// A record key and the control whose text it holds.
struct KluczERecepty {
    const char *nazwa;
    const char *kontrolka;
};

// Keys 1 to 14, written whenever a type is chosen; the second one is named after the type.
const QList<KluczERecepty> kWspolne = {
    {"idLokalnePodmiotu", "idLokalnePodmiotu"},
    {"", "nrKsiegiRejestrowej"},
    {"nrKsiegiRejestrowejNumer", "nrKsiegiRejestrowejNumer"},
    {"idRolaBiznesowa", "idRolaBiznesowa"},
    {"idPracownikaExt", "idPracownikaExt"},
    {"specjalizacja_1", "specjalizacja_1"},
    {"specjalizacja_2", "specjalizacja_2"},
    {"specjalizacja_3", "specjalizacja_3"},
    {"imie1Pracownik", "imie1Pracownik"},
    {"imie2Pracownik", "imie2Pracownik"},
    {"nazwiskoPracownik", "nazwiskoPracownik"},
    {"zawodMedyczny", "zawodMedyczny"},
    {"refundacja_kod_platnika_autora", "AdvComboBoxAutorRefundacja"},
    {"refundacja_umowa_skierowanie", "refundacja_umowa_skierowanie"},
};

// The practice group of type 0 (after izba_praktyki).
const QList<KluczERecepty> kPraktyka = {
    {"panstwo_praktyki", "panstwo"},
    {"kod_pocztowy_praktyki", "kod_pocztowy"},
    {"miasto_praktyki", "miasto"},
    {"ulica_praktyki", "ulica"},
    {"numerDomu_praktyki", "numerDomu"},
    {"numerLokalu_praktyki", "numerLokalu"},
    {"numerRegon_praktyki", "numerRegon_p"},
    {"nazwa_praktyki", "nazwa_p"},
    {"tel_praktyki", "tel_p"},
};

const QList<KluczERecepty> kMiejscePracy = {
    {"panstwo_praktyki_miejsce_pracy", "panstwo_praktyki_miejsce_pracy"},
    {"kod_pocztowy_praktyki_miejsce_pracy", "kod_pocztowy_praktyki_miejsce_pracy"},
    {"miasto_praktyki_miejsce_pracy", "miasto_praktyki_miejsce_pracy"},
    {"ulica_praktyki_miejsce_pracy", "ulica_praktyki_miejsce_pracy"},
    {"numerDomu_praktyki_miejsce_pracy", "numerDomu_praktyki_miejsce_pracy"},
    {"numerLokalu_praktyki_miejsce_pracy", "numerLokalu_praktyki_miejsce_pracy"},
};

// The entity group of types 1 and 2.
const QList<KluczERecepty> kPodmiot = {
    {"panstwo_podmiotu", "panstwo"},
    {"kod_pocztowy_podmiotu", "kod_pocztowy"},
    {"miasto_podmiotu", "miasto"},
    {"ulica_podmiotu", "ulica"},
    {"numerDomu_podmiotu", "numerDomu"},
    {"numerLokalu_podmiotu", "numerLokalu"},
    {"regon14_podmiotu", "numerRegon_p"},
    {"nazwa_podmiotu", "nazwa_p"},
    {"tel_podmiotu", "tel_p"},
    {"nazwa_podmiotu_jedn_komorka", "AdvEditNazwaJedKom"},
    {"nazwa_podmiotu_kod_komorka", "AdvEditKomorkaKod"},
};

const QList<KluczERecepty> kZamieszkanie = {
    {"miasto_zamieszkania_wystawcy", "miasto_zamieszkania_wystawcy"},
    {"kod_pocztowy_zamieszkania_wystawcy", "kod_pocztowy_zamieszkania_wystawcy"},
    {"ulica_zamieszkania_wystawcy", "ulica_zamieszkania_wystawcy"},
    {"numerDomu_zamieszkania_wystawcy", "numerDomu_zamieszkania_wystawcy"},
    {"numerLokalu_zamieszkania_wystawcy", "numerLokalu_zamieszkania_wystawcy"},
    {"numerTelefonu_zamieszkania_wystawcy", "numerTelefonu_zamieszkania_wystawcy"},
};

// Certificates and their passwords: stored exactly as typed.
const QList<KluczERecepty> kCertyfikaty = {
    {"_CertTLS", "CertTLS"},
    {"_CertTLSPass", "CertTLSPass"},
    {"_CertWSS", "CertWSS"},
    {"_CertWSSPass", "CertWSSPass"},
    {"_CertUser", "CertUser"},
    {"_CertUserPass", "CertUserPass"},
};

const KluczERecepty kIzba = {"izba_praktyki", "izba_praktyki"};
const QString kTypKlucz = QStringLiteral("_TypWystawcyDokumentu");
const QString kTak = QStringLiteral("Tak");

QString nazwaKsiegi(int typ)
{
    return typ == 0 ? QStringLiteral("nrKsiegiRejestrowej") : QStringLiteral("idPodmiotuExt");
}

QString tekstPrzelacznika(bool wlaczony)
{
    return wlaczony ? kTak : QStringLiteral("Nie");
}

} // namespace

const QStringList &UstawieniaERecepty::Kontrolki()
{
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
    const auto dopisz = [&](const QList<KluczERecepty> &grupa, bool przytnij) {
        for (const KluczERecepty &k : grupa) {
            const QString wartosc = pole(QString::fromLatin1(k.kontrolka));
            rekord.append(QString::fromLatin1(k.nazwa), przytnij ? Teksty::Przytnij(wartosc) : wartosc);
        }
    };
    if (typ >= 0 && typ <= 2) {
        for (const KluczERecepty &k : kWspolne) {
            const QString nazwa = *k.nazwa ? QString::fromLatin1(k.nazwa) : nazwaKsiegi(typ);
            rekord.append(nazwa, Teksty::Przytnij(pole(QString::fromLatin1(k.kontrolka))));
        }
        if (typ == 0) {
            dopisz({kIzba}, true);
            dopisz(kPraktyka, true);
            dopisz(kMiejscePracy, true);
        } else {
            dopisz(kPodmiot, true);
        }
    }
    dopisz(kZamieszkanie, true);
    rekord.append(QStringLiteral("platforma_testowa"), tekstPrzelacznika(platformaTestowa));
    rekord.append(QStringLiteral("pokazErecepty"), tekstPrzelacznika(pokazErecepty));
    rekord.append(QStringLiteral("zapiszRecepte"), tekstPrzelacznika(zapiszRecepte));
    dopisz(kCertyfikaty, false);
    rekord.append(kTypKlucz, typ >= 0 && typ <= 2 ? QString::number(typ + 1) : QStringLiteral("0"));
    return rekord.text();
}

UstawieniaERecepty UstawieniaERecepty::Czytaj(const QString &tekst)
{
    const NameValueList rekord(tekst);
    UstawieniaERecepty u;
    const auto czytaj = [&](const QList<KluczERecepty> &grupa) {
        for (const KluczERecepty &k : grupa)
            u.pola[QString::fromLatin1(k.kontrolka)] = rekord.value(QString::fromLatin1(k.nazwa));
    };
    // 1. certificates
    czytaj(kCertyfikaty);
    // 2. issuer type: the stored number minus one; anything but 1..3 means none
    bool liczba = false;
    const int zapisany = rekord.value(kTypKlucz).toInt(&liczba);
    u.typ = liczba && zapisany >= 1 && zapisany <= 3 ? zapisany - 1 : -1;
    // 3. the OID, the registry book under the type's name, keys 3 to 14 and the chamber
    for (const KluczERecepty &k : kWspolne) {
        const QString nazwa = *k.nazwa ? QString::fromLatin1(k.nazwa) : nazwaKsiegi(u.typ);
        u.pola[QString::fromLatin1(k.kontrolka)] = rekord.value(nazwa);
    }
    czytaj({kIzba});
    // 4. the practice or the entity group into the shared edits
    czytaj(u.typ == 0 ? kPraktyka : kPodmiot);
    // 5. switches: exactly "Tak"
    u.platformaTestowa = rekord.value(QStringLiteral("platforma_testowa")) == kTak;
    u.pokazErecepty = rekord.value(QStringLiteral("pokazErecepty")) == kTak;
    u.zapiszRecepte = rekord.value(QStringLiteral("zapiszRecepte")) == kTak;
    // 6. place of work and residence, whatever the type
    czytaj(kMiejscePracy);
    czytaj(kZamieszkanie);
    return u;
}
