/*
 * Opens each of the program's windows the way the program opens it and checks, on the screen the
 * test runs on, that the window's frame and every visible button can be seen. Each Otwarcie pairs
 * a name with a function that makes or fetches the window, shows it or runs its modal loop, hands
 * it to a Sprawdzenie while it is up, then closes or deletes it. Otworz wraps that call and fails
 * when the check never ran. SprawdzOkno lets layouts settle with Uloz and checks the frame against
 * the screen's available area. It then walks the buttons of the current page and of every other
 * enabled tab page, sharing one set so each button is reported once. SetUp makes the program's
 * windows and connects a copy of the template database before any window is opened.
 */
#include "OknaLaptopa.h"

#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "blanks/DrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/widgets/OknoKomunikacjiP1.h"
#include "platform/widgets/OknoZajetosci.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZapisTestowy.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

namespace NaEkranieLaptopa {

namespace {

// A window manager's title bar and borders, counted where this platform draws less.
const QMargins kRamka(4, 36, 4, 4);

// Global rectangle of the widget: its top-left corner mapped to screen coordinates, with its own
// size. For example, a 100x30 child at 10,20 in a window whose client area starts at 200,100 gives
// 100x30 at 210,120.
QRect NaEkranie(const QWidget *w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// Class name followed by the quoted object name; used only to label failure messages.
std::string Nazwa(const QWidget *w)
{
    return std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\"";
}

// Formats as "WxH at X,Y", for example "1280x720 at 0,0".
std::string Tekst(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
           + std::to_string(r.y());
}

// Where a person can bring the button into view: its own place, or the visible part of a scrolled
// area it lies in. Empty when a parent on the way cuts it off.
QRect Osiagalny(const QAbstractButton *przycisk, const QWidget *okno, std::string &powod)
{
    // Starts from the button's own rectangle; the walk below may widen it to a viewport's
    // rectangle.
    QRect miejsce = NaEkranie(przycisk);
    // Walks up from the button's parent to the window itself. The loop stops at the window's
    // parent, so the window's own rectangle is the last one tested.
    for (const QWidget *w = przycisk->parentWidget(); w && w != okno->parentWidget(); w = w->parentWidget()) {
        const auto *przewijany = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
        // Inside a scroll area's viewport the button can be scrolled into view. From here on only
        // the viewport's rectangle has to fit in the ancestors, and the viewport is not tested
        // against the button.
        if (przewijany && przewijany->viewport() == w) {
            miejsce = NaEkranie(w);
            continue;
        }
        // Any other ancestor must contain the whole rectangle carried so far. One that does not
        // hides part of it with no way to scroll, and the null rectangle returned tells the caller
        // so, with the reason in powod.
        if (!NaEkranie(w).contains(miejsce)) {
            powod = "cut off by " + Nazwa(w) + " of " + Tekst(NaEkranie(w));
            return {};
        }
    }
    return miejsce;
}

// Each button is told once, on the first page of tabs it shows on.
void SprawdzPrzyciski(QWidget *okno, const QRect &obszar, QSet<const QAbstractButton *> &sprawdzone)
{
    // Finds every descendant button whatever page it is on. isVisibleTo skips those hidden
    // relative to the window, such as buttons on tab pages not shown now, which a later pass over
    // that page picks up.
    for (const QAbstractButton *b : okno->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(okno) || sprawdzone.contains(b))
            continue;
        // Marked before the checks, so a failing button is not reported again from a later tab
        // page.
        sprawdzone.insert(b);
        std::string powod;
        const QRect miejsce = Osiagalny(b, okno, powod);
        const std::string opis = Nazwa(b) + " \"" + b->text().toStdString() + "\" of " + Tekst(NaEkranie(b));
        // A null rectangle means some ancestor cuts the button off; powod names which one.
        EXPECT_FALSE(miejsce.isNull()) << opis << " " << powod;
        if (!miejsce.isNull()) {
            // Compares the reachable rectangle, not the button's own, with the screen. A button
            // scrolled out of its viewport passes as long as the viewport is on the screen.
            EXPECT_TRUE(obszar.contains(miejsce))
                << opis << " lies off the screen (reachable at " << Tekst(miejsce) << ")";
        }
    }
}

// A modal window looked at inside its own loop, then closed.
template <class T, class Wejscie>
Otwarcie Modalne(const char *nazwa, T *(*okno)(), Wejscie wejscie)
{
    // The dialog is fetched on each open, not when the Otwarcie is made. The zero timer is queued
    // on the dialog before wejscie starts its modal loop, so it fires inside that loop: the check
    // sees the dialog up, then reject ends the loop and wejscie returns. Because the timer's
    // context is w, it is dropped if w is deleted first.
    return {nazwa, [okno, wejscie](const Sprawdzenie &sprawdz) {
                T *w = okno();
                QTimer::singleShot(0, w, [w, sprawdz] {
                    sprawdz(w);
                    w->reject();
                });
                // wejscie has to enter the dialog's modal loop, such as exec or an entry point
                // that runs one, for the queued check to run while the dialog is up.
                wejscie(w);
            }};
}

TFormDaneLeku *OknoLeku()
{
    // Hands back the global form pointer as it is; Modalne's function-pointer parameter needs a
    // named function here.
    return FormDaneLeku;
}

int NowyProfil()
{
    // Only PROFIL_NAZWA is set before the call. WczytajProfil is called with -1 and true, and the
    // callers use the returned ids as the id of the new profile. A failed call only records an
    // expectation failure and returns whatever ids then holds.
    _ReceptaWystawcaInfo profil;
    profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
    EXPECT_TRUE(Udany(DataModuleFak->WczytajProfil(profil, -1, true)));
    return profil.ids;
}

} // namespace

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const Otwarcie &o, std::ostream *os)
{
    *os << o.nazwa;
}

