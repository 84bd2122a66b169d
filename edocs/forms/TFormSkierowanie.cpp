/*
 * Dialog that edits one referral record, with m_logika holding the record, its kind and the save
 * path. Przygotuj or Edytuj only stages a record. The widgets are filled on the next show, when
 * FormActivate finds a pending preparation; PokazStrony then keeps only the tabs the kind uses. On
 * save, ZbierzRekord reads every widget back into a RekordSkierowania, and m_logika checks it
 * before ZapisEdytora stores it. m_zajety stops the refund panel from being relaid while widgets
 * are being set, and the code lists come from the program folder unless UstawListyKodow supplied
 * them.
 */
#include "edocs/forms/TFormSkierowanie.h"

#include "ui_TFormSkierowanie.h"

#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/forms/TFormSlownikWybor.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/ListyProfilu.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QScrollArea>
#include <QScrollBar>

// The one editor window, created by Okno on the first request.
OknoNaZadanie<TFormSkierowanie> FormSkierowanie;

namespace {

// Lines of a memo as a list of lines counts them: a trailing line break adds no line.
int LiczbaLinii(const QPlainTextEdit *memo)
{
    QString tekst = memo->toPlainText();
    // An empty memo counts as zero lines, not one, so the delete button stays disabled on an empty
    // list.
    if (tekst.isEmpty())
        return 0;
    // Example: "a\nb\n" is cut to "a\nb", which has one break and so two lines; "a\nb" gives two
    // as well.
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    return int(tekst.count(QLatin1Char('\n'))) + 1;
}

void UstawMemo(QPlainTextEdit *memo, const QString &tekst)
{
    // The stored texts break lines with CR LF, and each pair becomes one LF for the memo.
    // TekstMemo turns every LF back into CR LF on the way out.
    QString t = tekst;
    memo->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The memo's text with the CR LF breaks of the program's texts.
QString TekstMemo(const QPlainTextEdit *memo)
{
    QString t = memo->toPlainText();
    // Every LF, including one the user typed, comes out as CR LF, the form WczytajRekord's memos
    // take in.
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

TFormSkierowanie::TFormSkierowanie(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSkierowanie>())
{
    ui->setupUi(this);
    // Locks the dialog to its designed size, so it cannot be resized.
    setFixedSize(size());
    // The lists are filled once, with the chambers sorted by name. WczytajRekord later picks the
    // record's values in them, by index or by text.
    ui->ComboBoxPlatnik->addItems(RekordSkierowania::Platnicy());
    ui->ComboBoxUprawnienia->addItems(RekordSkierowania::Uprawnienia());
    QStringList izby = ListyProfilu::Izby();
    izby.sort();
    ui->ComboBoxIzba->addItems(izby);

    // A single 100 ms shot, started after each load. It lets Timer1Timer offer the unit dictionary
    // from the event loop rather than from inside showEvent.
    Timer1.setSingleShot(true);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &TFormSkierowanie::Timer1Timer);
    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &TFormSkierowanie::ButtonZapiszClick);
    connect(ui->Button6, &QPushButton::clicked, this, &TFormSkierowanie::Button6Click);
    // Any change to the refund checkbox, payer or entitlement relays the refund panel. Setting
    // these boxes in code emits the same signals, which is why m_zajety exists.
    connect(ui->CheckBoxRefundacja, &QCheckBox::toggled, this, &TFormSkierowanie::SkierowanieNFZClick);
    connect(ui->ComboBoxPlatnik, &QComboBox::currentIndexChanged, this, &TFormSkierowanie::SkierowanieNFZClick);
    connect(ui->ComboBoxUprawnienia, &QComboBox::currentIndexChanged, this, &TFormSkierowanie::SkierowanieNFZClick);
    connect(ui->SpeedButtonWyborKodJednostka,
            &QToolButton::clicked,
            this,
            &TFormSkierowanie::SpeedButtonWyborKodJednostkaClick);
    connect(ui->SpeedButtonRoz1, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButtonRoz1Click);
    connect(ui->SpeedButtonRoz2, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButtonRoz2Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButton1Click);
    connect(ui->SpeedButtonBadaniaUsun, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButtonBadaniaUsunClick);
    connect(ui->SpeedButtonRozUsun1, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButtonRozUsun1Click);
    connect(ui->SpeedButtonRozUsun2, &QToolButton::clicked, this, &TFormSkierowanie::SpeedButtonRozUsun2Click);
    connect(ui->SpeedButtonUsunKodJednostki,
            &QToolButton::clicked,
            this,
            &TFormSkierowanie::SpeedButtonUsunKodJednostkiClick);
    // Double-clicking any of the three code fields opens the dictionary for that field, through
    // eventFilter.
    for (QWidget *pole : {static_cast<QWidget *>(ui->AdvEditKodMiejsca),
                          static_cast<QWidget *>(ui->AdvEditRoz1),
                          static_cast<QWidget *>(ui->AdvEditRoz2)})
        pole->installEventFilter(this);
    // Both the memo and its viewport are watched, because key events reach the memo while mouse
    // presses reach its viewport.
    ui->MemoBadania->installEventFilter(this);
    ui->MemoBadania->viewport()->installEventFilter(this);
}

// Defined here, where Ui::TFormSkierowanie is a complete type, so that the unique_ptr in ui can
// destroy it.
TFormSkierowanie::~TFormSkierowanie() = default;

// The first call creates the window with wlasciciel as its parent. Later calls return the same
// window and ignore their argument.
TFormSkierowanie *TFormSkierowanie::Okno(QWidget *wlasciciel)
{
    if (!FormSkierowanie)
        FormSkierowanie = new TFormSkierowanie(wlasciciel);
    return FormSkierowanie;
}

void TFormSkierowanie::UstawPresety(const QString &rozpoznanie1, const QString &rozpoznanie2, const QString &telefon)
{
    // Only kept in m_logika; nothing on screen changes here.
    m_logika.PresetRozpoznanie1 = rozpoznanie1;
    m_logika.PresetRozpoznanie2 = rozpoznanie2;
    m_logika.PresetTelefon = telefon;
}

void TFormSkierowanie::Przygotuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                                 EdytorSkierowania::ZapisSkierowania zapis)
{
    // Staging only: the widgets keep their old values until the dialog is shown and FormActivate
    // picks up the preparation.
    m_logika.Przygotuj(rodzaj, idRekordu, idProfilu, tekstRekordu, kopia, std::move(zapis));
}

