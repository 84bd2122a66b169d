/*
 * Builds a document generator form whose inputs are made at run time. UstawRodzajDokumentu deletes
 * the previous inputs and asks RaportGen for the fields of a kind. For each field RaportGen places
 * the label, input and optional dictionary button, and this form creates the widgets there. Each
 * input is named by its field key, so UstawPole, TekstPola and ZmianaPola find inputs with
 * findChild. Dictionary buttons carry a number whose entry in KontrolkiSlownikow is the input that
 * receives the choice. "Generuj raport" commits any pending edit and lets RaportGen read every
 * field through TekstPola.
 */
#include "printouts/forms/TFormRaportGen.h"

#include "ui_TFormRaportGen.h"

#include "data/Globals.h"
#include "data/forms/TFormSlownikWybor.h"
#include "platform/widgets/EdycjaWToku.h"
#include "platform/widgets/PoleDaty.h"
#include "printouts/TFormCreateWydruk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

OknoNaZadanie<TFormRaportGen> FormRaportGen;

namespace {

// Dynamic property that holds a dictionary button's number; ObslugaSlownika reads it back from the
// sender.
const char *const kTag = "Tag";

// All inputs use Tahoma, at 8 points except memos, which use 10.
QFont czcionka(int punkty, bool pogrubiona = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(punkty);
    f.setBold(pogrubiona);
    return f;
}

} // namespace

TFormRaportGen::TFormRaportGen(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormRaportGen>())
{
    ui->setupUi(this);
    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &TFormRaportGen::ButtonZapiszClick);
}

TFormRaportGen::~TFormRaportGen() = default;

QWidget *TFormRaportGen::Tresc() const
{
    return ui->ScrollBoxCont->widget();
}

// Heights come from throwaway widgets of each input kind with the 8-point font, read through their
// size hints; RaportGen uses them to space the rows. ph is the plain line height of that font.
RaportGen::Wysokosci TFormRaportGen::Wysokosci() const
{
    RaportGen::Wysokosci w;
    QLineEdit edycja;
    edycja.setFont(czcionka(8));
    w.edycja = edycja.sizeHint().height();
    QComboBox lista;
    lista.setFont(czcionka(8));
    w.lista = lista.sizeHint().height();
    PoleDaty data;
    data.setFont(czcionka(8));
    w.data = data.sizeHint().height();
    QLabel etykieta(QStringLiteral("ph"));
    etykieta.setFont(czcionka(8));
    w.etykieta = etykieta.sizeHint().height();
    w.ph = QFontMetrics(czcionka(8)).height();
    return w;
}

void TFormRaportGen::UstawRodzajDokumentu(int rodzaj)
{
    // The list is copied before deleting, because deleting a child also removes it from the
    // parent's own list. Non-widget children are kept.
    const QObjectList dzieci = Tresc()->children();
    for (QObject *dziecko : dzieci) {
        if (dziecko->isWidgetType())
            delete dziecko;
    }
    // Button targets go with their buttons; a stale pointer here would send a dictionary choice
    // into a deleted input.
    KontrolkiSlownikow.clear();
    m_logika.UstawRodzajDokumentu(rodzaj);
    m_wysokosci = Wysokosci();
    setWindowTitle(RaportGen::PodpisOkna(rodzaj));
    for (const PoleRaportu &pole : m_logika.PolaRodzaju(rodzaj))
        DodajPole(pole);
    // Width is the margin plus the field width plus 50; height is where RaportGen's running Y
    // ended after the last field, so the scroll box reaches the last field.
    Tresc()->resize(RaportGen::kMargines + RaportGen::kSzerokoscPola + 50, m_logika.PozycjaY);
}

