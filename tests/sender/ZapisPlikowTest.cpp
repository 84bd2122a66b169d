#include "ZapytanieTestowe.h"
#include "support/FakeP1Serwer.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The Vesperin program run as Kardelo runs it, under a file-size limit of `limit` bytes; a write past the
// limit fails (the signal that would end the process is ignored, as a full disk would not send one).
struct ProgramZLimitem {
    QTemporaryDir config;
    QTemporaryDir folder;
    int kod = -1;
    QByteArray bledy;

    QString plik(const char *nazwa) const { return folder.filePath(QString::fromUtf8(nazwa)); }

    bool uruchom(const QString &host, qint64 limit)
    {
        QDir(config.path()).mkpath(QStringLiteral("Vesperin"));
        TestSupport::writeAll(
            config.filePath(QStringLiteral("Vesperin/Vesperin.ini")),
            Cp1250::encode(QStringLiteral("[P1]\r\nHostTestowy=%1\r\nHostProdukcyjny=%1\r\nPlikCA=%2\r\n")
                               .arg(host, TestowePki::plik(QStringLiteral("ca.pem")))));
        const QString skrypt =
            QStringLiteral("import os, resource, signal, sys\n"
                           "signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n"
                           "resource.setrlimit(resource.RLIMIT_FSIZE, (int(sys.argv[1]), int(sys.argv[1])))\n"
                           "os.execv(sys.argv[2], sys.argv[2:])\n");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 skrypt,
                 QString::number(limit),
                 TestSupport::binPath(QStringLiteral("Vesperin")),
                 QStringLiteral("client"),
                 plik("{Z}.txt")});
        if (!p.waitForStarted(10000)) {
            return false;
        }
        p.closeWriteChannel();
        const bool ok = p.waitForFinished(60000);
        kod = p.exitCode();
        bledy = p.readAllStandardError();
        return ok;
    }

    // Files the writers left half way: none may stay.
    QStringList tymczasowe() const
    {
        return QDir(folder.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    }

    QString wynik(const char *klucz) const
    {
        IniFile ini(plik("{Z}.out"));
        return ini.load() ? ini.readString(QStringLiteral("Answer"), QString::fromLatin1(klucz)) : QString();
    }
};

const QByteArray kStary = "stary\r\n";

// Every file Vesperin writes, under a limit it cannot meet: the write is reported as failed, the old file
// stays whole (or, for a stale result, goes) and no cut copy is left behind.
TEST(ZapisPlikow, AWriteThatDoesNotFitIsReportedAndLeavesNoCutFile)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    enum class Plik { Dokument, Odpowiedz, Wynik };
    const struct {
        const char *nazwa;
        Plik plik;
        qint64 limit;
        DokumentyFixture::Zmiany zmiany;
    } przypadki[] = {
        // The preview's document does not fit; the small result file does.
        {"preview document", Plik::Dokument, 1200, {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}}},
        // The package is stored: its result stands, and the copies that could not be kept are told beside it.
        {"raw answer and document copy",
         Plik::Odpowiedz,
         1200,
         {{QStringLiteral("zapiszRecepte"), QStringLiteral("Tak")}}},
        // Not even the result file fits: nothing is sent and no stale result stands for this request.
        {"result file", Plik::Wynik, 0, {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS"),
                               TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}}});
        ASSERT_TRUE(serwer.dziala());
        ProgramZLimitem program;
        TestSupport::writeAll(program.plik("{Z}.txt"), Cp1250::encode(ZapytanieTestowe::recepty(1, p.zmiany).text()));
        const QString dokument = program.plik("recepta_valid.xml");
        const QString odpowiedz = program.plik("{Z}_odpP1.txt");
        for (const QString &stary : {dokument, odpowiedz, program.plik("{Z}.out")}) {
            TestSupport::writeAll(stary, kStary);
        }
        ASSERT_TRUE(program.uruchom(serwer.host(), p.limit));
        EXPECT_EQ(program.tymczasowe(), QStringList());
        EXPECT_EQ(TestSupport::readAll(dokument), kStary);
        const QString informacje = program.wynik("Informacje_1");
        switch (p.plik) {
        case Plik::Dokument:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("ERROR"));
            EXPECT_EQ(program.wynik("StatusInfo"), QStringLiteral("Problem z zapisem pliku %1").arg(dokument));
            EXPECT_TRUE(informacje.startsWith(QStringLiteral("Nie można zapisać pliku %1: ").arg(dokument)))
                << informacje.toStdString();
            break;
        case Plik::Odpowiedz:
            EXPECT_EQ(serwer.zakoncz(), 1);
            EXPECT_EQ(program.wynik("Status"), QStringLiteral("OK"));
            EXPECT_EQ(program.wynik("KluczPakietuRecept"), QStringLiteral("KLUCZPAKIETU123"));
            EXPECT_TRUE(informacje.contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(dokument)))
                << informacje.toStdString();
            EXPECT_TRUE(informacje.contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(odpowiedz)))
                << informacje.toStdString();
            EXPECT_EQ(TestSupport::readAll(odpowiedz), kStary);
            break;
        case Plik::Wynik:
            EXPECT_EQ(serwer.liczbaZapytan(), 0);
            EXPECT_FALSE(QFileInfo::exists(program.plik("{Z}.out")));
            EXPECT_EQ(program.kod, 1);
            EXPECT_TRUE(QString::fromUtf8(program.bledy)
                            .contains(QStringLiteral("Nie można zapisać pliku %1: ").arg(program.plik("{Z}.out"))))
                << program.bledy.constData();
            break;
        }
    }
}

} // namespace
