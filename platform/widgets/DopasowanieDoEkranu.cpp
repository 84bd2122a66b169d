#include "platform/widgets/DopasowanieDoEkranu.h"

#include "platform/MiejsceNaEkranie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The contents of a window too large for its screen. It asks for no more than the room it is
// given, so the window never grows past the screen, and scrolls what does not fit; where there is
// room it asks for what the contents ask for, so the window keeps its drawn size and its growth.
class ObszarDopasowania final : public QScrollArea
{
public:
    explicit ObszarDopasowania(QWidget *rodzic)
        : QScrollArea(rodzic)
    {
        setObjectName(QStringLiteral("ObszarDopasowaniaDoEkranu"));
        setFrameShape(QFrame::NoFrame);
        // The Tab key goes from field to field; it scrolls the area to the field it comes to.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
    }

    void UstawNajwiekszy(const QSize &najwiekszy)
    {
        if (najwiekszy == najwiekszy_)
            return;
        najwiekszy_ = najwiekszy;
        updateGeometry();
    }

    QSize minimumSizeHint() const override { return Dopasowany(NajmniejszaTresc()); }
    QSize sizeHint() const override { return Dopasowany(widget()->sizeHint().expandedTo(NajmniejszaTresc())); }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        // The contents ask for another size (a group shown or hidden): the window's layout asks
        // this area again, and the area lays the contents out afresh.
        if (obiekt == widget() && zdarzenie->type() == QEvent::LayoutRequest) {
            updateGeometry();
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        return QScrollArea::eventFilter(obiekt, zdarzenie);
    }

private:
    QSize NajmniejszaTresc() const { return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()); }

    // A scroll bar takes room across the direction it scrolls in.
    QSize Dopasowany(const QSize &tresc) const
    {
        const int pasek = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QSize rozmiar = tresc;
        if (tresc.height() > najwiekszy_.height())
            rozmiar.rwidth() += pasek;
        if (tresc.width() > najwiekszy_.width())
            rozmiar.rheight() += pasek;
        return rozmiar.boundedTo(najwiekszy_);
    }

    QSize najwiekszy_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

std::unique_ptr<DopasowanieDoEkranu> &Zainstalowane()
{
    static std::unique_ptr<DopasowanieDoEkranu> filtr;
    return filtr;
}

bool Miesci(const QSize &rozmiar, const QSize &miejsce)
{
    return rozmiar.width() <= miejsce.width() && rozmiar.height() <= miejsce.height();
}

// The area a window's contents were moved into before; none while they fit.
ObszarDopasowania *ObszarOkna(const QWidget *okno)
{
    for (QObject *dziecko : okno->children()) {
        if (auto *obszar = dynamic_cast<ObszarDopasowania *>(dziecko))
            return obszar;
    }
    return nullptr;
}

