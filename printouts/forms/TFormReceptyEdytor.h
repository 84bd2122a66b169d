#pragma once

#include "platform/OknoNaZadanie.h"
#include "printouts/ReceptyEdytor.h"

#include <QDialog>
#include <QString>

#include <memory>

class QAction;
class QFrame;
class QMenu;

namespace Ui {
class TFormReceptyEdytor;
}

// "Edytor parametrów graficznych recept": the grid of one layout set, its set controls, the menu of
// set commands and the live preview. Edits go straight into gReceptaParamZestawy; the caller saves
// the list when Zmieniono is set.
class TFormReceptyEdytor final : public QDialog, private PytaniaEdytora
{
    Q_OBJECT

    // Made first: Zmieniono and IndeksWymiarow below refer into it.
    ReceptyEdytor logika;

public:
    explicit TFormReceptyEdytor(QWidget *parent = nullptr);
    ~TFormReceptyEdytor() override;

    ReceptyEdytor &Logika() { return logika; }
    bool &Zmieniono;
    int &IndeksWymiarow;

    void WczytajListeZestawow(const QString &nazwa) { logika.WczytajListeZestawow(nazwa); }
    // Opens the editor at the set zestaw and the dimension set indeksWymiarow; true when a set
    // changed.
    bool Edytuj(const QString &zestaw, int indeksWymiarow);

public slots:
    void FormActivate();
    void PopupMenu1Popup();
    void AdvStringGrid1AnchorClick(int wiersz);
    void LCKolorClick(QFrame *panel);
    void LCGruboscChange();

    // However the window closes, a cell still being edited is written into its set first.
    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool Zapytaj(const QString &tytul, const QString &etykieta, const QString &tekst, QString &odpowiedz) override;
    void Komunikat(const QString &tekst) override;
    bool Potwierdz(const QString &pytanie) override;

    void UtworzMenu();
    void UstawSiatke();
    void PoWypelnieniu();
    void UstawListeZestawow(const QStringList &nazwy, int wybrany);
    void UstawKontrolki(const KontrolkiZestawu &k);
    void RysujPodglad();

    std::unique_ptr<Ui::TFormReceptyEdytor> ui;
    // The menu and its commands, named for tests.
    QMenu *PopupMenu1 = nullptr;
    QAction *Dodaj1 = nullptr;
    QAction *Utwrzkopizestawu1 = nullptr;
    QAction *Zmienazw1 = nullptr;
    QAction *Przywrdomylneustawienia1 = nullptr;
    QAction *Ustawwybranczcionkdowszystkichp1 = nullptr;
    QAction *Usu1 = nullptr;
    bool odswiezeniePodgladu = false;
};

extern OknoNaZadanie<TFormReceptyEdytor> FormReceptyEdytor;
