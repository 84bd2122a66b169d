#pragma once

#include "issuing/WystawRecepte.h"
#include "issuing/forms/StronaEDokumentow.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <functional>
#include <memory>

class QMenu;
class QProgressBar;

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
    // Makes the e-prescription and e-referral pages, which a later folder holds; the start-up
    // fills it in. Without it the window shows the paper prescriptions only.
    static std::function<StronaEDokumentow *(StronaEDokumentow::Rodzaj rodzaj, const StronaEDokumentow::Okno &okno)>
        UtworzStrone;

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
    // Fills the pools drop-down from the profile's pools; the pool of that id stays chosen while it is listed.
    void WypelnijListePul(int wybrana = -1);
    void OdswiezListeRecept(int idRecepty);
    void OdswiezListeSkierowan(int idSkierowania);
    void UstawPrzyciskiERecept(int wiersz);
    void UstawPrzyciskiSkierowan(int wiersz);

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
    void ListViewReceptySelectItem();
    void PageControlReceptyChange();
    void ListViewReceptyDblClick();
    void AdvGlowButtonUsunClick();
    void AdvOfficeComboBoxZakresChange();
    void AdvOfficeCheckBoxBezNumeruClick();
    void AdvGlowButtonEdytujClick(QObject *sender);
    // The profile editor on one of its pages; what it changed is shown.
    void EdytujProfilNaStronie(int strona);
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
    // Hands the calling program's answer to the clipboard holder; a failure is told.
    void PrzekazOdpowiedz(const QString &odpowiedz);
    void ZakonczProgram();
    void UtworzStrony();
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
    StronaEDokumentow *stronaERecept_ = nullptr;
    StronaEDokumentow *stronaSkierowan_ = nullptr;
};

extern OknoNaZadanie<TFormWystawRecepte> FormWystawRecepte;
