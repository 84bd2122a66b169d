#include "platform/widgets/PoleDaty.h"

#include "platform/TekstDaty.h"
#include "platform/widgets/DialogService.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The date shown while no other is set, as Qt's own date field has it.
const QDate kPoczatkowa(2000, 1, 1);

} // namespace

PoleDaty::PoleDaty(QWidget *parent)
    : PoleDaty(kPoczatkowa, parent)
{}

PoleDaty::PoleDaty(const QDate &data, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_data(data.isValid() ? data : kPoczatkowa)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_przycisk->setObjectName(QStringLiteral("PokazKalendarz"));
    m_przycisk->setArrowType(Qt::DownArrow);
    m_przycisk->setAutoRaise(true);
    m_przycisk->setFocusPolicy(Qt::NoFocus);
    m_przycisk->setCursor(Qt::ArrowCursor);
    m_przycisk->setToolTip(QStringLiteral("Kalendarz (Alt+Strzałka w dół lub F4)"));
    connect(m_przycisk, &QToolButton::clicked, this, &PoleDaty::OtworzKalendarz);
    lineEdit()->installEventFilter(this);
    Pokaz();
}

void PoleDaty::setDate(const QDate &data)
{
    if (!data.isValid())
        return;
    const bool zmiana = data != m_data;
    m_data = data;
    Pokaz();
    if (zmiana)
        emit dateChanged(m_data);
}

void PoleDaty::setDisplayFormat(const QString &format)
{
    m_format = format;
    Pokaz();
    updateGeometry();
}

bool PoleDaty::Wpisano() const
{
    return lineEdit()->text() != m_data.toString(m_format);
}

bool PoleDaty::PrzyjmijWpisana()
{
    const std::optional<QDate> data = TekstDaty::Czytaj(lineEdit()->text());
    if (data)
        setDate(*data);
    return data.has_value();
}

bool PoleDaty::Zatwierdz()
{
    if (!Wpisano() || PrzyjmijWpisana())
        return true;
    if (!isVisible()) {
        Pokaz();
        return true;
    }
    Odmow();
    return false;
}

// The field shows its date before the message, so the user reads it beside the text they typed.
void PoleDaty::Odmow()
{
    const QString wpisany = lineEdit()->text();
    Pokaz();
    DialogService::warning(this,
                           QStringLiteral("Tekst „%1” w polu [%2] nie jest datą. Wpisz dzień, miesiąc i rok (%3).\n"
                                          "Pole ma nadal datę %4.")
                               .arg(wpisany, NazwaPola(), TekstDaty::Wzor(m_format), lineEdit()->text()));
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

QString PoleDaty::NazwaPola() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    for (const QLabel *etykieta : window()->findChildren<QLabel *>()) {
        if (etykieta->buddy() == this) {
            QString nazwa = etykieta->text().remove(QLatin1Char('&')).trimmed();
            if (nazwa.endsWith(QLatin1Char(':')))
                nazwa.chop(1);
            return nazwa;
        }
    }
    return objectName();
}

void PoleDaty::Pokaz()
{
    lineEdit()->setText(m_data.toString(m_format));
}

void PoleDaty::OtworzKalendarz()
{
    m_klikniecie = Klikniecie::Brak;
    if (isReadOnly() || (m_kalendarz && m_kalendarz->isVisible()) || !Zatwierdz())
        return;
    auto *okno = new QWidget(this, Qt::Popup);
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setObjectName(QStringLiteral("KalendarzPola"));
    auto *kalendarz = new QCalendarWidget(okno);
    kalendarz->setObjectName(QStringLiteral("Kalendarz"));
    kalendarz->setSelectedDate(m_data);
    auto *uklad = new QVBoxLayout(okno);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(kalendarz);
    // Only a day clicked or taken with Enter is chosen: the arrows only move about, and Escape (which
    // closes a pop-up) or a click elsewhere leaves the date as it was.
    const auto wybierz = [this, okno](QDate data) {
        okno->close();
        setDate(data);
        selectAll();
    };
    connect(kalendarz, &QCalendarWidget::clicked, okno, wybierz);
    connect(kalendarz, &QCalendarWidget::activated, okno, wybierz);
    m_kalendarz = okno;
    okno->adjustSize();
    const QRect obszar = screen()->availableGeometry();
    QPoint miejsce = mapToGlobal(rect().bottomLeft());
    if (miejsce.y() + okno->height() > obszar.bottom())
        miejsce.setY(mapToGlobal(QPoint(0, 0)).y() - okno->height());
    miejsce.setX(std::clamp(miejsce.x(), obszar.left(), std::max(obszar.left(), obszar.right() - okno->width())));
    okno->move(miejsce);
    okno->show();
    kalendarz->setFocus(Qt::PopupFocusReason);
}

QSize PoleDaty::sizeHint() const
{
    ensurePolished();
    const QFontMetrics miara(fontMetrics());
    // The widest date the format shows, a blank for the cursor, and the calendar's button.
    const int szerokosc = miara.horizontalAdvance(QDate(2000, 12, 28).toString(m_format) + QLatin1Char(' '))
                          + lineEdit()->sizeHint().height() + 4;
    QStyleOptionSpinBox opcje;
    initStyleOption(&opcje);
    return style()->sizeFromContents(
        QStyle::CT_SpinBox, &opcje, QSize(szerokosc, lineEdit()->sizeHint().height()), this);
}

// The calendar's button lies over the right end of the text field, which keeps its text clear of it.
void PoleDaty::resizeEvent(QResizeEvent *zdarzenie)
{
    QAbstractSpinBox::resizeEvent(zdarzenie);
    const QRect pole = lineEdit()->geometry();
    const int bok = pole.height();
    m_przycisk->setGeometry(pole.right() - bok + 1, pole.top(), bok, bok);
    m_przycisk->raise();
    lineEdit()->setTextMargins(0, 0, bok, 0);
}