QWidget *TFormRaportGen::DodajPole(const PoleRaportu &pole)
{
    int numer = 0;
    // Rozmiesc returns the rectangles of label, input and button and sets numer to the field's
    // dictionary number; 0 means no button.
    m_miejsce = m_logika.Rozmiesc(pole, m_wysokosci, &numer);
    QWidget *pw = nullptr;
    switch (pole.rodzaj) {
    case PoleRaportu::Rodzaj::Edycja:
        pw = DodajPoleEdit(pole);
        break;
    case PoleRaportu::Rodzaj::Memo:
        pw = DodajPoleMemo(pole);
        break;
    case PoleRaportu::Rodzaj::Lista:
        pw = DodajPoleCombo(pole);
        break;
    case PoleRaportu::Rodzaj::Data:
        pw = DodajPoleDaty(pole);
        break;
    case PoleRaportu::Rodzaj::Etykieta:
        // A label field has no input, so it gets no name, no button and no entry in
        // KontrolkiSlownikow, and UstawPole and TekstPola never find it.
        DodajEtykiete(m_miejsce.etykieta, pole.podpis, pole.pogrubiona, false);
        return nullptr;
    }
    // The key as object name is what every findChild lookup in this form relies on.
    pw->setObjectName(pole.klucz);
    pw->setGeometry(m_miejsce.pole);
    pw->setVisible(!pole.ukryte);
    if (!pole.podpis.isEmpty()) {
        // A caption goes and comes with its input.
        QLabel *etykieta = DodajEtykiete(m_miejsce.etykieta, pole.podpis, false, m_miejsce.etykietaZPrawej);
        etykieta->setVisible(!pole.ukryte);
        // The buddy link is how ZmianaPola finds the caption that belongs to LK_SPEC.
        etykieta->setBuddy(pw);
    }
    if (numer > 0)
        DodajPrzyciskSlownika(m_miejsce.przycisk, numer, pole.nazwaPrzycisku, pw, pole.bezCelu, pole.ukryte);
    return pw;
}

QWidget *TFormRaportGen::DodajPoleEdit(const PoleRaportu &pole)
{
    auto *edycja = new QLineEdit(pole.domyslny, Tresc());
    edycja->setFont(czcionka(8));
    return edycja;
}