// The program's own windows and dialogs; not menus, lists that drop down, tips or splash screens.
// A maximised window is one too: the window manager cannot make it smaller than its least size.
bool JestOknem(const QWidget *okno)
{
    const Qt::WindowType typ = okno->windowType();
    return okno->isWindow() && (typ == Qt::Window || typ == Qt::Dialog)
           && !(okno->windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The title bar and borders the platform has measured around the window; none before it first showed.
QMargins ZmierzonaRamka(const QWidget *okno)
{
    const QRect wnetrze = okno->geometry();
    const QRect ramka = okno->frameGeometry();
    return {wnetrze.left() - ramka.left(), wnetrze.top() - ramka.top(), ramka.right() - wnetrze.right(),
            ramka.bottom() - wnetrze.bottom()};
}

// A row that holds only buttons and the spacing between them.
bool SamePrzyciski(const QLayout *rzad)
{
    bool przyciski = false;
    for (int i = 0; i < rzad->count(); ++i) {
        QLayoutItem *element = rzad->itemAt(i);
        if (element->spacerItem())
            continue;
        const QWidget *kontrolka = element->widget();
        if (!qobject_cast<const QAbstractButton *>(kontrolka) && !qobject_cast<const QDialogButtonBox *>(kontrolka))
            return false;
        przyciski = true;
    }
    return przyciski;
}

// The last item of a window laid out top to bottom, taken out of its layout when it is the row of
// the window's buttons.
QLayoutItem *WezRzadPrzyciskow(QLayout *uklad)
{
    auto *pion = qobject_cast<QBoxLayout *>(uklad);
    if (!pion || pion->direction() != QBoxLayout::TopToBottom || pion->count() < 2)
        return nullptr;
    QLayoutItem *ostatni = pion->itemAt(pion->count() - 1);
    const QLayout *rzad = ostatni->layout();
    if (!rzad && ostatni->widget())
        rzad = ostatni->widget()->layout();
    if (!rzad || !SamePrzyciski(rzad))
        return nullptr;
    return pion->takeAt(pion->count() - 1);
}

// Moved into the area, the contents went to the end of the window's Tab order: what stays below
// them (the row of buttons) follows them again, as it did.
void PozostalePoTresci(QWidget *okno, const QWidget *tresc)
{
    QWidget *poprzedni = nullptr;
    QList<QWidget *> pozostale;
    for (QWidget *w = okno->nextInFocusChain(); w && w != okno; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (tresc->isAncestorOf(w))
            poprzedni = w;
        else
            pozostale << w;
    }
    for (QWidget *w : pozostale) {
        if (poprzedni)
            QWidget::setTabOrder(poprzedni, w);
        poprzedni = w;
    }
}

// The size policy a tab page was drawn with, kept while another page is shown.
constexpr const char *kPolitykaStrony = "DopasowanieDoEkranuPolitykaStrony";

// Only the page shown asks for room; the others are laid out to it when they are shown in turn.
void UstawStrony(QTabWidget *zakladki)
{
    for (int i = 0; i < zakladki->count(); ++i) {
        QWidget *strona = zakladki->widget(i);
        if (!strona->property(kPolitykaStrony).isValid())
            strona->setProperty(kPolitykaStrony, QVariant::fromValue(strona->sizePolicy()));
        strona->setSizePolicy(i == zakladki->currentIndex() ? strona->property(kPolitykaStrony).value<QSizePolicy>()
                                                            : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
}

// In contents that scroll, each tab widget asks for the room of the page it shows rather than of
// its widest page: a page that fits the room is laid out whole in view, its texts wrapped there,
// though another page of the window needs more.
void StronaWyznaczaMiejsce(const QWidget *tresc)
{
    for (QTabWidget *zakladki : tresc->findChildren<QTabWidget *>()) {
        UstawStrony(zakladki);
        QObject::connect(zakladki, &QTabWidget::currentChanged, zakladki, [zakladki] { UstawStrony(zakladki); });
    }
}

ObszarDopasowania *PrzeniesTresc(QWidget *okno)
{
    if (auto *glowne = qobject_cast<QMainWindow *>(okno)) {
        QWidget *srodek = glowne->centralWidget();
        if (!srodek)
            return nullptr;
        glowne->takeCentralWidget();
        auto *obszar = new ObszarDopasowania(glowne);
        obszar->setWidget(srodek);
        glowne->setCentralWidget(obszar);
        return obszar;
    }
    QLayout *uklad = okno->layout();
    if (!uklad
        || (uklad->sizeConstraint() != QLayout::SetDefaultConstraint
            && uklad->sizeConstraint() != QLayout::SetMinimumSize))
        return nullptr;
    const QMargins marginesy = uklad->contentsMargins();
    const int odstep = std::max(uklad->spacing(), 0);
    QLayoutItem *przyciski = WezRzadPrzyciskow(uklad);
    auto *tresc = new QWidget;
    tresc->setObjectName(QStringLiteral("TrescDopasowanaDoEkranu"));
    // The layout moves over with every control in it; the window is left without one.
    tresc->setLayout(uklad);
    auto *obszar = new ObszarDopasowania(okno);
    obszar->setWidget(tresc);
    auto *nowy = new QVBoxLayout(okno);
    nowy->setContentsMargins(0, 0, 0, 0);
    nowy->setSpacing(0);
    nowy->addWidget(obszar, 1);
    if (przyciski) {
        uklad->setContentsMargins(marginesy.left(), marginesy.top(), marginesy.right(), 0);
        auto *dol = new QVBoxLayout;
        dol->setContentsMargins(marginesy.left(), odstep, marginesy.right(), marginesy.bottom());
        if (QLayout *rzad = przyciski->layout()) {
            dol->addLayout(rzad);
        } else {
            dol->addWidget(przyciski->widget());
            delete przyciski;
        }
        nowy->addLayout(dol);
    }
    PozostalePoTresci(okno, tresc);
    return obszar;
}

// Moves the contents of a dialog-like window into a scrolled area; its row of buttons stays below
// the area, at the window's margins. None for a window laid out its own way (Qt's message boxes).
// The field that had the focus keeps it, and the area is shown at once: a window that puts the
// focus on a field as it opens finds the field shown.
ObszarDopasowania *PrzewijanaTresc(QWidget *okno)
{
    const QPointer<QWidget> fokus = okno->focusWidget();
    ObszarDopasowania *obszar = PrzeniesTresc(okno);
    if (!obszar)
        return nullptr;
    StronaWyznaczaMiejsce(obszar->widget());
    obszar->show();
    if (fokus)
        fokus->setFocus();
    return obszar;
}

// The room the scrolled area may take: the window's room less what the rest of the window needs.
void UstawMiejsceObszaru(QWidget *okno, ObszarDopasowania *obszar, const QSize &miejsce)
{
    QLayout *uklad = okno->layout();
    uklad->activate();
    const int reszta = std::max(uklad->totalMinimumSize().height() - obszar->minimumSizeHint().height(), 0);
    obszar->UstawNajwiekszy(QSize(miejsce.width(), std::max(miejsce.height() - reszta, 0)));
    uklad->activate();
}

// The screen's room for a window: its available area and the frame counted around the window.
struct Ekran {
    QRect obszar;
    QMargins zmierzona;
    QMargins ramka;
    QSize miejsce;
};

std::optional<Ekran> EkranOkna(const QWidget *okno)
{
    const QScreen *ekran = okno->screen();
    if (!ekran)
        return std::nullopt;
    Ekran e;
    e.obszar = ekran->availableGeometry();
    e.zmierzona = ZmierzonaRamka(okno);
    e.ramka = MiejsceNaEkranie::Ramka(e.zmierzona);
    e.miejsce = MiejsceNaEkranie::Miejsce(e.obszar, e.ramka);
    return e;
}

// Takes the room: contents that need more scroll, a least size the window was given (a fixed
// size) gives way, and so does the window's size unless the window manager sets it.
void DopasujRozmiar(QWidget *okno, const Ekran &e, bool rozmiarOkna)
{
    ObszarDopasowania *obszarTresci = ObszarOkna(okno);
    if (!obszarTresci && okno->layout()) {
        okno->layout()->activate();
        if (!Miesci(okno->layout()->totalMinimumSize(), e.miejsce))
            obszarTresci = PrzewijanaTresc(okno);
    }
    if (obszarTresci)
        UstawMiejsceObszaru(okno, obszarTresci, e.miejsce);
    if (!Miesci(okno->minimumSize(), e.miejsce))
        okno->setMinimumSize(okno->minimumSize().boundedTo(e.miejsce));
    if (rozmiarOkna && !Miesci(okno->size(), e.miejsce))
        okno->resize(okno->size().boundedTo(e.miejsce));
}

// A window opened again opens at its top: where the last opening left its contents scrolled,
// clicks would land in other fields than the user saw there before.
void PrzewinNaPoczatek(const QWidget *okno)
{
    if (ObszarDopasowania *obszar = ObszarOkna(okno)) {
        for (QScrollBar *pasek : {obszar->verticalScrollBar(), obszar->horizontalScrollBar()})
            pasek->setValue(pasek->minimum());
    }
}

// Moves the window, with its frame, whole onto the area, as little as it can. A dialog Qt centred
// is still centred afresh at its next opening.
void Umiesc(QWidget *okno, const Ekran &e)
{
    const QPoint polozenie = MiejsceNaEkranie::Polozenie(e.obszar, okno->geometry(), e.ramka);
    if (polozenie == okno->geometry().topLeft())
        return;
    const bool przesuniete = okno->testAttribute(Qt::WA_Moved);
    // move() places the frame as far as the platform has measured it.
    okno->move(polozenie - QPoint(e.zmierzona.left(), e.zmierzona.top()));
    okno->setAttribute(Qt::WA_Moved, przesuniete);
}

// The program's window whose native window this is.
QWidget *OknoNatywnego(const QObject *natywne)
{
    for (QWidget *okno : QApplication::topLevelWidgets()) {
        if (okno->windowHandle() == natywne)
            return okno;
    }
    return nullptr;
}

} // namespace

void DopasowanieDoEkranu::Zainstaluj()
{
    if (Zainstalowane())
        return;
    Zainstalowane() = std::make_unique<DopasowanieDoEkranu>();
    QCoreApplication::instance()->installEventFilter(Zainstalowane().get());
}

void DopasowanieDoEkranu::Odinstaluj()
{
    Zainstalowane().reset();
}

void DopasowanieDoEkranu::Dopasuj(QWidget *okno)
{
    if (const std::optional<Ekran> e = EkranOkna(okno)) {
        DopasujRozmiar(okno, *e, true);
        Umiesc(okno, *e);
    }
}

bool DopasowanieDoEkranu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if ((typ != QEvent::Show && typ != QEvent::Resize) || zdarzenie->spontaneous() || wDopasowaniu_)
        return false;
    // The native window shows after the window's own showEvent (where Qt centres a dialog and a
    // window may lay itself out afresh) and before the screen has it: the place is settled here.
    QWidget *okno = obiekt->isWindowType() ? OknoNatywnego(obiekt) : qobject_cast<QWidget *>(obiekt);
    if (!okno || !JestOknem(okno))
        return false;
    if (typ == QEvent::Resize) {
        // Only a window that grew while shown is fitted again; a person's own resizing is left be.
        const auto *zmiana = static_cast<QResizeEvent *>(zdarzenie);
        if (obiekt != okno || !okno->isVisible() || Miesci(zmiana->size(), zmiana->oldSize()))
            return false;
    }
    const std::optional<Ekran> e = EkranOkna(okno);
    if (!e)
        return false;
    // A maximised window opens in the room like any other, which is also its size when the window
    // manager lets it down; once shown, its size and place are the window manager's.
    const bool odMenedzera = typ == QEvent::Resize && okno->isMaximized();
    wDopasowaniu_ = true;
    if (obiekt == okno && typ == QEvent::Show)
        PrzewinNaPoczatek(okno);
    if (obiekt == okno)
        DopasujRozmiar(okno, *e, !odMenedzera);
    if ((obiekt != okno || typ == QEvent::Resize) && !odMenedzera)
        Umiesc(okno, *e);
    wDopasowaniu_ = false;
    return false;
}