bool TFormSkierowanie::Edytuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                              EdytorSkierowania::ZapisSkierowania zapis)
{
    Przygotuj(rodzaj, idRekordu, idProfilu, tekstRekordu, kopia, std::move(zapis));
    // Modal. The result is whatever Zapisano() reports once exec returns, whichever way the dialog
    // closed.
    exec();
    return Zapisano();
}

QString TFormSkierowanie::Refundacja() const
{
    // Read from the record text m_logika holds, not from the checkbox, so unsaved edits do not
    // count.
    return RekordSkierowania::Wczytaj(m_logika.TekstRekordu()).refundacja ? QStringLiteral("Tak")
                                                                          : QStringLiteral("Nie");
}

void TFormSkierowanie::UstawListyKodow(const ListyKodowSkierowania &listy)
{
    m_listy = listy;
    // From now on, neither WczytajRekord nor WczytajListy reloads the lists from the program
    // folder.
    m_listyZTestu = true;
}

void TFormSkierowanie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSkierowanie::FormActivate()
{
    // Only a pending preparation loads the record. A repeated show without a new Przygotuj leaves
    // the widgets as they were.
    if (!m_logika.ZdejmijPrzygotowanie())
        return;
    WczytajRekord();
    PokazStrony();
    Timer1.start();
}

