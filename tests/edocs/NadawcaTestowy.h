#pragma once

#include "common/Cp1250.h"
#include "common/NameValueList.h"
#include "data/PacjentInfo.h"
#include "edocs/WymianaZNadawca.h"
#include "support/TestSupport.h"
#include "support/TestowePki.h"
#include "support/ZmiennaSrodowiska.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

// What the exchange tests with the real sender share: the test profile, the patient and the
// sender's own settings pointing at the fake P1.
namespace NadawcaTestowy {

// The profile's e-settings with the certificates of the test PKI and their passwords.
inline QString profilTestowy()
{
    QStringList linie{QStringLiteral("idLokalnePodmiotu=2.16.840.1.113883.3.4424.2.7.123"),
                      QStringLiteral("idPodmiotuExt=000000123456"),
                      QStringLiteral("nrKsiegiRejestrowejNumer=01"),
                      QStringLiteral("idRolaBiznesowa=LEKARZ_LEK_DENTYSTA_FELCZER"),
                      QStringLiteral("idPracownikaExt=1234567"),
                      QStringLiteral("imie1Pracownik=Anna"),
                      QStringLiteral("nazwiskoPracownik=Nowak"),
                      QStringLiteral("zawodMedyczny=LEK-Lekarz"),
                      QStringLiteral("izba_praktyki=2.4.63-Izba"),
                      QStringLiteral("nazwa_podmiotu=Przychodnia"),
                      QStringLiteral("nazwa_podmiotu_jedn_komorka=Poradnia"),
                      QStringLiteral("_TypWystawcyDokumentu=2"),
                      QStringLiteral("platforma_testowa=Tak")};
    for (const char *c : {"TLS", "WSS", "User"}) {
        const QString rodzaj = QString::fromLatin1(c);
        linie << QStringLiteral("_Cert%1=%2").arg(rodzaj, TestowePki::plik(rodzaj.toLower() + QStringLiteral(".p12")))
              << QStringLiteral("_Cert%1Pass=%2").arg(rodzaj, TestowePki::haslo());
    }
    return linie.join(QStringLiteral("\r\n"));
}

inline _PacjentInfo pacjent()
{
    _PacjentInfo p;
    p.idp = 42;
    p.pesel = QStringLiteral("44051401359");
    p.imie = QStringLiteral("Jan");
    p.nazwisko = QStringLiteral("Kowalski");
    p.kod = QStringLiteral("00-001");
    p.miejscowosc = QStringLiteral("Łódź");
    p.ulica = QStringLiteral("Długa");
    p.numerDomu = QStringLiteral("5");
    p.oddzialNFZ = QStringLiteral("05 Łódzki");
    return p;
}

// One ready-made drug line, as the prescription window adds it, sent (not verified).
inline void dodajLek(NameValueList &zapytanie)
{
    const QStringList linie{QStringLiteral("receptaTyp=Rp"),
                            QStringLiteral("receptaRodzaj=G"),
                            QStringLiteral("lek_ean=05909990733620"),
                            QStringLiteral("lek_nazwa=Polopiryna S"),
                            QStringLiteral("lek_postac=tabletki"),
                            QStringLiteral("lek_dawka=300 mg"),
                            QStringLiteral("lek_opakowanieWielkosc=20"),
                            QStringLiteral("lek_opakowanieWielkoscJednostka=szt."),
                            QStringLiteral("lek_liczba=2"),
                            QStringLiteral("lek_dawkowanie=1 x dziennie"),
                            QStringLiteral("lek_odplatnosc=30%"),
                            QStringLiteral("lek_refundacja_powod=NFZ"),
                            QStringLiteral("data_wystawienia=20260315"),
                            QStringLiteral("data_realizacji=20260315")};
    for (const QString &linia : linie) {
        zapytanie.appendLine(QStringLiteral("1_") + linia);
    }
    zapytanie.append(QStringLiteral("recepty_ilosc"), QStringLiteral("1"));
    zapytanie.append(QStringLiteral("weryfikacja"), QStringLiteral("Nie"));
}

// Kills (SIGKILL) the sender processes this test program started and gives how many there were.
inline int zabijNadawce()
{
    int zabite = 0;
    const QByteArray rodzic = QByteArray::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool liczba = false;
        const int numer = pid.toInt(&liczba);
        if (!liczba) {
            continue;
        }
        // "<pid> (<name>) <state> <parent pid> …"
        const QByteArray stat = TestSupport::readAll(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        const qsizetype nazwa = stat.indexOf(" (Vesperin) ");
        if (nazwa > 0 && stat.mid(nazwa + 12).split(' ').value(1) == rodzic && ::kill(numer, SIGKILL) == 0) {
            ++zabite;
        }
    }
    return zabite;
}

// A per-file size limit of `bajty` (none with 0) held while Kardelo's wait window is up: the started
// sender inherits it, and Kardelo's own files are written outside it.
class LimitPodczasWysylki
{
public:
    explicit LimitPodczasWysylki(qint64 bajty)
    {
        WymianaZNadawca::OknoOczekiwania = [this, bajty](bool widoczne) {
            if (widoczne && bajty > 0)
                limit_.emplace(bajty);
            else
                limit_.reset();
        };
    }
    ~LimitPodczasWysylki() { WymianaZNadawca::OknoOczekiwania = nullptr; }
    LimitPodczasWysylki(const LimitPodczasWysylki &) = delete;
    LimitPodczasWysylki &operator=(const LimitPodczasWysylki &) = delete;

private:
    std::optional<TestSupport::LimitRozmiaruPlikow> limit_;
};

// The sender's settings (the P1 host of the fake, its CA) in a private configuration folder that the
// started program inherits through XDG_CONFIG_HOME.
class KonfiguracjaNadawcy
{
public:
    explicit KonfiguracjaNadawcy(const QString &host)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Vesperin"));
        TestSupport::writeAll(
            m_dir.filePath(QStringLiteral("Vesperin/Vesperin.ini")),
            Cp1250::encode(QStringLiteral("[P1]\r\nHostTestowy=%1\r\nHostProdukcyjny=%1\r\nPlikCA=%2\r\n")
                               .arg(host, TestowePki::plik(QStringLiteral("ca.pem")))));
        m_zmienna.Ustaw(m_dir.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_dir;
    // Given back before the folder goes.
    TestSupport::ZmiennaSrodowiska m_zmienna{"XDG_CONFIG_HOME"};
};

} // namespace NadawcaTestowy
