#include "data/NumeryRecept.h"
#include "data/Polaczenie.h"
#include "data/ZmianaWiersza.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "support/BazaTestowa.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One register editor of an existing row: the row it opens, one column the user changes in it and
// another that a second program changes (or the whole row it deletes) while the editor is open.
struct Edytor {
    const char *opis;
    std::function<QDialog *()> okno;
    const char *tabela;
    const char *klucz;
    const char *sqlWiersza;          // inserts the row
    std::function<void(int)> otworz; // the user's command; returns once the window is closed
    const char *nasze;               // the column the user changes
    const char *naszaKontrolka;      // and its control
    QString stare;                   // its stored value
    QString wpisane;                 // what the user types
    const char *inne;                // the column the other program changes
    const char *innaKontrolka;       // and its control
    QString zapisaneInaczej;         // its stored value
    QString zmienioneInaczej;        // what the other program stores
    QString nieZapisano;             // what the messages name first
    bool jakoNowy;                   // the list takes new rows
};

// Counts the paints of a control: what the user sees, not only what the control holds.
class Malowania final : public QObject
{
public:
    explicit Malowania(QWidget *kontrolka) { kontrolka->installEventFilter(this); }
    int liczba = 0;

protected:
    bool eventFilter(QObject *, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint)
            ++liczba;
        return false;
    }
};