void TFormSkierowanie::WczytajRekord()
{
    // Setting the payer and entitlement boxes below emits their signals. While m_zajety is set,
    // SkierowanieNFZClick ignores them, and it runs once at the end instead.
    m_zajety = true;
    const int rodzaj = m_logika.Rodzaj();
    ui->PanelTytul->setText(EdytorSkierowania::TytulPanelu(rodzaj));
    // The lists are reloaded at every load, so a change to the files shows on the next opening.
    if (!m_listyZTestu)
        m_listy.Wczytaj(gKonfiguracja.Foldery.FolderProgramu);
    const RekordSkierowania r = m_logika.RekordDoEdycji(m_listy);

    ui->AdvOfficeCheckBoxPilne->setChecked(r.pilne);
    ui->AdvEditKodMiejsca->setText(r.kod);
    ui->AdvEdittTytul->setText(r.tytul);
    ui->AdvEditRoz1->setText(r.rozpoznanie1);
    ui->AdvEditRoz2->setText(r.rozpoznanie2);
    ui->ComboBoxRozpozanie1Strona->setCurrentIndex(r.strona1);
    ui->ComboBoxRozpozanie2Strona->setCurrentIndex(r.strona2);
    UstawMemo(ui->MemoTresc, r.tresc);
    UstawMemo(ui->MemoBadania, r.badania);
    UstawMemo(ui->MemoCelPorady, r.celPorady);
    UstawMemo(ui->MemoBadaniaWykonane, r.badaniaWykonane);
    UstawMemo(ui->MemoWynikiBadan, r.wynikiBadan);
    UstawMemo(ui->MemoZalaczniki, r.zalaczniki);
    UstawMemo(ui->MemoUzdrSzkola, r.uzdrSzkola);
    UstawMemo(ui->MemoUzdrWywiad, r.uzdrWywiad);
    UstawMemo(ui->MemoUzdroBadPrzed, r.uzdroBadPrzed);
    UstawMemo(ui->MemoUzdroInfoDodad, r.uzdroInfoDodad);
    UstawMemo(ui->MemoOpieDotLecz, r.opieDotLecz);
    ui->EditOpieDotSkalaBarthel->setText(r.opieDotSkalaBarthel);
    UstawMemo(ui->MemoOpieInfoDodatk, r.opieInfoDodatk);
    ui->EditTelPacjent->setText(r.telPacjent);
    UstawMemo(ui->MemoOpDlugWywiad, r.opDlugWywiad);
    UstawMemo(ui->MemoOpDlugBadaniePrzed, r.opDlugBadaniePrzed);
    UstawMemo(ui->MemoPsychInfo, r.psychInfo);
    ListaPola::Ustaw(ui->ComboBoxPsychUbez, r.psychUbez);
    ui->EditPsychOsoba->setText(r.psychOsoba);
    ui->EditPsychPrzedUstaw->setText(r.psychPrzedUstaw);
    ui->EditPsychMiejsceUrodzenia->setText(r.psychMiejsceUrodzenia);

    ui->ComboBoxRodzajRealizatora->setCurrentIndex(r.rodzajOdbiorcy);
    ListaPola::Ustaw(ui->ComboBoxIzba, r.izba);
    ui->EditOdbiorcaNazwa->setText(r.odbiorcaNazwa);
    ui->EditOdbiorcaNumerKsiegi->setText(r.odbiorcaNumerKsiegi);
    ui->EditOdbiorcaTel->setText(r.odbiorcaTel);
    ui->EditOdbiorcaOsobaPrefix->setText(r.osobaPrefix);
    ui->EditOdbiorcaOsobaImie->setText(r.osobaImie);
    ui->EditOdbiorcaOsobaNazwisko->setText(r.osobaNazwisko);

    ui->CheckBoxRefundacja->setChecked(r.refundacja);
    ui->ComboBoxPlatnik->setCurrentIndex(r.platnik);
    ui->ComboBoxUprawnienia->setCurrentIndex(r.uprawnienia);
    ui->EditRefundacjaDokument->setText(r.dokument);
    ui->ComboBoxTypDokumentu->setCurrentIndex(r.dokumentTyp);

    // Each tab's scroll area goes back to the top, so a reused dialog does not open scrolled down.
    for (QScrollArea *strona : findChildren<QScrollArea *>())
        strona->verticalScrollBar()->setValue(0);
    // A stored payer stays chosen: the panel is laid out with its payer box showing.
    ui->ComboBoxPlatnik->setHidden(false);
    m_zajety = false;
    // m_zajety is cleared first, or this call would return at once. The panel is laid out once,
    // for the loaded values, with the payer box taken as visible.
    SkierowanieNFZClick();
    // The delete buttons are matched to the freshly loaded texts.
    UstawPrzyciskiUsun();
    UstawPrzyciskUsunBadanie();
}

void TFormSkierowanie::PokazStrony()
{
    const int rodzaj = m_logika.Rodzaj();
    int pierwsza = -1;
    // Hides the tabs this kind does not use and remembers the first visible one. Example: if tabs
    // 0 and 1 are hidden and tab 2 is visible, the dialog opens on tab 2.
    for (int i = 0; i < EdytorSkierowania::LiczbaStron; ++i) {
        const bool widoczna = EdytorSkierowania::StronaWidoczna(EdytorSkierowania::Strona(i), rodzaj);
        ui->PageControl1->setTabVisible(i, widoczna);
        if (widoczna && pierwsza < 0)
            pierwsza = i;
    }
    ui->PageControl1->setCurrentIndex(pierwsza);
    ui->LabelRoz1->setText(EdytorSkierowania::EtykietaRozpoznania1(rodzaj));
}

