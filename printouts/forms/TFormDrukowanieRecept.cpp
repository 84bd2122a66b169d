/*
 * Places a dialog over the DrukowanieRecept logic. The widgets show and edit the logic's Wybor,
 * the logic's state drives enabling and page navigation, and its Podglad image is painted into the
 * preview box. Drukuj and DrukujInformacje load the profile, patient and prescriptions into the
 * logic, set the mode through UstawWydruk and run the dialog modally, then return the logic's
 * Wydrukowano. Each user change first runs czytajWybor so that Wybor matches the widgets, then
 * tells the logic and refreshes the view from it. Every close goes through done, which reads the
 * widgets once more and saves the settings.
 */
#include "printouts/forms/TFormDrukowanieRecept.h"

#include "ui_TFormDrukowanieRecept.h"

#include "data/ReceptyWymiary.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

OknoNaZadanie<TFormDrukowanieRecept> FormDrukowanieRecept;
// Stays empty until start-up sets it, and Button2Click checks it before calling.
std::function<void(int)> TFormDrukowanieRecept::PokazZestawNadruku;

TFormDrukowanieRecept::TFormDrukowanieRecept(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormDrukowanieRecept>())
    , m_logika(gKonfiguracja)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowState(Qt::WindowMaximized);
    // The logic reports messages and asks questions through these callbacks, and the dialog
    // supplies the message boxes.
    m_logika.Komunikat = [this](const QString &tekst) { DialogService::warning(this, tekst); };
    // Closing the question answers it as "Anuluj": nothing is decided.
    m_logika.Pytanie = [this](const QString &tytul, const QString &tekst) {
        // Yes is the default button, so Enter answers Wydrukowane.
        switch (DialogService::ask(this,
                                   tytul,
                                   tekst,
                                   DialogService::Yes | DialogService::No | DialogService::Cancel,
                                   DialogService::Yes,
                                   DialogService::Icon::Warning)) {
        case DialogService::Yes:
            return OdpowiedzWydruku::Wydrukowane;
        case DialogService::No:
            return OdpowiedzWydruku::Niewydrukowane;
        default:
            return OdpowiedzWydruku::BezZmian;
        }
    };
    // Each radio-group widget becomes a QButtonGroup. Its ids are the numeric suffixes of the
    // buttons' names, and they are the numbers Wybor stores.
    m_kartka = grupa(ui->AdvOfficeRadioGroupKartka);
    m_liczba = grupa(ui->AdvOfficeRadioGroupLiczbaKartek);
    m_alignH = grupa(ui->AdvOfficeRadioGroupAlignH);
    m_alignV = grupa(ui->AdvOfficeRadioGroupAlignV);
    m_ramka = grupa(ui->AdvOfficeRadioGroupRamka);
    // Panel1 resizes refresh the printer line and the preview. PaintBoxSzer paints are taken over
    // by eventFilter.
    ui->Panel1->installEventFilter(this);
    ui->PaintBoxSzer->installEventFilter(this);

    // The paper choice has its own handler because it also updates the printer line and the page
    // size.
    connect(m_kartka, &QButtonGroup::idClicked, this, &TFormDrukowanieRecept::AdvOfficeRadioGroupKartkaClick);
    // The number of sheets and both alignments go through ZmienionoUklad, which may alter Wybor,
    // so the handler shows the choices again afterwards.
    for (QButtonGroup *g : {m_liczba, m_alignH, m_alignV}) {
        connect(g, &QButtonGroup::idClicked, this, &TFormDrukowanieRecept::AdvOfficeRadioGroupAlignHClick);
    }
    // The frame, the set choice and the patient and referral boxes only change what the preview
    // draws. They update Wybor and repaint without telling the logic.
    connect(m_ramka, &QButtonGroup::idClicked, this, &TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick);
    for (QCheckBox *c : {ui->AdvOfficeCheckBoxPESEL,
                         ui->AdvOfficeCheckBoxPinWithPESEL,
                         ui->ShowPacjentaAdres,
                         ui->ShowPacjentaTelefon,
                         ui->ShowBadaniaWykonane,
                         ui->ShowWynikiBadan,
                         ui->ShowZalaczniki}) {
        connect(c, &QCheckBox::clicked, this, &TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick);
    }
    for (QCheckBox *c : {ui->AdvOfficeCheckBoxNadruk,
                         ui->AdvOfficeCheckBoxSwDane,
                         ui->AdvOfficeCheckBoxSwKod,
                         ui->AdvOfficeCheckBoxLekarzDane,
                         ui->AdvOfficeCheckBoxLekarzKod}) {
        // The imprint boxes change which other imprint boxes are enabled, through ZmienionoNadruk
        // and pokazStan.
        connect(c, &QCheckBox::clicked, this, &TFormDrukowanieRecept::AdvOfficeCheckBoxNadrukClick);
    }
    // activated fires only on a user's choice, not when WczytajZestawyWymiarow refills the box.
    connect(ui->AdvOfficeComboBoxZestaw,
            &QComboBox::activated,
            this,
            &TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick);
    // The tray list is filled only as it drops down, from the logic's trays of the current
    // printer.
    connect(ui->AdvComboBoxPodajniki,
            &RozwijanaLista::rozwijanie,
            this,
            &TFormDrukowanieRecept::AdvComboBoxPodajnikiDropDown);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormDrukowanieRecept::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormDrukowanieRecept::Button2Click);
    // Cancelling still runs done, so the choices are saved on this path too.
    connect(ui->Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ButtonNext, &QPushButton::clicked, this, [this] { ButtonNextClick(1); });
    connect(ui->ButtonPrev, &QPushButton::clicked, this, [this] { ButtonNextClick(-1); });
    connect(ui->ButtonDrukuj, &QPushButton::clicked, this, &TFormDrukowanieRecept::ButtonDrukujClick);
    // Shows the logic's initial Wybor before any print is set up.
    pokazWybor();
}