QSize PoleDaty::minimumSizeHint() const
{
    return sizeHint();
}

QValidator::State PoleDaty::validate(QString &, int &) const
{
    // Anything may be typed: the text is read as a date only as the field is left.
    return QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled PoleDaty::stepEnabled() const
{
    if (isReadOnly() || !TekstDaty::Czytaj(lineEdit()->text()))
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void PoleDaty::stepBy(int kroki)
{
    const std::optional<QDate> data = TekstDaty::Czytaj(lineEdit()->text());
    if (!data)
        return;
    const Czesc czesc = CzescPrzyKursorze();
    const QDate nowa = czesc == Czesc::Dzien     ? data->addDays(kroki)
                       : czesc == Czesc::Miesiac ? data->addMonths(kroki)
                                                 : data->addYears(kroki);
    if (!nowa.isValid() || nowa.year() < TekstDaty::kNajwczesniejszyRok)
        return;
    setDate(nowa);
    ZaznaczCzesc(czesc);
}

// The part whose digits the cursor (or the start of a selection) is in or right after; the first part
// when all is selected.
PoleDaty::Czesc PoleDaty::CzescPrzyKursorze() const
{
    const QLineEdit *pole = lineEdit();
    int pozycja = pole->hasSelectedText() ? pole->selectionStart() : pole->cursorPosition();
    pozycja = std::clamp(pozycja, 0, static_cast<int>(m_format.size()) - 1);
    if (!m_format.at(pozycja).isLetter() && pozycja > 0)
        --pozycja;
    switch (m_format.at(pozycja).unicode()) {
    case u'M':
        return Czesc::Miesiac;
    case u'y':
        return Czesc::Rok;
    default:
        return Czesc::Dzien;
    }
}

void PoleDaty::ZaznaczCzesc(Czesc czesc)
{
    const QChar litera = czesc == Czesc::Dzien ? u'd' : czesc == Czesc::Miesiac ? u'M' : u'y';
    const qsizetype poczatek = m_format.indexOf(litera);
    if (poczatek < 0)
        return;
    qsizetype koniec = poczatek;
    while (koniec < m_format.size() && m_format.at(koniec) == litera)
        ++koniec;
    lineEdit()->setSelection(static_cast<int>(poczatek), static_cast<int>(koniec - poczatek));
}

void PoleDaty::keyPressEvent(QKeyEvent *zdarzenie)
{
    m_klikniecie = Klikniecie::Brak;
    const int klawisz = zdarzenie->key();
    const bool kalendarz = (klawisz == Qt::Key_F4 && zdarzenie->modifiers() == Qt::NoModifier)
                           || (klawisz == Qt::Key_Down && zdarzenie->modifiers().testFlag(Qt::AltModifier));
    if (kalendarz) {
        OtworzKalendarz();
        zdarzenie->accept();
        return;
    }
    // Enter takes the typed date before it goes on to the window's main button; a text that is no
    // date stops it there.
    if ((klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) && !Zatwierdz()) {
        zdarzenie->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(zdarzenie);
}

void PoleDaty::focusInEvent(QFocusEvent *zdarzenie)
{
    QAbstractSpinBox::focusInEvent(zdarzenie);
    m_klikniecie = zdarzenie->reason() == Qt::MouseFocusReason ? Klikniecie::Fokus : Klikniecie::Brak;
    if (zdarzenie->reason() == Qt::ShortcutFocusReason)
        selectAll();
}

void PoleDaty::focusOutEvent(QFocusEvent *zdarzenie)
{
    m_klikniecie = Klikniecie::Brak;
    QAbstractSpinBox::focusOutEvent(zdarzenie);
    // Another window or a pop-up takes the focus for a while: the typing goes on when it comes back.
    const Qt::FocusReason powod = zdarzenie->reason();
    if (powod == Qt::ActiveWindowFocusReason || powod == Qt::PopupFocusReason || !Wpisano() || PrzyjmijWpisana())
        return;
    // Told once the focus has gone where the user sent it; a save the user clicked meanwhile has
    // refused the text itself (EdycjaWToku), and then nothing is left to tell.
    QTimer::singleShot(0, this, [this] {
        if (Wpisano())
            (void)Zatwierdz(); // a refusal is told by the field itself
    });
}

bool PoleDaty::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == lineEdit() && KlikMyszy(zdarzenie))
        return true;
    return QAbstractSpinBox::eventFilter(obiekt, zdarzenie);
}

// The click that gave the field the focus takes it whole, as Tab does, unless it dragged over a part;
// so does a double click begun by that click. A click into a field that has the focus places the
// cursor, as in any field.
bool PoleDaty::KlikMyszy(QEvent *zdarzenie)
{
    switch (zdarzenie->type()) {
    case QEvent::MouseButtonPress:
        m_klikniecie = m_klikniecie == Klikniecie::Fokus       ? Klikniecie::Nacisniete
                       : m_klikniecie == Klikniecie::Zwolnione ? Klikniecie::DrugieNacisniecie
                                                               : Klikniecie::Brak;
        return false;
    case QEvent::MouseButtonRelease: {
        if (m_klikniecie != Klikniecie::Nacisniete) {
            m_klikniecie = Klikniecie::Brak;
            return false;
        }
        m_klikniecie = Klikniecie::Zwolnione;
        QObject *pole = lineEdit();
        pole->event(zdarzenie);
        if (!lineEdit()->hasSelectedText())
            selectAll();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (m_klikniecie == Klikniecie::Brak)
            return false;
        m_klikniecie = Klikniecie::Brak;
        selectAll();
        return true;
    default:
        return false;
    }
}