RekordSkierowania TFormSkierowanie::ZbierzRekord() const
{
    RekordSkierowania r;
    r.pilne = ui->AdvOfficeCheckBoxPilne->isChecked();
    r.kod = ui->AdvEditKodMiejsca->text();
    r.tytul = ui->AdvEdittTytul->text();
    r.rozpoznanie1 = ui->AdvEditRoz1->text();
    r.rozpoznanie2 = ui->AdvEditRoz2->text();
    // qMax turns the -1 of a box with no current item into 0; rodzajOdbiorcy and platnik are taken
    // as they are.
    r.strona1 = qMax(0, ui->ComboBoxRozpozanie1Strona->currentIndex());
    r.strona2 = qMax(0, ui->ComboBoxRozpozanie2Strona->currentIndex());
    r.rodzajOdbiorcy = ui->ComboBoxRodzajRealizatora->currentIndex();
    // The chamber is stored as the chosen text, not as its position in the sorted list.
    r.izba = ui->ComboBoxIzba->currentText();
    r.odbiorcaNazwa = ui->EditOdbiorcaNazwa->text();
    r.odbiorcaNumerKsiegi = ui->EditOdbiorcaNumerKsiegi->text();
    r.odbiorcaTel = ui->EditOdbiorcaTel->text();
    r.osobaPrefix = ui->EditOdbiorcaOsobaPrefix->text();
    r.osobaImie = ui->EditOdbiorcaOsobaImie->text();
    r.osobaNazwisko = ui->EditOdbiorcaOsobaNazwisko->text();
    r.tresc = TekstMemo(ui->MemoTresc);
    r.badania = TekstMemo(ui->MemoBadania);
    r.celPorady = TekstMemo(ui->MemoCelPorady);
    r.badaniaWykonane = TekstMemo(ui->MemoBadaniaWykonane);
    r.wynikiBadan = TekstMemo(ui->MemoWynikiBadan);
    r.zalaczniki = TekstMemo(ui->MemoZalaczniki);
    r.uzdrSzkola = TekstMemo(ui->MemoUzdrSzkola);
    r.uzdrWywiad = TekstMemo(ui->MemoUzdrWywiad);
    r.uzdroBadPrzed = TekstMemo(ui->MemoUzdroBadPrzed);
    r.uzdroInfoDodad = TekstMemo(ui->MemoUzdroInfoDodad);
    r.opieDotLecz = TekstMemo(ui->MemoOpieDotLecz);
    r.opieDotSkalaBarthel = ui->EditOpieDotSkalaBarthel->text();
    r.opieInfoDodatk = TekstMemo(ui->MemoOpieInfoDodatk);
    r.telPacjent = ui->EditTelPacjent->text();
    r.opDlugWywiad = TekstMemo(ui->MemoOpDlugWywiad);
    r.opDlugBadaniePrzed = TekstMemo(ui->MemoOpDlugBadaniePrzed);
    r.psychInfo = TekstMemo(ui->MemoPsychInfo);
    r.psychUbez = ui->ComboBoxPsychUbez->currentText();
    r.psychOsoba = ui->EditPsychOsoba->text();
    r.psychPrzedUstaw = ui->EditPsychPrzedUstaw->text();
    r.psychMiejsceUrodzenia = ui->EditPsychMiejsceUrodzenia->text();
    r.refundacja = ui->CheckBoxRefundacja->isChecked();
    r.platnik = ui->ComboBoxPlatnik->currentIndex();
    r.uprawnienia = qMax(0, ui->ComboBoxUprawnienia->currentIndex());
    r.dokument = ui->EditRefundacjaDokument->text();
    r.dokumentTyp = qMax(0, ui->ComboBoxTypDokumentu->currentIndex());
    return r;
}

void TFormSkierowanie::ButtonZapiszClick()
{
    RekordSkierowania::Blad blad;
    // Zapisz gives nullopt when it refuses the record and fills blad with the message and the
    // field. Otherwise its result goes to ZapisEdytora.
    if (const std::optional<Rezultat<ZmianaWiersza>> wynik = m_logika.Zapisz(ZbierzRekord(), blad)) {
        auto &zapis = m_logika.ZapisOkna();
        // Handed to ZapisEdytora::Zakoncz. When it runs, it loads what was actually stored and
        // refills the widgets from it.
        const auto pokazZapisane = [&] {
            m_logika.WczytajZapisane(zapis.Zapisany());
            WczytajRekord();
        };
        // The dialog closes with accept only when Zakoncz reports true; otherwise it stays open on
        // the record.
        if (ZapisEdytora::Zakoncz(
                this, ZapisEdytora::Zapisz(this, zapis, *wynik), pokazZapisane, &DialogService::error)) {
            m_logika.Zapisane();
            accept();
        }
        return;
    }
    // After the warning, PolePoOdmowie::Pokaz is given the field that blad names.
    DialogService::warning(this, blad.komunikat);
    PolePoOdmowie::Pokaz(this, blad.pole);
}