TFormDrukowanieRecept::~TFormDrukowanieRecept() = default;

bool TFormDrukowanieRecept::Drukuj(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent,
                                   const _ReceptyLista &recepty, bool puste, bool bezPytania,
                                   const ZajecieWydruku &zajecie)
{
    // Profil, Pacjent, Recepty and PusteRecepty are references into m_logika, so these assignments
    // fill the logic directly.
    Profil = profil;
    Pacjent = pacjent;
    Recepty = recepty;
    PusteRecepty = puste;
    // The take-over callback is held only for this run and cleared after exec, so a later
    // DrukujInformacje finds it empty.
    m_logika.Zajecie = zajecie;
    UstawWydruk(false, false, bezPytania);
    exec();
    m_logika.Zajecie = {};
    return Wydrukowano;
}

bool TFormDrukowanieRecept::DrukujInformacje(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent,
                                             bool eSkierowanie)
{
    Profil = profil;
    Pacjent = pacjent;
    // Clearing here keeps no prescriptions of an earlier Drukuj in the logic.
    Recepty.Wyczysc();
    PusteRecepty = false;
    // Information sheets are of one kind or the other, so eRecepta is the opposite of
    // eSkierowanie, and the question before printing is always asked.
    UstawWydruk(eSkierowanie, !eSkierowanie, false);
    exec();
    return Wydrukowano;
}

QButtonGroup *TFormDrukowanieRecept::grupa(QWidget *pole)
{
    // The group is a child of the radio-group widget, which owns it.
    auto *g = new QButtonGroup(pole);
    const auto przyciski = pole->findChildren<QRadioButton *>();
    for (int i = 0; i < przyciski.size(); ++i) {
        // Buttons are looked up by the group's name plus the index, such as the group name
        // followed by 0 and then 1, so ids follow the names rather than the order findChildren
        // returns. findChildren supplies only the count.
        g->addButton(pole->findChild<QRadioButton *>(pole->objectName() + QString::number(i)), i);
    }
    return g;
}