// Lets the event loop run until warunek holds, within the tests' limit.
bool doczekaj(const std::function<bool()> &warunek)
{
    const QDeadlineTimer limit(TestSupport::kCzekanieMs);
    while (!warunek() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return warunek();
}

// What a window looked like around its "Zapisz".
struct PrzebiegZapisu {
    bool pokazane = false;
    QStringList przed;            // the controls once typed in
    QStringList po;               // the controls after "Zapisz" (empty when the window closed)
    bool otwarte = false;         // still open after "Zapisz"
    QStringList komunikaty;       // shown by "Zapisz"
    bool otwartePoDrugim = false; // still open after a second "Zapisz" (when one was made)
};

// Two programs on one data file: the register editors save a row only while it is as they loaded it.
class ZmianyWMiedzyczasieTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
        okna.Utworz(FormPacjentDodaj);
        okna.Utworz(FormLekarzDodaj);
        okna.Utworz(FormLekDodaj);
        okna.Utworz(FormSwiadczeniodawcaDodaj);
        okna.Utworz(FormSwiadczeniodawca);
        okna.Utworz(FormPulaDodaj);
        okna.Utworz(FormBadanieTyp);
    }

    void TearDown() override
    {
        koniec = true;
        okna.Zamknij();
        BazaTestowa::TearDown();
    }

    QList<Edytor> edytory()
    {
        return {
            {"patient editor",
             [] { return static_cast<QDialog *>(FormPacjentDodaj); },
             "D_PACJENT",
             "idp",
             "insert into D_PACJENT (imie, nazwisko, data_ur, miejscowosc, oddzialNFZ, telefon, uprawnienia, "
             "przewlekle) values ('Anna', 'Kos', '01-02-1980', 'Łódź', '05 - Łodzki', '111', 'X', 'X')",
             [](int id) { (void)FormPacjentDodaj->Edytuj(false, id); },
             "imie",
             "AdvEditImie",
             QStringLiteral("Anna"),
             QStringLiteral("Ewa"),
             "telefon",
             "AdvEditTelefon",
             QStringLiteral("111"),
             QStringLiteral("222"),
             QStringLiteral("Nie udało się zapisać danych pacjenta."),
             true},
            {"doctor editor",
             [] { return static_cast<QDialog *>(FormLekarzDodaj); },
             "LEKARZE",
             "idl",
             "insert into LEKARZE (nazwa1, lek_telefon, lek_drukuj_zakres) values ('Jan Lekarz', '111', 0)",
             [](int id) { (void)FormLekarzDodaj->Edytuj(id, true); },
             "nazwa1",
             "AdvEditNazwa1",
             QStringLiteral("Jan Lekarz"),
             QStringLiteral("Jan Zmieniony"),
             "lek_telefon",
             "AdvEditTelefon",
             QStringLiteral("111"),
             QStringLiteral("222"),
             QStringLiteral("Nie udało się zapisać danych lekarza."),
             true},
            {"provider editor",
             [] { return static_cast<QDialog *>(FormSwiadczeniodawcaDodaj); },
             "DANE_JEDNOSTKI",
             "idj",
             "insert into DANE_JEDNOSTKI (kod, nazwa_skrot, nazwa1, kod_miejsca, sw_drukuj_kodnfz, sw_drukuj_zakres) "
             "values (0, 'Zdrowie', 'Przychodnia', '01', 1, 0)",
             [](int id) { (void)FormSwiadczeniodawcaDodaj->Edytuj(id); },
             "nazwa_skrot",
             "AdvEditNazwaSkrot",
             QStringLiteral("Zdrowie"),
             QStringLiteral("Zdrowie Plus"),
             "kod_miejsca",
             "AdvEdittKodMiejsca",
             QStringLiteral("01"),
             QStringLiteral("02"),
             QStringLiteral("Nie udało się zapisać danych świadczeniodawcy."),
             true},
            {"own-base drug editor",
             [] { return static_cast<QDialog *>(FormLekDodaj); },
             "D_LEKI_BAZA",
             "idbl",
             "insert into D_LEKI_BAZA (receptura, nazwa, Postac, Dawka, Ilosc, odplatnosc) "
             "values (0, 'Ibuprom', 'tabl.', '200 mg', '1', '100%')",
             [](int id) { (void)FormLekDodaj->Edytuj(id); },
             "nazwa",
             "AdvEditNazwa",
             QStringLiteral("Ibuprom"),
             QStringLiteral("Ibuprom Max"),
             "Dawka",
             "AdvEditDawka",
             QStringLiteral("200 mg"),
             QStringLiteral("400 mg"),
             QStringLiteral("Nie udało się zapisać leku w bazie własnej."),
             true},
            {"profile editor",
             [] { return static_cast<QDialog *>(FormSwiadczeniodawca); },
             "D_SWIAD",
             "ids",
             "insert into D_SWIAD (PROFIL_NAZWA, pass, nazwa1, LekarzTelefon) values ('Gabinet', '', 'Poradnia', "
             "'111')",
             [this](int id) {
                 _ReceptaWystawcaInfo profil;
                 ASSERT_TRUE(Udany(modul->WczytajProfil(profil, id, false)));
                 (void)EdytujProfil(profil, 1, okna.Wlasciciel());
             },
             "nazwa1",
             "AdvEditNazwa1",
             QStringLiteral("Poradnia"),
             QStringLiteral("Przychodnia Zdrowie"),
             "LekarzTelefon",
             "AdvEdittTEL",
             QStringLiteral("111"),
             QStringLiteral("222"),
             QStringLiteral("Nie można zapisać profilu w bazie danych."),
             false},
            {"examination-type template editor",
             [] { return static_cast<QDialog *>(FormBadanieTyp); },
             "D_BADANIA_TYP",
             "idbadtyp",
             "insert into D_BADANIA_TYP (nazwaSkrot, nazwa, pole1, zdjecia, aktywne) "
             "values ('EKG', 'Elektrokardiogram', 'Wynik', 1, 1)",
             [](int id) { (void)FormBadanieTyp->Edytuj(-1, id, false); },
             "nazwa",
             "AdvEditNazwa",
             QStringLiteral("Elektrokardiogram"),
             QStringLiteral("EKG spoczynkowe"),
             "pole1",
             "AdvEditPole1",
             QStringLiteral("Wynik"),
             QStringLiteral("Opis"),
             QStringLiteral("Nie udało się zapisać szablonu badania."),
             false},
        };
    }

    int wstaw(const Edytor &e)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QString::fromLatin1(e.sqlWiersza), {}, false)));
        return int(q.ostatnieId());
    }

    // The other program's write, on its own connection to the file.
    void wInnymProgramie(const QString &sql, const QVariantList &parametry)
    {
        Zapytanie q(&inny);
        EXPECT_TRUE(Udany(q.wykonaj(sql, parametry, false))) << qPrintable(sql);
    }

    void zmienWInnym(const Edytor &e, int id)
    {
        wInnymProgramie(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                            .arg(QLatin1String(e.tabela), QLatin1String(e.inne), QLatin1String(e.klucz)),
                        {e.zmienioneInaczej, id});
    }

    void usunWInnym(const Edytor &e, int id)
    {
        wInnymProgramie(
            QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(e.tabela), QLatin1String(e.klucz)), {id});
    }

    QString kolumna(const Edytor &e, const char *pole, int id)
    {
        return jednaWartosc(QStringLiteral("select %1 from %2 where %3 = ?")
                                .arg(QLatin1String(pole), QLatin1String(e.tabela), QLatin1String(e.klucz)),
                            {id})
            .toString();
    }

    int wierszeZ(const Edytor &e, const QString &wartosc)
    {
        return jednaWartosc(QStringLiteral("select count(*) from %1 where %2 = ?")
                                .arg(QLatin1String(e.tabela), QLatin1String(e.nasze)),
                            {wartosc})
            .toInt();
    }

    // Every control's value, named.
    static QStringList kontrolki(QDialog *d)
    {
        QStringList wartosci;
        for (QWidget *w : d->findChildren<QWidget *>()) {
            QString wartosc;
            if (auto *e = qobject_cast<QLineEdit *>(w); e && !qobject_cast<QComboBox *>(w->parentWidget()))
                wartosc = e->text();
            else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                wartosc = p->toPlainText();
            else if (auto *c = qobject_cast<QComboBox *>(w))
                wartosc = c->currentText();
            else if (auto *b = qobject_cast<QCheckBox *>(w))
                wartosc = b->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            else
                continue;
            wartosci << w->objectName() + QLatin1Char('=') + wartosc;
        }
        return wartosci;
    }

    // Opens the editor on the row, types the user's change, lets the other program act, then
    // "Zapisz" with the answers scripted; with drugiZapis a second "Zapisz" follows when it stays
    // open. The window is closed at the end whatever happened.
    PrzebiegZapisu zapisz(const Edytor &e, int id, const std::function<void()> &innyProgram,
                          const QList<DialogService::Button> &odpowiedzi, bool drugiZapis = false)
    {
        PrzebiegZapisu p;
        DialogService::reset();
        poPokazaniu(e.okno, [&](QDialog *d) {
            p.pokazane = true;
            d->findChild<QLineEdit *>(e.naszaKontrolka)->setText(e.wpisane);
            p.przed = kontrolki(d);
            innyProgram();
            kliknijZapisz(d, odpowiedzi, p);
            if (p.otwarte && drugiZapis) {
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
                p.otwartePoDrugim = d->isVisible();
            }
            if (d->isVisible())
                d->reject();
        });
        e.otworz(id);
        return p;
    }

    // "Zapisz" with the answers scripted; what it showed and how it left the window go to p.
    static void kliknijZapisz(QDialog *d, const QList<DialogService::Button> &odpowiedzi, PrzebiegZapisu &p)
    {
        DialogService::scriptAnswers(odpowiedzi);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
        p.komunikaty = DialogService::shownTexts();
        p.otwarte = d->isVisible();
        if (p.otwarte)
            p.po = kontrolki(d);
    }

    void poPokazaniu(const std::function<QDialog *()> &okno, const std::function<void(QDialog *)> &kroki)
    {
        QTimer::singleShot(0, qApp, [this, okno, kroki] {
            if (koniec)
                return;
            if (QDialog *d = okno(); d && d->isVisible())
                kroki(d);
            else
                poPokazaniu(okno, kroki);
        });
    }

    Polaczenie inny;
    OknaTestowe okna;
    bool koniec = false;
};

} // namespace

