#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
struct _ReceptyWymiary;

// "Ustawienia programu": edits the program-wide settings in memory and the three overprint
// dimension sets. Nothing is written to disk here; the main window writes the INI file at close.
class TFormUstawieniaProgramu final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormUstawieniaProgramu(QWidget *parent = nullptr);

    // Page shown on activation: 1 "Ogólne", 2 the overprint page, 3 the mail page.
    int Strona = 1;
    // Dimension set (0..2) shown when the window opens on page 2.
    int IndeksZestawu = 0;

    // Strona := strona, IndeksZestawu := 0.
    void UstawStrone(int strona);
    // The main window's "Ustawienia programu": page "Ogólne", with the choice of the recipe
    // dictionary's source shown from now on; modal.
    void PokazUstawieniaProgramu();
    // The overprint page with the dimension set 0..2 chosen (profile editor, print dialog); modal.
    void PokazZestawNadruku(int indeksZestawu);

    // For the prescription window: true when the free numbers call for no warning. prog gets the
    // threshold of the chosen warning item; it is left alone when the warning is switched off.
    bool SprawdzProgWolnychNumerow(int wolne, int &prog) const;

    // eWUS::UstawSzablony on the program's eWUŚ client, called by "Zapisz" with the test-service
    // flag and whether any log-in value changed (the client then logs in afresh); tests replace it.
    static std::function<void(bool testowy, bool odnow)> UstawSzablonyEwus;

public slots:
    void FormActivate();
    void ButtonZapiszClick();
    void AdvOfficeComboBoxZestawChange();
    void Button1Click();
    void CheckBoxeWusClick();
    void AdvEditDomainChange();
    void ButtonWskazFolderLekiClick();
    void ButtonWskazFolderEwusClick();

protected:
    void showEvent(QShowEvent *event) override;
    // The scale's caption belongs to its edit and hides and shows with it.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QWidget *budujStroneOgolne();
    QWidget *budujStroneNadruku();
    QWidget *budujStroneEwus();
    QWidget *budujStronePoczty();
    _ReceptyWymiary &wybranyZestaw() const;
    // Number fields of the overprint page and the set value each one edits.
    QList<QPair<QSpinBox *, int _ReceptyWymiary::*>> polaZestawu() const;
    void wypelnijZestaw();
    void zapiszZestaw();
    void wypelnijUstawienia();
    void zapiszUstawienia();
    QString wskazFolder(const QString &obecny);

    QCheckBox *AdvOfficeCheckBoxSprawdzWersja = nullptr;
    QCheckBox *AdvOfficeCheckBoxLokal = nullptr;
    QSpinBox *AdvEditSkala = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *AdvOfficeCheckBoxLekiRecepturoweAllProfile = nullptr;
    QLabel *LabelSkala = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetOgolne = nullptr;
    QWidget *TabSheetNadruk = nullptr;
    QWidget *TabSheetEwus = nullptr;
    QWidget *TabSheetPoczta = nullptr;

    // "Ogólne"
    QComboBox *AdvOfficeComboBoxOddzialNFZ = nullptr;
    QLineEdit *AdvEditJM = nullptr;
    QCheckBox *AdvOfficeCheckBoxBezNumerow = nullptr;
    QCheckBox *AdvOfficeCheckBoxWspolnePule = nullptr;
    QCheckBox *AdvOfficeCheckBoxBlokuj100 = nullptr;
    QComboBox *AdvOfficeComboBoxWolneRecepty = nullptr;
    QCheckBox *AdvOfficeCheckBoxWylaczBLR = nullptr;
    QLineEdit *AdvDirectoryEditFolderLeki = nullptr;
    QPushButton *ButtonWskazFolderLeki = nullptr;

    // overprint page
    QComboBox *AdvOfficeComboBoxZestaw = nullptr;
    QLineEdit *AdvEditNazwa = nullptr;
    QSpinBox *AdvEditMargX = nullptr;
    QSpinBox *AdvEditMargY = nullptr;
    QSpinBox *AdvEditWysRamkaSw = nullptr;
    QSpinBox *AdvEditSzerRamkaPacjent = nullptr;
    QSpinBox *AdvEditWysRamkaDataW = nullptr;
    QSpinBox *AdvEditWysRamkaDataR = nullptr;
    QSpinBox *AdvEditWysRamkaPac = nullptr;
    QSpinBox *AdvEditRecSzerokosc = nullptr;
    QSpinBox *AdvEditRecWysokosc = nullptr;
    QSpinBox *AdvEditWysRamkaOddzial = nullptr;
    QSpinBox *AdvEditOdstepLiniaLekiPLek = nullptr;
    QSpinBox *AdvEditWysLekiPoz = nullptr;
    QSpinBox *AdvEditOdstepStopka = nullptr;
    QCheckBox *AdvOfficeCheckBoxUkryjDate = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *AdvOfficeCheckBoxNadrukujBold = nullptr;
    QSpinBox *AdvEditInterlinia = nullptr;

    // eWUŚ page
    QCheckBox *CheckBoxeWus = nullptr;
    QWidget *PanelEwus = nullptr;
    QLineEdit *AdvEditUser = nullptr;
    QLineEdit *AdvEditHaslo = nullptr;
    QComboBox *AdvEditDomain = nullptr;
    QComboBox *AdvEditType = nullptr;
    QLabel *LabelType = nullptr;
    QLineEdit *AdvEditIdSWD = nullptr;
    QLabel *LabelIdSWD = nullptr;
    QLineEdit *AdvDirectoryEditEwusFolder = nullptr;
    QPushButton *ButtonWskazFolderEwus = nullptr;
    QCheckBox *AdvOfficeCheckBoxEwusAutoCheck = nullptr;
    QCheckBox *AdvOfficeCheckBoxEwusWersja3 = nullptr;
    QLabel *LabelHasloSesji = nullptr; // shown when no keyring keeps the passwords

    // mail page
    QLineEdit *EditSMTPSerwer = nullptr;
    QSpinBox *EditSMTPPort = nullptr;
    QLineEdit *EditSMTPUser = nullptr;
    QLineEdit *EditSMTPPass = nullptr;
    QLineEdit *EditSMTPOd = nullptr;
    QLineEdit *EditSMTPEmail = nullptr;
    QLabel *LabelHasloSesjiPoczta = nullptr;

    QPushButton *ButtonZapisz = nullptr;
    QPushButton *ButtonZamknij = nullptr;
};

extern TFormUstawieniaProgramu *FormUstawieniaProgramu;
