#pragma once

#include "issuing/WystawRecepte.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <functional>
#include <memory>

class QMenu;
class QProgressBar;
class QTableView;
class WidokERecept;
class WidokSkierowan;

namespace Ui {
class TFormWystawRecepte;
}

// The prescription window: one practice profile and at most one patient, their paper
// prescriptions, e-prescription lines and e-referrals, and the page printing numbered blanks.
// Created once at start and reused for every opening.
class TFormWystawRecepte final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormWystawRecepte(QWidget *parent = nullptr);
    ~TFormWystawRecepte() override;

    // The window's state, shared with the commands of the other tabs.
    WystawRecepte &Logika() { return logika_; }

    // Progress bar the download routine updates; none by default.
    QProgressBar *PasekPobierania = nullptr;
    // The main panel behind a remote start, activated with it and closed before the program
    // ends; the start-up fills them in.
    static std::function<void()> AktywujPanelGlowny;
    static std::function<void()> ZamknijPanelGlowny;

    // Opening from the main window: the profile and patient loaded, the first activation due
    // again; returns the profile loaded. The caller asks for its password, then shows the window.
    const _ReceptaWystawcaInfo &PrzygotujOtwarcie(int idProfilu);
    // A start by another program: this window is the application's main window and its first
    // activation runs the remote start with these arguments ("remote <data>" or
    // "showPL <patient id> <profile id>").
    void UstawStartZdalny(const QStringList &argumenty);

    void WczytajProfilIPacjenta(bool stronaRecept);
    void PokazDanePacjenta();

    // Commands of the lists and pools, the e-document tabs and eWUŚ.
    void SprawdzPule();
    void WypelnijListePul();
    void OdswiezListeRecept(int idRecepty);
    void OdswiezListeSkierowan(int idSkierowania);
    void UstawPrzyciskiERecept(int wiersz);
    // Deletes the line (or referral) behind a row of the e-prescription (or e-referral) grid.
    void UsunWybranaPozycje(bool recepty, int wiersz, bool usun);
    void UstawPrzyciskiSkierowan(int wiersz);
    // A new referral of the kind in the referral editor, from the record text (a copy when set).
    void NoweSkierowanie(int rodzaj, int idProfilu, const QString &rekord, bool kopia);
    void SkierowanieDrukuj();
    // Renders the built referral into the page (empty: the default page), opened when asked.
    void PodgladSkierowania(bool otworz, const QString &strona);
    Qt::Alignment WyrownanieKomorek(const QTableView *siatka, int wiersz, int kolumna) const;

    // The new-prescription command: of the kind, from a template (by name) or not.
    void NowaRecepta(const QString &typ, bool zSzablonu, const QString &nazwaSzablonu);
    // The eWUŚ status does not confirm the patient's entitlement.
    bool BrakUprawnienEwus() const;
    // The selected paper prescription copied under a new number (also the remote start's AUTO).
    void AdvGlowButtonKopiujClick();
    // AUTO of a remote start: the newest paper prescription copied without the editor, then the
    // copy printed (drukuj) or opened for editing.
    void KopiaAutomatyczna(bool drukuj);
    // Printing: the unprinted prescriptions, numbered blanks, a reprint of the selected one and
    // the recommendations.
    void AdvGlowButtonDrukujClick();
    void AdvGlowButton2Click();
    void Drukujponowniewybranrecept1Click();
    void DrukujZalecenia();

public slots:
    void FormActivate();
    void ButtonWybierzZBazyClick();
    void ButtonEdytujDanePacjentaClick();
    void AdvGlowButton3Click();
    void AdvGlowButton1Click();
    void Button4Click(QObject *sender);
    void AdvComboBoxFiltrDataChange();
    void ListViewReceptySelectItem();
    void ListViewReceptyDblClick();
    void AdvGlowButtonUsunClick();
    void AdvOfficeComboBoxZakresChange();
    void AdvOfficeCheckBoxBezNumeruClick();
    void AdvGlowButtonEdytujClick(QObject *sender);
    // Templates menu, documents menu and the drug base.
    void PopupMenuSzablonyPopup();
    void ZszablonuRecepta1Click(const QString &nazwa);
    void Pustarecetpta1Click();
    void JakUtworzycSzablon();
    void Dokument(int rodzaj);
    void Informacjadlapacjentabrakuprawnie1Click();
    void AdvGlowButton4Click();

    // Closing: the pool warning outside remote mode.
    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // False when the start failed and the program ends.
    bool StartZdalny();
    void ZakonczProgram();
    void UstawSzerokosciKolumn();
    void UstawZakladki();
    void UstawListy();
    // Position of the selected paper prescription; -1 when none.
    int WybranaRecepta() const;
    void UstawPrzyciskiRecept();
    void UtworzMenu();
    // Both eWUŚ edits take the colour of the status text.
    void KolorujEwus();
    // The generator of medical documents for the profile and patient, of the kind with its presets.
    void PokazGenerator(const WystawRecepte::ZlecenieDokumentu &zlecenie);
    // Clicks the button of a letter shortcut; false when the key passes on.
    bool SkrotKlawisza(int klawisz, bool tylkoSprawdz);
    // The prescription editor as the paper-prescription commands use it.
    WystawRecepte::EdytorRecepty EdytorRecepty();
    // The print dialog and the recommendations window as the print commands use them.
    WystawRecepte::Drukowanie Drukowanie();

    std::unique_ptr<Ui::TFormWystawRecepte> ui;
    WystawRecepte logika_;
    QMenu *PopupMenuSzablony = nullptr;
    QMenu *PopupMenuDokumenty = nullptr;
    WidokERecept *widokERecept_ = nullptr;
    WidokSkierowan *widokSkierowan_ = nullptr;
};

extern OknoNaZadanie<TFormWystawRecepte> FormWystawRecepte;
