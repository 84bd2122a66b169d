#pragma once

#include "data/SL_Item.h"
#include "data/SlownikEdycja.h"
#include "data/WyborZeSlownika.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

#include <memory>

class ICD9ListModel;
class QItemSelection;
class QKeyEvent;
class QMenu;
class QModelIndex;
class SL_SlownikModel;

namespace Ui {
class TFormSlownikWybor;
}

// The dosage texts offered for an empty dosage dictionary: the lines of "dawkowanie.txt" in the
// settings folder, sorted and free of duplicates (both ignoring case), else the built-in seven.
extern QStringList gTekstyDawkowania;

// The dictionary picker "Wybór ze słownika": one modal window for every user dictionary
// (dictionary page) and for the ICD lists held in gICD9Lista (code page). A caller opens it with
// WybierzDoKontrolki; on OK the marked entries are written into the caller's memo or edit. The state
// and rules live in WyborZeSlownika; this window binds its controls to them.
class TFormSlownikWybor final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSlownikWybor(QWidget *parent = nullptr);
    ~TFormSlownikWybor() override;

    using Wybor = WyborZeSlownika::Wybor;
    // Shows the picker modally for the caller's control (another control than last time clears
    // the code search) and returns the choice.
    Wybor WybierzZeSlownika(bool wyborWielokrotny, const QString &typ, const QString &tytul, const QObject *kontrolka);
    // WybierzZeSlownika, then the choice written into cel with WpiszWybor.
    void WybierzDoKontrolki(bool wyborWielokrotny, const QString &typ, const QString &tytul, QWidget *cel);
    // The same for a caller that brings its profile (new entries belong to it) and whether the
    // code page lists laboratory tests only.
    void WybierzDoKontrolki(int idProfilu, bool tylkoBadaniaLab, bool wyborWielokrotny, const QString &typ,
                            const QString &tytul, QWidget *cel);
    // For the caller: a memo (QPlainTextEdit/QTextEdit) gets the entries on their own lines at the
    // caret; an edit gets them joined by blanks (an e-referral code: the last one); nullptr nothing.
    static void WpiszWybor(const Wybor &wybor, QWidget *cel);

    void ZaladujSlownik(const QString &tytul, const QString &grupa, int wskazowka);
    // Fills gICD9Lista when it is empty, from gKonfiguracja.Foldery.PlikICD9 or else the file shipped
    // beside the program, which also stands in for a download that cannot be read.
    void WczytajICD9();
    // tekst: the entries, each followed by CR LF.
    static void WstawDoMemo(const QString &tekst, QWidget *memo);

    // The caller's profile (new entries belong to it) and the lab-only filter of the code page.
    void UstawProfil(int idProfilu);
    void UstawTylkoBadaniaLab(bool tylko);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private slots:
    void FormActivate();
    void ListBoxGrupyClick();
    void Wybierz();
    void ListViewWizytyClick(const QModelIndex &index);
    void NowaPozycja();
    void Edycja();
    void BitBtn3Click();
    void SpeedButtonUsunZaznaczeniaClick();
    void SpeedButton2Click(QAction *pozycjaMenu);
    void Usuzawartosownika1Click();
    void Button2Click();
    void Pomoc1Click();
    void PopupMenu1Popup();
    void PageControl1Change();
    void PokazSlowinkiLong();
    void ListViewKodyClick(const QModelIndex &index);
    void ListViewKodySelectItem(const QItemSelection &zaznaczone, const QItemSelection &odznaczone);
    void ListViewKodyDblClick();
    void UsunZaznaczeniaSlownik2();
    void ICD9Wybierz();

private:
    bool AdvEditSzukajKeyDown(QKeyEvent *klawisz);
    bool ListViewWizytyKeyDown(QKeyEvent *klawisz);
    bool AdvEditKodKeyDown(QKeyEvent *klawisz);
    bool ListViewKodyKeyDown(QKeyEvent *klawisz);
    bool FormShortCut(QObject *obiekt, QKeyEvent *klawisz);

    void UtworzMenuImportu();
    void PolaczStroneSlownika();
    void PolaczStroneKodow();
    // False (the user told) when the dictionary could not be read.
    bool WczytajZBazy();
    bool ZaproponujDomyslne();
    bool ZapiszNowe(const QStringList &nazwy, const QString &grupa);
    // Stores an edited entry in the opening's dictionary.
    // The editor's store: a new entry without a state, else an entry loaded with it.
    SlownikEdycja::ZapisPozycji ZapisPozycji(std::optional<StanWiersza> wczytany = std::nullopt);
    void PokazWpisyGrupy();
    int WybranyWiersz() const;
    int WybranyWierszKodu() const;
    void AktualizujPodpisyICD();
    QString WybranyWpis() const;
    QString WybranyKod() const;

    std::unique_ptr<Ui::TFormSlownikWybor> ui;
    WyborZeSlownika m_logika;
    QMenu *PopupMenu1 = nullptr;
    SL_SlownikModel *modelWpisow = nullptr;
    ICD9ListModel *modelKodow = nullptr;
    // Downloaded ICD-9 files whose refusal the user was told, told no more.
    QSet<QString> m_odrzuconeICD9;
};

extern OknoNaZadanie<TFormSlownikWybor> FormSlownikWybor;