void Otworz(const Otwarcie &otwarcie, const Sprawdzenie &sprawdz)
{
    // Set only from inside the callback, so it stays false when the opener never reaches the
    // check. An example is the empty opener ZTabeli returns for an unknown class.
    bool otwarte = false;
    otwarcie.otworz([&otwarte, &sprawdz](QWidget *okno) {
        otwarte = true;
        sprawdz(okno);
    });
    EXPECT_TRUE(otwarte) << otwarcie.nazwa << " did not open";
}

void Uloz()
{
    // Three rounds of posted layout requests and other events. One layout pass can post further
    // requests, for example for parents whose size hint changed.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

std::string PozaWidokiem(const QWidget *kontrolka, bool calkiem)
{
    // A hidden control is reported at once; its geometry would say nothing about what the user
    // sees.
    if (!kontrolka->isVisible())
        return Nazwa(kontrolka) + " is not shown";
    const QRect miejsce = NaEkranie(kontrolka);
    // poza is true when the control sticks out left or right of a view. Top and bottom count only
    // when calkiem is set.
    const auto poza = [&miejsce, calkiem](const QRect &widok) {
        return miejsce.left() < widok.left() || miejsce.right() > widok.right()
               || (calkiem && (miejsce.top() < widok.top() || miejsce.bottom() > widok.bottom()));
    };
    const std::string opis = Nazwa(kontrolka) + " of " + Tekst(miejsce);
    // Up the chain only scroll-area viewports and the top-level window are compared; plain
    // ancestors are skipped. The walk stops at the first window, so a dialog's parent window plays
    // no part.
    for (const QWidget *w = kontrolka->parentWidget(); w; w = w->parentWidget()) {
        const auto *przewijany = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
        if (((przewijany && przewijany->viewport() == w) || w->isWindow()) && poza(NaEkranie(w)))
            return opis + " lies past " + Nazwa(w) + " of " + Tekst(NaEkranie(w));
        if (w->isWindow())
            break;
    }
    // The available geometry leaves out what the desktop reserves, such as panels.
    const QRect ekran = kontrolka->screen()->availableGeometry();
    if (poza(ekran))
        return opis + " lies off the screen of " + Tekst(ekran);
    return {};
}

std::string PrzewijaNaBoki(const QWidget *okno)
{
    std::string wynik;
    for (const QScrollArea *obszar : okno->findChildren<QScrollArea *>()) {
        // A maximum above zero means the content is wider than the viewport; the maximum is the
        // number of pixels of sideways scroll.
        if (obszar->isVisible() && obszar->horizontalScrollBar()->maximum() > 0)
            wynik += Nazwa(obszar) + " scrolls sideways by " + std::to_string(obszar->horizontalScrollBar()->maximum())
                     + " px; ";
    }
    return wynik;
}

void SprawdzOkno(QWidget *okno, const QSize &ekran)
{
    Uloz();
    ASSERT_TRUE(okno->isVisible()) << Nazwa(okno);
    // The screen area that every bound below is measured against.
    const QRect obszar = okno->screen()->availableGeometry();
    // The screen size comes from how the test is launched, not from this code. A mismatch ends
    // this check at once, because every bound below would be measured against the wrong area.
    ASSERT_EQ(obszar.size(), ekran) << "the screen of this test is set by its ctest entry";
    const QRect geometria = okno->geometry();
    const QRect zmierzona = okno->frameGeometry();
    // Each side of the frame is the larger of what the window manager reports and kRamka. For
    // example, geometry top 40 with frame top 10 measures 30 and becomes 36. Without a window
    // manager the measured 0 also becomes kRamka.
    const QMargins ramka(std::max(geometria.left() - zmierzona.left(), kRamka.left()),
                         std::max(geometria.top() - zmierzona.top(), kRamka.top()),
                         std::max(zmierzona.right() - geometria.right(), kRamka.right()),
                         std::max(zmierzona.bottom() - geometria.bottom(), kRamka.bottom()));
    // A maximised window takes the screen whatever its size, so only its smallest size is checked
    // against the room left by the frame. For example, 1280x720 less margins 4, 36, 4, 4 leaves
    // 1272x680.
    if (okno->isMaximized()) {
        const QSize miejsce = obszar.marginsRemoved(ramka).size();
        const QSize najmniejszy = okno->minimumSize().expandedTo(okno->minimumSizeHint());
        EXPECT_TRUE(najmniejszy.width() <= miejsce.width() && najmniejszy.height() <= miejsce.height())
            << Nazwa(okno) << " maximised can be no smaller than " << najmniejszy.width() << "x"
            << najmniejszy.height();
    } else {
        // A normal window must fit with its frame added around its client geometry.
        EXPECT_TRUE(obszar.contains(geometria.marginsAdded(ramka)))
            << Nazwa(okno) << " with its frame: " << Tekst(geometria.marginsAdded(ramka));
    }
    QSet<const QAbstractButton *> sprawdzone;
    SprawdzPrzyciski(okno, obszar, sprawdzone);
    // Every visible tab widget has each of its other pages shown in turn, so buttons on those
    // pages become visible and get checked.
    for (QTabWidget *zakladki : okno->findChildren<QTabWidget *>()) {
        if (!zakladki->isVisibleTo(okno))
            continue;
        // The page the window opened on is remembered and restored after the pass.
        const int biezaca = zakladki->currentIndex();
        for (int i = 0; i < zakladki->count(); ++i) {
            // The current page was checked above, and a disabled page cannot be reached by the
            // user.
            if (i == biezaca || !zakladki->isTabEnabled(i))
                continue;
            zakladki->setCurrentIndex(i);
            Uloz();
            SCOPED_TRACE("page \"" + zakladki->tabText(i).toStdString() + "\"");
            SprawdzPrzyciski(okno, obszar, sprawdzone);
        }
        // Puts the tab widget back on the page it opened on.
        zakladki->setCurrentIndex(biezaca);
    }
}

Otwarcie ZTabeli(const std::string &klasa)
{
    // Looks the class up by name in the start-up table.
    for (const StartProgramu::OknoTabeli &o : StartProgramu::OknaTabeli()) {
        if (klasa == o.klasa) {
            return {klasa, [utworz = o.utworz](const Sprawdzenie &sprawdz) {
                        // The table's factory makes a new window on each open. unique_ptr owns it
                        // and deletes it when the check returns.
                        std::unique_ptr<QWidget> w(utworz());
                        w->show();
                        sprawdz(w.get());
                    }};
        }
    }
    // For an unknown class the test is failed here, and the returned opener never calls the check,
    // so Otworz also reports that it did not open.
    ADD_FAILURE() << klasa << " is not in the start-up table";
    return {klasa, [](const Sprawdzenie &) {}};
}

Otwarcie Lek(const char *nazwa, const char *rodzaj)
{
    // Opens the drug-line editor through Dodaj with the kind letter; Dodaj's own modal loop is
    // where the queued check runs.
    return Modalne(nazwa, &OknoLeku, [rodzaj](TFormDaneLeku *w) {
        (void)w->Dodaj(
            QStringLiteral("Rp"), QString::fromLatin1(rodzaj), std::nullopt, true, 0, ZapisBezBazy<DaneLeku::Linia>());
    });
}

Otwarcie OknoRecepty()
{
    // The unary plus turns the captureless lambda into the plain T *(*)() that Modalne takes, and
    // T is deduced from its return type.
    return Modalne(
        "OknoRecepty",
        +[] { return static_cast<TFormWystawRecepte *>(FormWystawRecepte); },
        [](TFormWystawRecepte *w) {
            // The window is prepared over a freshly made profile before exec shows it.
            w->PrzygotujOtwarcie(NowyProfil());
            w->exec();
        });
}

Otwarcie EdytorProfilu()
{
    return Modalne(
        "EdytorProfilu",
        +[] { return static_cast<TFormSwiadczeniodawca *>(FormSwiadczeniodawca); },
        [](TFormSwiadczeniodawca *w) {
            _ReceptaWystawcaInfo profil;
            // Reads back the profile that NowyProfil made, by its id with false, before Edytuj
            // opens the editor on it. A failed read returns from this lambda only, so Edytuj is
            // not called.
            ASSERT_TRUE(Udany(DataModuleFak->WczytajProfil(profil, NowyProfil(), false)));
            (void)w->Edytuj(profil, 1);
        });
}

Otwarcie ZestawRecept()
{
    return Modalne(
        "ZestawRecept",
        +[] { return static_cast<TFormReceptyZakres *>(FormReceptyZakres); },
        [](TFormReceptyZakres *w) {
            // The editor gets a new set of coded blanks made by DrukRecept rather than one read
            // from the database.
            _DaneRecepty zestaw = DrukRecept::NowyZestaw(DrukRecept::Kodowane);
            (void)w->Edytuj(zestaw, ZapisBezBazy<_DaneRecepty>());
        });
}

Otwarcie PodgladWydruku()
{
    return Modalne(
        "PodgladWydruku",
        +[] { return static_cast<TFormDrukowanieRecept *>(FormDrukowanieRecept); },
        [](TFormDrukowanieRecept *w) {
            _ReceptyLista recepty;
            // One default prescription is added to the list passed to Drukuj.
            recepty.Dodaj(_ReceptaInfo());
            (void)w->Drukuj(_ReceptaWystawcaInfo(), _PacjentInfo(), recepty, false, false);
        });
}

std::vector<Otwarcie> WszystkieOkna()
{
    std::vector<Otwarcie> okna;
    // Every table window except the one skipped below becomes its own test parameter, in table
    // order.
    for (const StartProgramu::OknoTabeli &o : StartProgramu::OknaTabeli()) {
        // The prescription window shows only over a profile: it opens so below.
        if (std::string(o.klasa) == "TFormWystawRecepte")
            continue;
        // ZTabeli finds the same entry again by its class name.
        okna.push_back(ZTabeli(o.klasa));
    }
    // Windows made outside the start-up table are opened as plain shown widgets.
    okna.push_back(Pokazane<TFormPanelGlownyWystawianie>("TFormPanelGlownyWystawianie"));
    okna.push_back(Pokazane<OknoKomunikacjiP1>("OknoKomunikacjiP1"));
    okna.push_back(Pokazane<OknoZajetosci>("OknoZajetosci"));
    // Each kind of drug line is a separate parameter, so a failure names the kind.
    okna.push_back(Lek("LekGotowy", "G"));
    okna.push_back(Lek("LekRecepturowy", "R"));
    okna.push_back(Lek("SrodekSpozywczy", "S"));
    okna.push_back(Lek("WyrobMedyczny", "W"));
    okna.push_back(OknoRecepty());
    okna.push_back(EdytorProfilu());
    return okna;
}

void OknaLaptopa::SetUp()
{
    // The windows are made first, then the database copy is connected, and the main window is
    // shown last. The windows a test opens are fetched or made after all of this.
    glowne = StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
    ASSERT_TRUE(katalog.isValid());
    const QString plik = katalog.filePath(QStringLiteral("dane.rec"));
    // Works on a copy of the built template, so no test changes the template itself.
    ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), plik)) << "tempdb not built";
    // Connects with the database's default key.
    ASSERT_TRUE(Udany(DataModuleFak->PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy(), {})));
    glowne->show();
}

void OknaLaptopa::TearDown()
{
    // Frees the program's windows; katalog and its copy of the database go when the fixture is
    // destroyed.
    StartProgramu::ZwolnijOkna();
}

void OknaLaptopa::SprawdzNaEkranie(const QSize &ekran)
{
    // Opens the parameter's window and runs SprawdzOkno on it while it is up.
    Otworz(GetParam(), [ekran](QWidget *okno) { SprawdzOkno(okno, ekran); });
}

} // namespace NaEkranieLaptopa