// "Anuluj" to the question: nothing is written, the window keeps what was typed.
TEST_F(ZmianyWMiedzyczasieTest, ChangedMeanwhileAsksAndCancelKeepsEverythingTyped)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        const int id = wstaw(e);
        const PrzebiegZapisu p = zapisz(e, id, [&] { zmienWInnym(e, id); }, {DialogService::Cancel});
        ASSERT_TRUE(p.pokazane);
        EXPECT_TRUE(p.otwarte) << "the window stays";
        EXPECT_TRUE(p.przed.contains(QString::fromLatin1(e.naszaKontrolka) + QLatin1Char('=') + e.wpisane));
        EXPECT_EQ(p.po, p.przed) << "every control keeps its input";
        EXPECT_EQ(p.komunikaty, QStringList{PytanieOZmianieWMiedzyczasie(e.nieZapisano)});
        EXPECT_EQ(kolumna(e, e.nasze, id), e.stare) << "nothing written";
        EXPECT_EQ(kolumna(e, e.inne, id), e.zmienioneInaczej) << "the other program's change stays";
    }
}

// "Tak": what was typed is saved over the other program's change.
TEST_F(ZmianyWMiedzyczasieTest, ChangedMeanwhileAndOverwrittenStoresWhatWasTyped)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        const int id = wstaw(e);
        const PrzebiegZapisu p = zapisz(e, id, [&] { zmienWInnym(e, id); }, {DialogService::Yes});
        ASSERT_TRUE(p.pokazane);
        EXPECT_FALSE(p.otwarte) << qPrintable(p.komunikaty.join(QStringLiteral("\n---\n")));
        EXPECT_EQ(p.komunikaty, QStringList{PytanieOZmianieWMiedzyczasie(e.nieZapisano)});
        EXPECT_EQ(kolumna(e, e.nasze, id), e.wpisane);
        EXPECT_EQ(kolumna(e, e.inne, id), e.zapisaneInaczej) << "the editor's values replace the change";
    }
}

