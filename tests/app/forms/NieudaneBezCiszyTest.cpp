// The failures of the shell that used to pass in silence: each is made to happen, and the user is
// told with the program's message and its reason; no empty list stands as the data.
#include "app/SchowekHasel.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/BazaLekow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/HtmlLabel.h"
#include "registers/WystawcyLista.h"
#include "support/OtwieraczTestowy.h"
#include "support/SchowekHaselTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Each case runs on a program folder and windows of its own.
class NieudaneBezCiszy : public ::testing::Test
{
public:
    const TrybTestowyDialogow trybTestowy;
    SchowekHaselTestowy schowekHasel;

    void SetUp() override
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        program = dir->filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/BazaDanych"));
        QDir().mkpath(program + QStringLiteral("/bazalekow"));
        ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), program + QStringLiteral("/tempdb")));
        // Each case starts afresh, also the later ones of one test.
        DialogService::reset();
        schowekHasel.TylkoPamiec();
        gKonfiguracja.UstawDomyslne();
        StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
        w = FormPanelGlownyWystawianie;
        w->UstawFoldery({program, dir->filePath(QStringLiteral("dane")), dir->filePath(QStringLiteral("dok"))});
    }
    void TearDown() override { StartProgramu::ZwolnijOkna(); }

    // The portable layout with its settings file, data file and both drug bases, so the start makes
    // no download offer; the settings switch the refund base off.
    void start(const QByteArray &ustawienia = "[Ustawienia]\r\ngWylaczBLR=1\r\n")
    {
        TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), ustawienia);
        QFile::copy(program + QStringLiteral("/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
        TestSupport::writeAll(rejestr(), QByteArray());
        TestSupport::writeAll(
            QString(rejestr()).replace(QStringLiteral("RejestrLekowER_"), QStringLiteral("Refundacja_")), QByteArray());
        w->FormActivate(nullptr);
    }
    QString rejestr() const { return program + QStringLiteral("/bazalekow/") + w->NazwaPlikuRejestru(); }

    // The profile list as the user reads it.
    QString listaProfili() const
    {
        QString html = w->findChild<HtmlLabel *>(QStringLiteral("HTMLabel5"))->html();
        return html.replace(QStringLiteral("<BR>"), QStringLiteral("\n")).trimmed();
    }

    // The texts of the message boxes shown since the last reset.
    static QStringList komunikaty() { return DialogService::shownTexts(); }

    std::unique_ptr<QTemporaryDir> dir;
    QString program;
    TFormPanelGlownyWystawianie *w = nullptr;
};

struct NieudaneMiejsce {
    const char *miejsce;
    // Makes the failure happen and gives what the user was told.
    std::function<QStringList(NieudaneBezCiszy &)> wywolaj;
    QString komunikat; // the program's message the user is told
    QString powod;     // the reason within it
};

// The about box's link followed with the desktop's opener given: none at all or one that fails.
QStringList otworzStroneProgramu(std::optional<int> kodOtwieracza)
{
    OtwieraczTestowy otwieracz(kodOtwieracza);
    auto *opis = Formoprogramie->findChild<QLabel *>(QStringLiteral("HTMLabel2"));
    EXPECT_FALSE(opis->openExternalLinks()) << "Qt would open the page past the program's opener";
    emit opis->linkActivated(QStringLiteral("https://www.kardelo.pl"));
    return otwieracz.Komunikaty();
}

const QString kBazaNieOtwarta =
    QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub utwórz nowy!\n");