void TFormSkierowanie::Button6Click()
{
    // m_logika is told of the cancel before the dialog closes with reject.
    m_logika.Anuluj();
    reject();
}

void TFormSkierowanie::SkierowanieNFZClick()
{
    // Setting the payer and entitlement indexes below emits currentIndexChanged, which is
    // connected back here. The guard stops that re-entry.
    if (m_zajety)
        return;
    m_zajety = true;
    // The panel's state is decided by EdytorSkierowania from the checkbox, whether the payer box
    // shows, and both indexes; this method only applies it.
    const EdytorSkierowania::PanelRefundacji p =
        EdytorSkierowania::UstawPanelRefundacji(ui->CheckBoxRefundacja->isChecked(),
                                                !ui->ComboBoxPlatnik->isHidden(),
                                                ui->ComboBoxPlatnik->currentIndex(),
                                                ui->ComboBoxUprawnienia->currentIndex());
    ui->ComboBoxPlatnik->setCurrentIndex(p.platnik);
    ui->ComboBoxUprawnienia->setCurrentIndex(p.uprawnienia);
    if (p.wyczyscNumer)
        ui->EditRefundacjaDokument->clear();
    ui->LabelPlatnik->setVisible(p.platnikWidoczny);
    ui->ComboBoxPlatnik->setVisible(p.platnikWidoczny);
    ui->LabelUprawnienia->setVisible(p.uprawnieniaWidoczne);
    ui->ComboBoxUprawnienia->setVisible(p.uprawnieniaWidoczne);
    ui->LabelTypDokumentu->setVisible(p.typDokumentuWidoczny);
    ui->ComboBoxTypDokumentu->setVisible(p.typDokumentuWidoczny);
    ui->LabelNumerDok->setVisible(p.numerWidoczny);
    ui->EditRefundacjaDokument->setVisible(p.numerWidoczny);
    // addWidget on a widget already in the grid moves it. The document number's label and field
    // sit in rows 2 and 3, in column 1 under the payer or in column 2 beside it.
    const int kolumna = p.numerPodPlatnikiem ? 1 : 2;
    ui->gridRefundacja->addWidget(ui->LabelNumerDok, 2, kolumna);
    ui->gridRefundacja->addWidget(ui->EditRefundacjaDokument, 3, kolumna);
    m_zajety = false;
}

void TFormSkierowanie::Timer1Timer()
{
    Timer1.stop();
    // The unit dictionary opens by itself only when m_logika asks for it right after opening.
    if (m_logika.WyborJednostkiPoOtwarciu())
        SpeedButtonWyborKodJednostkaClick();
}

// diagnozy selects the diagnosis lists rather than the unit codes. On false, the user has already
// been warned with the reason the lists for this kind are not ready.
bool TFormSkierowanie::WczytajListy(bool diagnozy)
{
    if (!m_listyZTestu)
        m_listy.Wczytaj(gKonfiguracja.Foldery.FolderProgramu);
    const Rezultat<> gotowe = m_listy.Gotowe(m_logika.Rodzaj(), diagnozy);
    if (gotowe)
        return true;
    DialogService::warning(this, gotowe.blad());
    return false;
}

void TFormSkierowanie::AdvEditKodMiejscaDblClick(QLineEdit *pole)
{
    // True for the two diagnosis fields, false for the unit code field.
    const bool diagnozy = pole != ui->AdvEditKodMiejsca;
    if (!WczytajListy(diagnozy))
        return;
    const QStringList linie = m_listy.FiltrujKody(m_logika.Rodzaj(), diagnozy);
    // The shared gICD9Lista is emptied, then filled with the filtered lines only, so the
    // dictionary offers just the codes valid for this kind.
    ListyKodowSkierowania::WyczyscListyICD(gICD9Lista);
    for (const QString &linia : linie)
        ListyKodowSkierowania::DodajPozycjeICD(gICD9Lista, linia);
    FormSlownikWybor->WybierzDoKontrolki(m_logika.IdProfilu(),
                                         false,
                                         false,
                                         QStringLiteral("SL_SKIEROWANIE_ICD10"),
                                         QStringLiteral("Słownik ICD-10"),
                                         pole);
    // The ICD-9 dictionary loads its own codes the next time it opens.
    ListyKodowSkierowania::WyczyscListyICD(gICD9Lista);
    // The chosen code may have filled or changed a field, so the clear buttons are matched again.
    UstawPrzyciskiUsun();
}