void TFormDrukowanieRecept::UstawWydruk(bool eSkierowanie, bool eRecepta, bool bezPytania)
{
    // The logic sets up its state for the mode first, and everything below only mirrors it in the
    // widgets.
    m_logika.UstawWydruk(eSkierowanie, eRecepta, bezPytania);
    // A new use may show a preview error again.
    m_bladPodgladuPokazany = false;
    ui->LabelKomunikat->setVisible(m_logika.KomunikatNilWidoczny());
    ui->LabelKomunikat->setText(m_logika.KomunikatNil());
    ui->HTMLabelLiczbaKartek->setHtml(m_logika.LiniaLiczby());
    ui->ButtonDrukuj->setText(m_logika.NapisDrukuj());
    ui->AdvOfficeCheckBoxNadruk->setVisible(m_logika.NadrukWidoczny());
    ui->AdvOfficeCheckBoxPESEL->setVisible(m_logika.NadrukWidoczny());
    ui->AdvOfficeCheckBoxPinWithPESEL->setVisible(m_logika.PokazPeselWidoczny());
    for (QWidget *w : {ui->ShowPacjentaAdres,
                       ui->ShowPacjentaTelefon,
                       ui->ShowBadaniaWykonane,
                       ui->ShowWynikiBadan,
                       ui->ShowZalaczniki}) {
        w->setVisible(m_logika.PolaSkierowaniaWidoczne());
    }
    // The casts give the initializer list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(ui->AdvOfficeComboBoxZestaw),
                       static_cast<QWidget *>(ui->LabelParametry),
                       static_cast<QWidget *>(ui->Button2),
                       static_cast<QWidget *>(ui->AdvOfficeCheckBoxSwDane),
                       static_cast<QWidget *>(ui->AdvOfficeCheckBoxSwKod),
                       static_cast<QWidget *>(ui->AdvOfficeCheckBoxLekarzDane),
                       static_cast<QWidget *>(ui->AdvOfficeCheckBoxLekarzKod)}) {
        w->setVisible(m_logika.PolaPapieroweWidoczne());
    }
    WczytajZestawyWymiarow();
    pokazWybor();
    // The tray box is emptied and given the saved tray through ListaPola::Ustaw, and the full list
    // comes on drop-down.
    ui->AdvComboBoxPodajniki->clear();
    ListaPola::Ustaw(ui->AdvComboBoxPodajniki, m_logika.Wybor.podajnik);
    // The printer line comes last, so the repaint it asks for sees everything already set.
    PokazDrukarke();
}

void TFormDrukowanieRecept::WczytajZestawyWymiarow()
{
    // Blocked so that clearing and refilling send no signals while the box is rebuilt.
    const QSignalBlocker blokada(ui->AdvOfficeComboBoxZestaw);
    ui->AdvOfficeComboBoxZestaw->clear();
    ui->AdvOfficeComboBoxZestaw->addItems(m_logika.NazwyZestawow());
    // The profile's set replaces any earlier choice on every load, which happens on each show and
    // after Button2Click too.
    m_logika.Wybor.zestaw = m_logika.ZestawProfilu();
    ui->AdvOfficeComboBoxZestaw->setCurrentIndex(m_logika.Wybor.zestaw);
}