// Enter on the question: the default button neither overwrites nor throws away what was typed.
TEST_F(ZmianyWMiedzyczasieTest, ChangedMeanwhileEnterNeitherOverwritesNorDiscards)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        const int id = wstaw(e);
        const PrzebiegZapisu p = zapisz(e, id, [&] { zmienWInnym(e, id); }, {});
        ASSERT_TRUE(p.pokazane);
        EXPECT_TRUE(p.otwarte) << "the window stays";
        EXPECT_EQ(p.po, p.przed) << "every control keeps its input";
        EXPECT_EQ(p.komunikaty, QStringList{PytanieOZmianieWMiedzyczasie(e.nieZapisano)});
        EXPECT_EQ(kolumna(e, e.nasze, id), e.stare) << "nothing written";
        EXPECT_EQ(kolumna(e, e.inne, id), e.zmienioneInaczej) << "the other program's change stays";
    }
}

// "Nie": the stored row is shown instead of what was typed, nothing is written, and the next
// "Zapisz" writes without asking again.
TEST_F(ZmianyWMiedzyczasieTest, ChangedMeanwhileAndNoReloadsTheStoredRow)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        const int id = wstaw(e);
        const PrzebiegZapisu p = zapisz(
            e, id, [&] { zmienWInnym(e, id); }, {DialogService::No}, true);
        ASSERT_TRUE(p.pokazane);
        EXPECT_TRUE(p.otwarte) << "the window stays";
        EXPECT_EQ(p.komunikaty, QStringList{PytanieOZmianieWMiedzyczasie(e.nieZapisano)});
        EXPECT_TRUE(p.po.contains(QString::fromLatin1(e.naszaKontrolka) + QLatin1Char('=') + e.stare))
            << qPrintable(p.po.join(QLatin1Char('|')));
        EXPECT_TRUE(p.po.contains(QString::fromLatin1(e.innaKontrolka) + QLatin1Char('=') + e.zmienioneInaczej))
            << qPrintable(p.po.join(QLatin1Char('|')));
        EXPECT_FALSE(p.otwartePoDrugim) << "the reloaded row saves at once";
        EXPECT_EQ(kolumna(e, e.nasze, id), e.stare);
        EXPECT_EQ(kolumna(e, e.inne, id), e.zmienioneInaczej);
    }
}

// "Nie" shows the stored row on screen: each control it changes is painted again, so the next
// "Zapisz" stores what the user sees.
TEST_F(ZmianyWMiedzyczasieTest, ChangedMeanwhileAndNoRepaintsTheReloadedControls)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        const int id = wstaw(e);
        bool pokazane = false;
        DialogService::reset();
        poPokazaniu(e.okno, [&](QDialog *d) {
            pokazane = true;
            auto *nasza = d->findChild<QLineEdit *>(e.naszaKontrolka);
            auto *inna = d->findChild<QLineEdit *>(e.innaKontrolka);
            Malowania naszaMalowania(nasza);
            Malowania innaMalowania(inna);
            nasza->setText(e.wpisane);
            EXPECT_TRUE(doczekaj([&] { return naszaMalowania.liczba > 0; })) << "the typed text is on screen";
            naszaMalowania.liczba = 0;
            zmienWInnym(e, id);
            DialogService::scriptAnswers({DialogService::No});
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
            EXPECT_EQ(nasza->text(), e.stare);
            EXPECT_EQ(inna->text(), e.zmienioneInaczej);
            EXPECT_TRUE(doczekaj([&] { return naszaMalowania.liczba > 0 && innaMalowania.liczba > 0; }))
                << "painted again: " << naszaMalowania.liczba << ", " << innaMalowania.liczba;
            d->reject();
        });
        e.otworz(id);
        ASSERT_TRUE(pokazane);
    }
}