QWidget *TFormRaportGen::DodajPoleMemo(const PoleRaportu &pole)
{
    auto *memo = new QPlainTextEdit(pole.domyslny, Tresc());
    memo->setFont(czcionka(10));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

QWidget *TFormRaportGen::DodajPoleCombo(const PoleRaportu &pole)
{
    auto *lista = new QComboBox(Tresc());
    lista->setFont(czcionka(8));
    lista->addItems(pole.pozycje);
    // Index -1 leaves the list with no selection, so TekstPola returns empty text until a choice
    // is made.
    lista->setCurrentIndex(pole.pierwszaPozycja ? 0 : -1);
    // Only the LK_WY list drives the visibility of the LK_SPEC field.
    if (pole.klucz == QLatin1String("LK_WY"))
        connect(lista, &QComboBox::currentIndexChanged, this, &TFormRaportGen::ZmianaPola);
    return lista;
}

QWidget *TFormRaportGen::DodajPoleDaty(const PoleRaportu &pole)
{
    auto *data = new PoleDaty(pole.data, Tresc());
    data->setFont(czcionka(8));
    data->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return data;
}

QLabel *TFormRaportGen::DodajEtykiete(const QRect &miejsce, const QString &podpis, bool pogrubiona, bool zPrawej)
{
    auto *etykieta = new QLabel(podpis, Tresc());
    etykieta->setFont(czcionka(8, pogrubiona));
    etykieta->setGeometry(miejsce);
    if (zPrawej)
        etykieta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etykieta->show();
    return etykieta;
}

void TFormRaportGen::DodajPrzyciskSlownika(const QRect &miejsce, int numer, const QString &nazwa, QWidget *cel,
                                           bool bezCelu, bool ukryty)
{
    auto *przycisk = new QToolButton(Tresc());
    przycisk->setObjectName(nazwa);
    przycisk->setText(QStringLiteral("..."));
    przycisk->setGeometry(miejsce);
    przycisk->setProperty(kTag, numer);
    przycisk->setVisible(!ukryty);
    connect(przycisk, &QToolButton::clicked, this, &TFormRaportGen::ObslugaSlownika);
    // ObslugaSlownika reads entry numer - 1, so the order of appends must follow the dictionary
    // numbers. A bezCelu button stores a null target. QPointer turns null by itself if the input
    // is deleted.
    KontrolkiSlownikow << QPointer<QWidget>(bezCelu ? nullptr : cel);
}

void TFormRaportGen::Generuj(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent, int rodzaj,
                             const QList<QPair<QString, QString>> &pola)
{
    Profil = profil;
    Pacjent = pacjent;
    // The inputs must exist before the preset values below, since UstawPole finds them by name.
    UstawRodzajDokumentu(rodzaj);
    for (const auto &[pole, wartosc] : pola)
        UstawPole(pole, wartosc);
    exec();
}

void TFormRaportGen::UstawPole(const QString &klucz, const QString &tekst)
{
    QWidget *pole = Tresc()->findChild<QWidget *>(klucz);
    // An unknown key gives a null pointer, and qobject_cast of null is null, so nothing is set.
    if (auto *edycja = qobject_cast<QLineEdit *>(pole))
        edycja->setText(tekst);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(pole))
        memo->setPlainText(QString(tekst)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

QString TFormRaportGen::TekstPola(const QString &klucz) const
{
    QWidget *pole = Tresc()->findChild<QWidget *>(klucz);
    if (auto *edycja = qobject_cast<QLineEdit *>(pole))
        return edycja->text();
    if (auto *lista = qobject_cast<QComboBox *>(pole))
        return lista->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(pole))
        return memo->toPlainText();
    if (auto *data = qobject_cast<PoleDaty *>(pole))
        return data->date().toString(QStringLiteral("dd-MM-yyyy"));
    return {};
}

void TFormRaportGen::ObslugaSlownika()
{
    // Called without a sender, for example directly, numer is 0 and the range check below rejects
    // it.
    const int numer = sender() ? sender()->property(kTag).toInt() : 0;
    if (numer < 1 || numer > m_logika.KluczeSlownikow.size())
        return;
    const int i = numer - 1;
    const QString typ = m_logika.KluczeSlownikow.at(i);
    QWidget *cel = KontrolkiSlownikow.value(i);
    // The target may be null for a bezCelu button or for an input already deleted.
    const auto wybor = FormSlownikWybor->WybierzZeSlownika(true, typ, m_logika.PodpisySlownikow.at(i), cel);
    if (!wybor.zatwierdzony)
        return;
    TFormSlownikWybor::WpiszWybor(wybor, cel);
    // An ICD-10 choice also copies its codes into the ROZICD10 field.
    if (typ == QLatin1String("ICD10") && !wybor.kodyICD10.isEmpty())
        UstawPole(QStringLiteral("ROZICD10"), wybor.kodyICD10);
}

void TFormRaportGen::ZmianaPola()
{
    auto *wytyczne = Tresc()->findChild<QComboBox *>(QStringLiteral("LK_WY"));
    auto *specjalnosc = Tresc()->findChild<QLineEdit *>(QStringLiteral("LK_SPEC"));
    if (!wytyczne || !specjalnosc)
        return;
    // Indexes 0 and 1 show the specialty; any other index, including -1 for no choice, hides it.
    // The field is cleared on every change, so a hidden field keeps no old text.
    const bool widoczna = wytyczne->currentIndex() == 0 || wytyczne->currentIndex() == 1;
    specjalnosc->clear();
    specjalnosc->setVisible(widoczna);
    for (QLabel *etykieta : Tresc()->findChildren<QLabel *>()) {
        if (etykieta->buddy() == specjalnosc)
            etykieta->setVisible(widoczna);
    }
    // LK_SPEC_SB is the name given to the specialty's dictionary button through
    // pole.nazwaPrzycisku.
    if (auto *przycisk = Tresc()->findChild<QToolButton *>(QStringLiteral("LK_SPEC_SB")))
        przycisk->setVisible(widoczna);
}

void TFormRaportGen::ButtonZapiszClick()
{
    // An edit still in progress is committed first; if that is refused, nothing is generated.
    if (!EdycjaWToku::Zatwierdz(this))
        return;
    FormCreateWydruk->FolderDokumentow = gKonfiguracja.Foldery.FolderDokumentow;
    // RaportGen reads each field by key through TekstPola, so it never touches the widgets.
    m_logika.Generuj(*FormCreateWydruk, [this](const QString &klucz) { return TekstPola(klucz); });
}

void TFormRaportGen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormRaportGen::FormActivate()
{
    // Without a screen, a 1024 by 768 area is assumed.
    const QRect obszar = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // RaportGen fits the window into the available area, taking the panel's minimum height into
    // account.
    setGeometry(m_logika.Okno(geometry(), ui->AdvPanel1->minimumHeight(), obszar));
}