TEST_F(NieudaneBezCiszy, EachFailureIsToldWithItsReason)
{
    const QList<NieudaneMiejsce> przypadki = {
        {"O programie, no desktop opener",
         [](NieudaneBezCiszy &) { return otworzStroneProgramu(std::nullopt); },
         QStringLiteral("Nie można otworzyć strony [https://www.kardelo.pl"),
         QStringLiteral("]")},
        {"O programie, an opener that fails",
         [](NieudaneBezCiszy &) { return otworzStroneProgramu(4); },
         QStringLiteral("Nie można otworzyć strony [https://www.kardelo.pl"),
         QStringLiteral("]")},
        {"profile list without a connection",
         [](NieudaneBezCiszy &t) {
             t.start();
             EXPECT_TRUE(DataModuleFak->WykonajSQL(
                 QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA) values (?)"), false, {QStringLiteral("Alfa")}));
             t.w->WczytajListeProfili();
             EXPECT_TRUE(t.listaProfili().contains(QStringLiteral("Alfa")));
             DataModuleFak->RozlaczWszystko();
             DialogService::reset();
             t.w->WczytajListeProfili();
             EXPECT_FALSE(t.listaProfili().contains(QStringLiteral("Alfa")));
             EXPECT_EQ(t.w->LiczbaProfili(), 0);
             EXPECT_EQ(gWystawcyLista.Liczba(), 0);
             // Told in the list: the connection's failure was told when it happened.
             EXPECT_TRUE(komunikaty().isEmpty());
             return QStringList{t.listaProfili()};
         },
         QStringLiteral("Nie można wykonać zapytania do bazy danych!\n"),
         QStringLiteral("Brak połączenia z bazą danych.")},
        {"practice database that does not open",
         [](NieudaneBezCiszy &t) {
             t.start();
             TestSupport::writeAll(gKonfiguracja.BazaDanych.DataFile, QByteArray(4096, 'x'));
             DialogService::reset();
             t.w->PolaczZBazami();
             // One message box; the list says why it is empty.
             EXPECT_EQ(komunikaty().size(), 1);
             EXPECT_TRUE(t.listaProfili().contains(QStringLiteral("Brak połączenia z bazą danych.")));
             return komunikaty();
         },
         kBazaNieOtwarta,
         QStringLiteral("not a database")},
        {"schema step",
         [](NieudaneBezCiszy &t) {
             t.start();
             EXPECT_TRUE(DataModuleFak->ADOBaza.wykonajTekst(
                 "alter table DANE_JEDNOSTKI rename to DANE_JEDNOSTKI_STARE; "
                 "create view DANE_JEDNOSTKI as select * from DANE_JEDNOSTKI_STARE"));
             DialogService::reset();
             t.w->findChild<QToolButton *>(QStringLiteral("AdvToolBarButton11"))->click();
             return komunikaty();
         },
         kBazaNieOtwarta,
         QStringLiteral("krok 2: ")},
        {"drug base that does not open after a download",
         [](NieudaneBezCiszy &t) {
             t.start();
             QFile::remove(t.rejestr());
             DialogService::scriptAnswers({DialogService::No, DialogService::No});
             t.w->findChild<QToolButton *>(QStringLiteral("AdvToolBarButton5"))->click();
             BazaLekow baza;
             return baza.ZmianaFiltru(*DataModuleFak, gKonfiguracja.Ustawienia.WylaczBLR).komunikaty;
         },
         QStringLiteral("Brak aktualnej bazy: Rejestr leków.\n"),
         QStringLiteral("Brak pliku: ")},
        {"settings saved while the settings file is unreadable",
         [](NieudaneBezCiszy &t) {
             t.start(QByteArray("[Ustawienia]\r\ngWylaczBLR=1\0\r\n", 29));
             DialogService::reset();
             QTimer::singleShot(0, FormUstawieniaProgramu, [] {
                 FormUstawieniaProgramu->findChild<QPushButton *>(QStringLiteral("ButtonZapisz"))->click();
             });
             t.w->findChild<QToolButton *>(QStringLiteral("AdvToolBarButton2"))->click();
             return komunikaty();
         },
         QStringLiteral("Zmienione ustawienia będą obowiązywać tylko do zamknięcia programu: pliku ustawień ["),
         QStringLiteral("kardelo.ini] nie udało się odczytać przy uruchomieniu")},
    };
    for (const NieudaneMiejsce &p : przypadki) {
        SCOPED_TRACE(p.miejsce);
        TearDown();
        SetUp();
        const QStringList powiedziane = p.wywolaj(*this);
        const bool powiedziano = std::any_of(powiedziane.begin(), powiedziane.end(), [&p](const QString &t) {
            return t.startsWith(p.komunikat) && t.contains(p.powod);
        });
        EXPECT_TRUE(powiedziano) << qPrintable(powiedziane.join(QLatin1Char('|')));
    }
}

} // namespace