void TFormDrukowanieRecept::PokazDrukarke()
{
    m_logika.PokazDrukarke();
    ui->HTMLabelProfil->setHtml(m_logika.LiniaDrukarki());
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::pokazWybor()
{
    const WyborWydruku &w = m_logika.Wybor;
    const std::pair<QButtonGroup *, int> grupy[] = {
        {m_kartka, w.kartka}, {m_liczba, w.liczba}, {m_alignH, w.alignH}, {m_alignV, w.alignV}, {m_ramka, w.ramka}};
    for (const auto &[g, i] : grupy) {
        // A stored id with no button, such as -1, leaves that group as it is.
        if (QAbstractButton *b = g->button(i)) {
            b->setChecked(true);
        }
    }
    const std::pair<QCheckBox *, bool> pola[] = {{ui->AdvOfficeCheckBoxPESEL, w.peselKod},
                                                 {ui->AdvOfficeCheckBoxNadruk, w.nadruk},
                                                 {ui->AdvOfficeCheckBoxSwDane, w.swDane},
                                                 {ui->AdvOfficeCheckBoxSwKod, w.swKod},
                                                 {ui->AdvOfficeCheckBoxLekarzDane, w.lekarzDane},
                                                 {ui->AdvOfficeCheckBoxLekarzKod, w.lekarzKod},
                                                 {ui->AdvOfficeCheckBoxPinWithPESEL, w.peselWithPin},
                                                 {ui->ShowPacjentaAdres, w.adres},
                                                 {ui->ShowPacjentaTelefon, w.telefon},
                                                 {ui->ShowBadaniaWykonane, w.badania},
                                                 {ui->ShowWynikiBadan, w.wyniki},
                                                 {ui->ShowZalaczniki, w.zalaczniki}};
    for (const auto &[pole, stan] : pola) {
        pole->setChecked(stan);
    }
    // The check states affect enabling, so the state is shown after them.
    pokazStan();
}

void TFormDrukowanieRecept::czytajWybor()
{
    WyborWydruku &w = m_logika.Wybor;
    // checkedId gives -1 when no button in the group is checked.
    w.kartka = m_kartka->checkedId();
    w.liczba = m_liczba->checkedId();
    w.alignH = m_alignH->checkedId();
    w.alignV = m_alignV->checkedId();
    w.ramka = m_ramka->checkedId();
    w.peselKod = ui->AdvOfficeCheckBoxPESEL->isChecked();
    w.nadruk = ui->AdvOfficeCheckBoxNadruk->isChecked();
    w.swDane = ui->AdvOfficeCheckBoxSwDane->isChecked();
    w.swKod = ui->AdvOfficeCheckBoxSwKod->isChecked();
    w.lekarzDane = ui->AdvOfficeCheckBoxLekarzDane->isChecked();
    w.lekarzKod = ui->AdvOfficeCheckBoxLekarzKod->isChecked();
    w.peselWithPin = ui->AdvOfficeCheckBoxPinWithPESEL->isChecked();
    w.adres = ui->ShowPacjentaAdres->isChecked();
    w.telefon = ui->ShowPacjentaTelefon->isChecked();
    w.badania = ui->ShowBadaniaWykonane->isChecked();
    w.wyniki = ui->ShowWynikiBadan->isChecked();
    w.zalaczniki = ui->ShowZalaczniki->isChecked();
    // currentIndex is -1 on an empty box, and max turns it into set 0.
    w.zestaw = std::max(0, ui->AdvOfficeComboBoxZestaw->currentIndex());
    // The tray is kept by its shown name.
    w.podajnik = ui->AdvComboBoxPodajniki->currentText();
}

// Enabling and the navigation from the logic's state.
void TFormDrukowanieRecept::pokazStan()
{
    for (QWidget *w : {ui->AdvOfficeCheckBoxSwDane,
                       ui->AdvOfficeCheckBoxSwKod,
                       ui->AdvOfficeCheckBoxLekarzDane,
                       ui->AdvOfficeCheckBoxLekarzKod}) {
        w->setEnabled(m_logika.PolaNadrukuWlaczone());
    }
    ui->AdvOfficeRadioGroupAlignH->setEnabled(m_logika.AlignHWlaczone());
    ui->ButtonPrev->setEnabled(m_logika.PoprzedniWlaczony());
    ui->ButtonNext->setEnabled(m_logika.NastepnyWlaczony());
    // Strona counts from 0 and the label from 1, so Strona 0 shows "1".
    ui->LabelStronaPodglad->setText(QString::number(m_logika.Strona + 1));
}

void TFormDrukowanieRecept::done(int wynik)
{
    // accept, reject, Esc and the close button all end here, so the widgets are read and the
    // settings saved on every close.
    czytajWybor();
    m_logika.ZapiszUstawienia();
    QDialog::done(wynik);
}

void TFormDrukowanieRecept::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reloaded on each show, which also reselects the profile's set.
    WczytajZestawyWymiarow();
    // Enter prints: "Zmień", first in the order of the keys, would take it as the focused button.
    ui->ButtonDrukuj->setFocus();
}

