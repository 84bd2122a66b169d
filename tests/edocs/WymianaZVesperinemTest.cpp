#include "edocs/WymianaZNadawca.h"

#include "common/Cp1250.h"
#include "data/Globals.h"
#include "support/FakeP1Serwer.h"
#include "support/TestSupport.h"
#include "support/TestowePki.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The profile's e-settings with the certificates of the test PKI and their passwords.
QString profilTestowy()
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

_PacjentInfo pacjent()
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

// One ready-made drug line, as the prescription window adds it.
void dodajLek(NameValueList &zapytanie)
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

// The sender's settings (the P1 host of the fake, its CA) in a private configuration folder that the
// started program inherits through XDG_CONFIG_HOME.
class KonfiguracjaNadawcy
{
public:
    explicit KonfiguracjaNadawcy(const QString &host)
        : m_poprzednia(qgetenv("XDG_CONFIG_HOME"))
        , m_bylaUstawiona(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Vesperin"));
        TestSupport::writeAll(
            m_dir.filePath(QStringLiteral("Vesperin/Vesperin.ini")),
            Cp1250::encode(QStringLiteral("[P1]\r\nHostTestowy=%1\r\nHostProdukcyjny=%1\r\nPlikCA=%2\r\n")
                               .arg(host, TestowePki::plik(QStringLiteral("ca.pem")))));
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    ~KonfiguracjaNadawcy()
    {
        if (m_bylaUstawiona) {
            qputenv("XDG_CONFIG_HOME", m_poprzednia);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_poprzednia;
    bool m_bylaUstawiona;
};

TEST(WymianaZVesperinem, RealSenderSendsThePackageToTheFakeP1AndTheResultReadsOk)
{
    const QString vesperin = TestSupport::binPath(QStringLiteral("Vesperin"));
    ASSERT_TRUE(QFileInfo(vesperin).isExecutable());
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}},
                         1,
                         true});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());
    QTemporaryDir dokumenty;
    gFolderProgramu = QFileInfo(vesperin).absolutePath() + QLatin1Char('/');
    gFolderDokumentow = dokumenty.path() + QLatin1Char('/');

    _ReceptaWystawcaInfo profil;
    profil.ids = 1;
    profil.ereceptadane = profilTestowy();
    WymianaZNadawca wymiana(pacjent(), profil);
    NameValueList zapytanie = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    QString komunikat;
    ASSERT_TRUE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) << komunikaty.join(u'|').toStdString();
    ASSERT_TRUE(WymianaZNadawca::SprawdzProfil(zapytanie, true, &komunikat)) << komunikat.toStdString();
    dodajLek(zapytanie);
    const QString sciezka = wymiana.ZapiszZapytanie(zapytanie, &komunikat);
    ASSERT_FALSE(sciezka.isEmpty()) << komunikat.toStdString();
    EXPECT_FALSE(TestSupport::readAll(sciezka).contains(TestowePki::haslo().toUtf8()));

    ASSERT_TRUE(wymiana.UruchomNadawce(sciezka, &komunikat)) << komunikat.toStdString();
    const std::optional<WymianaZNadawca::Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka, &komunikat);
    ASSERT_TRUE(wynik.has_value()) << komunikat.toStdString();
    EXPECT_EQ(wynik->Status, QStringLiteral("OK")) << wynik->StatusInfo.toStdString() << wynik->Opis.toStdString();
    WymianaZNadawca::Sprzataj(sciezka);
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan()).entryList(QDir::Files | QDir::Hidden), QStringList());

    ASSERT_EQ(serwer.zakoncz(), 1);
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("verify")).toString(), QStringLiteral("OK"));
    EXPECT_FALSE(serwer.koperta(1).contains(TestowePki::haslo().toUtf8()));
}

} // namespace
