#pragma once

#include "common/Clock.h"
#include "common/Cp1250.h"
#include "common/NameValueList.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/Globals.h"
#include "data/LinieEReceptWBazie.h"
#include "edocs/PacjentkaTestowa.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

// The four operations that claim rows: a line's or a referral's, a send or a cancellation.
inline bool jestLinia(ZajecieWierszy::Rodzaj r)
{
    return r == ZajecieWierszy::Rodzaj::WysylkaLinii || r == ZajecieWierszy::Rodzaj::AnulowanieLinii;
}

inline bool jestWysylka(ZajecieWierszy::Rodzaj r)
{
    return r == ZajecieWierszy::Rodzaj::WysylkaLinii || r == ZajecieWierszy::Rodzaj::WysylkaSkierowania;
}

// What the e-document tests share: a fixed day, the program folders with the stand-in sender and the exchange
// folder, the profile "P" with the e-settings the fixture gives and the test patient in the prescription
// window's state, and the connection of a second program to the same data file.
class EDokumentyTestowe : public BazaTestowa
{
public:
    static inline const QDate kDzien{2027, 3, 10};
    // A send's e-settings: the practice's register, the issuer's kind and the refund's payer.
    static inline const QString kProfilWysylki = QStringLiteral(
        "nrKsiegiRejestrowejNumer=01\r\n_TypWystawcyDokumentu=1\r\nrefundacja_kod_platnika_autora=05\r\n");

protected:
    explicit EDokumentyTestowe(const QString &ustawieniaProfilu = kProfilWysylki)
        : ustawieniaProfilu_(ustawieniaProfilu)
    {}

    void SetUp() override
    {
        BazaTestowa::SetUp();
        Clock::setInstance(&zegar);
        ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
        ASSERT_TRUE(TestSupport::WstawNadawceTestowego());
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        ASSERT_TRUE(modul->WczytajProfil(p, -1, true));
        p.ereceptadane = ustawieniaProfilu_;
        okno.Profil = p;
        okno.IdProfilu = p.ids;
        ASSERT_NO_FATAL_FAILURE(WstawPacjentkeTestowa(*modul, okno.Pacjent));
        folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override
    {
        WymianaZNadawca::OknoOczekiwania = nullptr;
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    // Connects the second program to the test's data file.
    [[nodiscard]] ::testing::AssertionResult polaczDrugi()
    {
        return Udany(drugi.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy(), {}));
    }

    QString prog(const QString &nazwa) const { return gKonfiguracja.Foldery.FolderProgramu + nazwa; }

    // The row's marked column as the second program reads it: a send's key column, a cancellation's status.
    QString oznaczenie(ZajecieWierszy::Rodzaj r, int id)
    {
        if (jestLinia(r)) {
            const std::optional<WierszERecepty> w = WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, id));
            return w ? (jestWysylka(r) ? w->kluczPakiet : w->status) : QString();
        }
        const std::optional<WierszSkierowania> w = WartoscRezultatu(ESkierowaniaWBazie::Wczytaj(drugi, id));
        return w ? (jestWysylka(r) ? w->klucz : w->status) : QString();
    }

    // The first program's run of the kind over the row: claimed, its claim on disk beside its request, its sender's
    // post begun (its placeholder says so), and alive until the object goes.
    std::optional<ZajecieWierszy> trwajaca(ZajecieWierszy::Rodzaj r, int id)
    {
        std::optional<ZajecieWierszy> z(std::in_place, *modul, r);
        z->Dodaj(id, oznaczenie(r, id), QStringLiteral("Dokument %1").arg(id));
        EXPECT_TRUE(WartoscRezultatu(z->Zajmij()));
        const QString zapytanie = folder + z->Przebieg() + QStringLiteral(".txt");
        EXPECT_TRUE(Udany(z->Zachowaj(zapytanie)));
        EXPECT_TRUE(TestSupport::writeAll(zapytanie, "PESEL=44051401359\r\n"));
        EXPECT_TRUE(TestSupport::writeAll(PlikiPrzebiegu::SciezkaWyniku(zapytanie),
                                          "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n"));
        return z;
    }

    // The stand-in sender keeps the request it got in the program folder.
    bool nadawcaUruchomiony() const { return QFile::exists(prog(QStringLiteral("zapytanie.bin"))); }
    // The request the stand-in sender got, taken away; empty when it did not run.
    NameValueList zapytanie()
    {
        const QByteArray b = TestSupport::readAll(prog(QStringLiteral("zapytanie.bin")));
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        return NameValueList(Cp1250::decode(b));
    }
    // The windows a run of a line's or a referral's tab shows, kept in the lists below; every question is
    // answered with odpowiedz.
    template <typename Interakcja>
    void zapisujOkna(Interakcja &i)
    {
        i.komunikat = [this](const QString &t) { komunikaty << t; };
        i.pytanie = [this](const QString &t) {
            pytania << t;
            return odpowiedz;
        };
        i.pokazBlad = [this](const QString &status, const QVector<WymianaZNadawca::Wiersz> &) { bledy << status; };
        i.odswiezListe = [this](int ider) { odswiezenia << ider; };
    }

    FixedClock zegar{QDateTime(kDzien, QTime(9, 0))};
    WystawRecepte okno{*modul, gKonfiguracja};
    QString folder; // the exchange folder
    Konfiguracja::SekcjaUstawienia ustawieniaDrugiego;
    TDataModuleFak drugi{ustawieniaDrugiego};
    // The pickups of this program and of the second one.
    ZalegleWyniki zalegle;
    ZalegleWyniki zalegleDrugiego;
    QStringList komunikaty, pytania, bledy;
    QList<int> odswiezenia;
    bool odpowiedz = true;

private:
    QString ustawieniaProfilu_;
};