bool TFormDrukowanieRecept::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == ui->Panel1 && zdarzenie->type() == QEvent::Resize) {
        PokazDrukarke();
    } else if (obiekt == ui->PaintBoxSzer && zdarzenie->type() == QEvent::Paint) {
        rysujPodglad();
        // Returning true stops the box's own paint handling. The preview is painted here while the
        // box's paint event is in progress, which QPainter on a widget needs.
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TFormDrukowanieRecept::rysujPodglad()
{
    QString blad;
    QPainter p(ui->PaintBoxSzer);
    // Podglad gets the box's size and pixel ratio and reports any error through blad.
    p.drawImage(0, 0, m_logika.Podglad(ui->PaintBoxSzer->size(), &blad, ui->PaintBoxSzer->devicePixelRatio()));
    // Told once a use, and after the paint: no message box may open inside it.
    if (!blad.isEmpty() && !m_bladPodgladuPokazany) {
        m_bladPodgladuPokazany = true;
        // Deferred to the event loop with a copy of the text, so the message box opens after
        // painting has ended.
        QTimer::singleShot(0, this, [this, blad] { DialogService::warning(this, blad); });
    }
}

void TFormDrukowanieRecept::Button1Click()
{
    // A cancelled setup changes nothing.
    if (!DialogService::printerSetup(this)) {
        return;
    }
    // The logic may move the paper choice for the new printer. The radio button is only set to
    // match, with the group's signals blocked.
    m_logika.ZmienionoDrukarke();
    {
        const QSignalBlocker blokada(m_kartka);
        m_kartka->button(m_logika.Wybor.kartka)->setChecked(true);
    }
    ui->AdvComboBoxPodajniki->clear();
    // Emptied with an empty name, which drops the previous printer's tray.
    ListaPola::Ustaw(ui->AdvComboBoxPodajniki, QString());
    PokazDrukarke();
}

void TFormDrukowanieRecept::AdvComboBoxPodajnikiDropDown()
{
    // The current text is kept across the refill and put back afterwards. When PobierzPodajniki
    // fails the list stays empty, but the text still returns.
    const QString tekst = ui->AdvComboBoxPodajniki->currentText();
    ui->AdvComboBoxPodajniki->clear();
    QList<PodajnikDrukarki> podajniki;
    if (m_logika.PobierzPodajniki(podajniki)) {
        for (const PodajnikDrukarki &p : podajniki) {
            // Each item carries the tray's number as its data.
            ui->AdvComboBoxPodajniki->addItem(p.nazwa, p.numer);
        }
    }
    ListaPola::Ustaw(ui->AdvComboBoxPodajniki, tekst);
}

void TFormDrukowanieRecept::AdvOfficeRadioGroupKartkaClick()
{
    czytajWybor();
    // The logic learns the new paper before PokazDrukarke shows the printer line and page size and
    // repaints.
    m_logika.ZmienionoKartke();
    PokazDrukarke();
}

void TFormDrukowanieRecept::AdvOfficeRadioGroupAlignHClick()
{
    czytajWybor();
    m_logika.ZmienionoUklad();
    // The choices are shown again because ZmienionoUklad may have altered them.
    pokazWybor();
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick()
{
    czytajWybor();
    // Only the preview depends on these choices.
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::AdvOfficeCheckBoxNadrukClick()
{
    czytajWybor();
    m_logika.ZmienionoNadruk();
    // pokazStan updates which imprint boxes are enabled.
    pokazStan();
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::Button2Click()
{
    // The settings window opens at the current set only when start-up provided the callback. The
    // list is reloaded either way, which reselects the profile's set.
    if (PokazZestawNadruku)
        PokazZestawNadruku(ui->AdvOfficeComboBoxZestaw->currentIndex());
    WczytajZestawyWymiarow();
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::ButtonNextClick(int kierunek)
{
    // The logic moves the preview page, and pokazStan updates the arrows and the page number.
    m_logika.ButtonNextClick(kierunek);
    pokazStan();
    ui->PaintBoxSzer->update();
}

void TFormDrukowanieRecept::ButtonDrukujClick()
{
    czytajWybor();
    // The widgets are read once more before printing. The dialog closes only when Drukuj returns
    // true and stays open otherwise.
    if (m_logika.Drukuj()) {
        accept();
    }
}