void TFormSkierowanie::SpeedButtonWyborKodJednostkaClick()
{
    AdvEditKodMiejscaDblClick(ui->AdvEditKodMiejsca);
}

void TFormSkierowanie::SpeedButtonRoz1Click()
{
    AdvEditKodMiejscaDblClick(ui->AdvEditRoz1);
}

void TFormSkierowanie::SpeedButtonRoz2Click()
{
    AdvEditKodMiejscaDblClick(ui->AdvEditRoz2);
}

void TFormSkierowanie::SpeedButton1Click()
{
    FormSlownikWybor->WybierzDoKontrolki(m_logika.IdProfilu(),
                                         m_logika.Rodzaj() == 21,
                                         true,
                                         QStringLiteral("ICD9"),
                                         QStringLiteral("Słownik procedur ICD-9"),
                                         ui->MemoBadania);
    // The dictionary may have added lines to the memo, so the delete button is matched again.
    UstawPrzyciskUsunBadanie();
}

void TFormSkierowanie::SpeedButtonBadaniaUsunClick()
{
    const int linia = ui->MemoBadania->textCursor().blockNumber();
    // The empty block after a final break is not a line. Example: in "A\nB\n" the blocks are 0, 1
    // and 2 but LiczbaLinii is 2, so a caret in block 2 deletes nothing.
    if (linia < 0 || linia >= LiczbaLinii(ui->MemoBadania))
        return;
    QTextCursor kursor(ui->MemoBadania->document()->findBlockByNumber(linia));
    kursor.select(QTextCursor::BlockUnderCursor);
    if (linia == 0)
        kursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor); // the break after it
    kursor.removeSelectedText();
    UstawPrzyciskUsunBadanie();
}

void TFormSkierowanie::SpeedButtonRozUsun1Click()
{
    ui->AdvEditRoz1->clear();
}

void TFormSkierowanie::SpeedButtonRozUsun2Click()
{
    ui->AdvEditRoz2->clear();
}

void TFormSkierowanie::SpeedButtonUsunKodJednostkiClick()
{
    ui->AdvEditKodMiejsca->clear();
}

void TFormSkierowanie::UstawPrzyciskiUsun()
{
    // Each clear button is enabled only while its field holds text.
    ui->SpeedButtonUsunKodJednostki->setEnabled(!ui->AdvEditKodMiejsca->text().isEmpty());
    ui->SpeedButtonRozUsun1->setEnabled(!ui->AdvEditRoz1->text().isEmpty());
    ui->SpeedButtonRozUsun2->setEnabled(!ui->AdvEditRoz2->text().isEmpty());
}

void TFormSkierowanie::UstawPrzyciskUsunBadanie()
{
    const int linia = ui->MemoBadania->textCursor().blockNumber();
    // Uses the same bound as the deletion, so the button is enabled exactly when deleting would
    // remove a line.
    ui->SpeedButtonBadaniaUsun->setEnabled(linia >= 0 && linia < LiczbaLinii(ui->MemoBadania));
}

void TFormSkierowanie::keyPressEvent(QKeyEvent *event)
{
    // Esc neither closes the editor nor reaches "Anuluj".
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSkierowanie::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const bool badania = obiekt == ui->MemoBadania || obiekt == ui->MemoBadania->viewport();
    // A key release or mouse press may move the caret in the memo. Either one rechecks the delete
    // button.
    if (badania && (zdarzenie->type() == QEvent::KeyRelease || zdarzenie->type() == QEvent::MouseButtonPress)) {
        // After the press has moved the caret.
        QMetaObject::invokeMethod(this, &TFormSkierowanie::UstawPrzyciskUsunBadanie, Qt::QueuedConnection);
    } else if (zdarzenie->type() == QEvent::MouseButtonDblClick) {
        // The three code fields are the only line edits this filters. Returning true consumes the
        // double-click, so the field does not also select a word.
        if (auto *pole = qobject_cast<QLineEdit *>(obiekt)) {
            AdvEditKodMiejscaDblClick(pole);
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}