// A row another program deleted: the window stays with what was typed and says so; "Nie" (the
// default) stays, "Tak" saves it as a new row where the list takes new rows.
TEST_F(ZmianyWMiedzyczasieTest, DeletedMeanwhileKeepsEverythingTypedAndSavesAsNewOnYes)
{
    for (const Edytor &e : edytory()) {
        SCOPED_TRACE(e.opis);
        int id = wstaw(e);
        const PrzebiegZapisu zostaje = zapisz(e, id, [&] { usunWInnym(e, id); }, {});
        ASSERT_TRUE(zostaje.pokazane);
        EXPECT_TRUE(zostaje.otwarte) << "the window stays";
        EXPECT_EQ(zostaje.po, zostaje.przed) << "every control keeps its input";
        EXPECT_EQ(zostaje.komunikaty, QStringList{KomunikatUsunieciaWMiedzyczasie(e.nieZapisano, e.jakoNowy)});
        EXPECT_EQ(wierszeZ(e, e.wpisane), 0) << "nothing stored";

        id = wstaw(e);
        const PrzebiegZapisu nowy = zapisz(e, id, [&] { usunWInnym(e, id); }, {DialogService::Yes});
        ASSERT_TRUE(nowy.pokazane);
        EXPECT_EQ(nowy.otwarte, !e.jakoNowy);
        EXPECT_EQ(wierszeZ(e, e.wpisane), e.jakoNowy ? 1 : 0);
    }
}

// The pool editor: "Pula aktywna" unticked while another program hands out numbers from the pool.
// "Zapisz" asks; Enter keeps the window as typed; "Tak" stores the flag, and the number handed out
// meanwhile stays the last used one, so it is never handed out again.
TEST_F(ZmianyWMiedzyczasieTest, PoolEditorAsksAndNeverRewindsTheLastUsedNumber)
{
    const auto numer = [](int seryjny) {
        return NumerZCyfraKontrolna(QStringLiteral("01123456%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                    + QStringLiteral("80"));
    };
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA) values ('Gabinet')"), {}, false)));
    const int profil = int(q.ostatnieId());
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                               "values (?, ?, ?, ?, 1)"),
                                {profil, numer(1), numer(9), numer(1)},
                                false)));
    const int id = int(q.ostatnieId());
    const QString nieZapisano = QStringLiteral("Nie udało się zapisać puli numerów.");
    for (const QList<DialogService::Button> &odpowiedzi : {QList<DialogService::Button>{}, {DialogService::Yes}}) {
        SCOPED_TRACE(odpowiedzi.isEmpty() ? "Enter" : "Tak");
        wInnymProgramie(QStringLiteral("update D_PULE set numerB = ?, aktywna = 1 where idpuli = ?"), {numer(1), id});
        PrzebiegZapisu p;
        DialogService::reset();
        poPokazaniu([] { return static_cast<QDialog *>(FormPulaDodaj); }, [&](QDialog *d) {
            p.pokazane = true;
            d->findChild<QCheckBox *>(QStringLiteral("AdvOfficeCheckBoxAktywna"))->setChecked(false);
            p.przed = kontrolki(d);
            wInnymProgramie(QStringLiteral("update D_PULE set numerB = ? where idpuli = ?"), {numer(4), id});
            kliknijZapisz(d, odpowiedzi, p);
            if (d->isVisible())
                d->reject();
        });
        (void)FormPulaDodaj->Edytuj(profil, id);
        ASSERT_TRUE(p.pokazane);
        EXPECT_EQ(p.komunikaty, QStringList{PytanieOZmianieWMiedzyczasie(nieZapisano)});
        EXPECT_EQ(p.otwarte, odpowiedzi.isEmpty());
        if (odpowiedzi.isEmpty()) {
            EXPECT_EQ(p.po, p.przed) << "every control keeps its input";
        }
        EXPECT_EQ(jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli = ?"), {id}).toString(),
                  numer(4));
        EXPECT_EQ(jednaWartosc(QStringLiteral("select aktywna from D_PULE where idpuli = ?"), {id}).toInt(),
                  odpowiedzi.isEmpty() ? 1 : 0);
    }
}
