/*
 * Runs the built Vesperin binary as a child process and checks what it writes beside a request
 * file. Program gives each run its own configuration folder through XDG_CONFIG_HOME. It can write
 * a CP1250 ini there naming the P1 host and CA file, then pipes standard input to the child and
 * waits for it to exit. The tests cover rejected command lines, a missing request file, a full
 * client run against FakeP1Serwer with passwords read from standard input, and a bad platform
 * switch.
 */
#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"
#include "support/RezultatTestu.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs the Vesperin program as Kardelo does, with its settings in a private configuration folder.
struct Program {
    // Each Program owns a fresh temporary folder, so no run sees settings written by another.
    QTemporaryDir config;
    // Exit code of the last uruchom; stays -1 if the process never started.
    int kod = -1;

    // Test and production hosts get the same value, so the run reaches the fake server whichever
    // platform the request selects.
    void ustawHost(const QString &host)
    {
        // The Vesperin subfolder must exist before writeAll can create the ini inside it.
        QDir(config.path()).mkpath(QStringLiteral("Vesperin"));
        TestSupport::writeAll(
            config.filePath(QStringLiteral("Vesperin/Vesperin.ini")),
            Cp1250::encode(QStringLiteral("[P1]\r\nHostTestowy=%1\r\nHostProdukcyjny=%1\r\nPlikCA=%2\r\n")
                               .arg(host, TestowePki::plik(QStringLiteral("ca.pem")))));
    }

    bool uruchom(const QStringList &argumenty, const QByteArray &stdinDane = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child reads its configuration from this folder, so it finds the ini from ustawHost,
        // or none at all, and not the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // The offscreen platform lets the Qt binary start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(TestSupport::binPath(QStringLiteral("Vesperin")), argumenty);
        if (!p.waitForStarted(TestSupport::kCzekanieMs)) {
            return false;
        }
        // Closing the write channel sends end-of-file, so a child reading passwords from standard
        // input stops waiting. This happens even when stdinDane is empty.
        p.write(stdinDane);
        p.closeWriteChannel();
        // kod is read even when the wait timed out; only the return value says whether the process
        // finished within kCzekanieMs.
        const bool ok = p.waitForFinished(TestSupport::kCzekanieMs);
        kod = p.exitCode();
        return ok;
    }
};

// A failed load marks the test as failed without stopping it, and the object is still returned.
IniFile wczytajWynik(const QString &sciezka)
{
    IniFile ini(sciezka);
    EXPECT_TRUE(Udany(ini.load()));
    return ini;
}

// None of these lines may produce a .out file: no arguments, no file, an extra argument, an
// unknown verb, an empty verb. Afterwards the folder must hold only the request.
TEST(Driver, WrongCommandLinesWriteNothing)
{
    ASSERT_TRUE(QFileInfo::exists(TestSupport::binPath(QStringLiteral("Vesperin"))));
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{A}.txt"));
    TestSupport::writeAll(zapytanie, Cp1250::encode(ZapytanieTestowe::recepty(1).text()));
    const QList<QStringList> linie{{},
                                   {QStringLiteral("client")},
                                   {QStringLiteral("client"), zapytanie, QStringLiteral("x")},
                                   {QStringLiteral("klient"), zapytanie},
                                   {QString(), zapytanie}};
    for (const QStringList &argumenty : linie) {
        Program program;
        // Only that the process finished is asserted; the exit code is not checked.
        ASSERT_TRUE(program.uruchom(argumenty)) << argumenty.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("{A}.txt")});
}

TEST(Driver, MissingRequestGivesInit)
{
    QTemporaryDir dir;
    Program program;
    // The request file is never created, yet the program still answers in {B}.out with status INIT
    // and empty fields, using CRLF line ends.
    ASSERT_TRUE(program.uruchom({QStringLiteral("client"), dir.filePath(QStringLiteral("{B}.txt"))}));
    const QString out = dir.filePath(QStringLiteral("{B}.out"));
    ASSERT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(
        TestSupport::readAll(out),
        QByteArray("[Answer]\r\nStatus=INIT\r\nStatusInfo=\r\nKomunikat=\r\nWersja=5.3.3.0\r\nInformacje_num=0\r\n"
                   "KluczPakietuRecept=\r\nKodPakietuRecept=\r\nDocumentNumer=\r\n"));
}

// The request file carries a wrong password for each certificate, and the right ones come on
// standard input as key=value lines. A successful send therefore shows that standard input takes
// precedence.
TEST(Driver, ClientRunWithPasswordsOnStandardInput)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}},
                         1,
                         true});
    ASSERT_TRUE(serwer.dziala());
    QTemporaryDir dir;
    NameValueList zapytanie = ZapytanieTestowe::recepty(2);
    QByteArray hasla;
    // Builds both sides at once: the file values to be overridden and the stdin text, one line per
    // key.
    for (const char *klucz : {"_CertTLSPass", "_CertWSSPass", "_CertUserPass"}) {
        zapytanie.setValue(QString::fromLatin1(klucz), QStringLiteral("nie to haslo"));
        hasla += QByteArray(klucz) + '=' + TestowePki::haslo().toUtf8() + '\n';
    }
    const QString sciezka = dir.filePath(QStringLiteral("{C}.txt"));
    TestSupport::writeAll(sciezka, Cp1250::encode(zapytanie.text()));
    Program program;
    program.ustawHost(serwer.host());
    ASSERT_TRUE(program.uruchom({QStringLiteral("client"), sciezka}, hasla));
    const IniFile wynik = wczytajWynik(dir.filePath(QStringLiteral("{C}.out")));
    EXPECT_EQ(wynik.readString(QStringLiteral("Answer"), QStringLiteral("Status")), QStringLiteral("OK"))
        << wynik.text().toStdString();
    EXPECT_EQ(wynik.readString(QStringLiteral("Answer_2"), QStringLiteral("KluczRecepty")), QStringLiteral("KLUCZ-2"));
    // The prescription number given to the second prescription is expected to be 22 characters
    // long.
    EXPECT_EQ(wynik.readString(QStringLiteral("Answer_2"), QStringLiteral("NumerRecepty")).size(), 22);
    // The real password must never be echoed into the answer file.
    EXPECT_FALSE(wynik.text().contains(TestowePki::haslo()));
    // The platform's raw reply is kept beside the request as {C}_odpP1.txt.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("{C}_odpP1.txt"))));
    ASSERT_EQ(serwer.zakoncz(), 1);
    // verify is the fake server's own signature check of the envelope it received.
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("verify")).toString(), QStringLiteral("OK"));
}

// "tak" in lower case is neither of the accepted values. No host is configured, so the run has to
// fail before it sends anything.
TEST(Driver, PlatformSwitchOtherThanTakOrNieIsAnError)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{D}.txt"));
    TestSupport::writeAll(
        sciezka,
        Cp1250::encode(
            ZapytanieTestowe::recepty(1, {{QStringLiteral("platforma_testowa"), QStringLiteral("tak")}}).text()));
    Program program;
    ASSERT_TRUE(program.uruchom({QStringLiteral("client"), sciezka}));
    const IniFile wynik = wczytajWynik(dir.filePath(QStringLiteral("{D}.out")));
    EXPECT_EQ(wynik.readString(QStringLiteral("Answer"), QStringLiteral("Status")), QStringLiteral("ERROR"));
    EXPECT_FALSE(wynik.readString(QStringLiteral("Answer"), QStringLiteral("StatusInfo")).isEmpty());
}

} // namespace
