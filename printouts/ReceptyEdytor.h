#pragma once

#include "data/Konfiguracja.h"
#include "data/ReceptaInfo.h"
#include "printouts/ModelZestawuEdytora.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

// What the layout-set editor asks the user: the name prompt, a message, and the "Uwaga" question
// with Tak/Nie/Anuluj (true only for Tak). The window supplies them; tests script them.
class PytaniaEdytora
{
public:
    virtual ~PytaniaEdytora() = default;
    // False when the prompt was cancelled; odpowiedz holds its text however it closed.
    virtual bool Zapytaj(const QString &tytul, const QString &etykieta, const QString &tekst, QString &odpowiedz) = 0;
    virtual void Komunikat(const QString &tekst) = 0;
    virtual bool Potwierdz(const QString &pytanie) = 0;
};

// The set-level controls of the editor: line colours, widths and space as shown, the date choice
// (an index into FormatyDaty) and "Nie rysuj".
struct KontrolkiZestawu {
    QColor lcKolor;
    QColor lpKolor;
    QString lcGrubosc;
    QString lpGrubosc;
    QString lpSpace;
    int formatDaty = 2;
    bool lpNierysuj = false;
};

Q_DECLARE_METATYPE(KontrolkiZestawu)

// Enabling and captions of the editor's menu.
struct StanMenuEdytora {
    bool zmienNazwe = false;
    bool usun = false;
    bool czcionkaDlaWszystkich = false;
    QString nowyNaPodstawie;
};

// The layout-set editor: works on gReceptaParamZestawy in place, reports changes through
// Zmieniono and renders the preview of a sample prescription 300 ms after the last change.
class ReceptyEdytor : public QObject
{
    Q_OBJECT

public:
    // The preview draws with ustawienia, which outlives the editor.
    explicit ReceptyEdytor(const Konfiguracja &ustawienia, QObject *parent = nullptr);
    explicit ReceptyEdytor(const Konfiguracja &&, QObject *parent = nullptr) = delete;

    bool Zmieniono = false;
    int IndeksWymiarow = 0;
    bool NowaLista = false;
    bool Wypelnianie = false;
    QTimer Timer1;

    void UstawPytania(PytaniaEdytora *p) { pytania = p; }
    ModelZestawuEdytora &Model() { return model; }

    static const QStringList &FormatyDaty();
    static const QStringList &Probki();
    // What the name prompt says to a name of nothing but blanks.
    static const QString kPustaNazwa;

    // The set choice: the names of all sets sorted ignoring case; the current text.
    void WczytajListeZestawow(const QString &nazwa);
    const QStringList &NazwyZestawow() const { return nazwy; }
    QString NazwaWybrana() const { return wybrana; }
    _ReceptaParamSet *BiezacyZestaw();

    void FormActivate();
    void AdvComboBoxZestawyChange(const QString &nazwa);
    void AdvComboBoxReceptyChange(const QString &probka);
    QString Probka() const { return probka; }
    void Button1Click();
    KontrolkiZestawu Kontrolki();

    // Reads the whole row back into its item; the conversion message on failure, else empty.
    QString KoniecEdycji(int wiersz);
    void KolorPozycji(int wiersz, const QColor &kolor);
    void LCKolorClick(const QColor &lcKolor, const QColor &lpKolor);
    void LCGruboscChange(const KontrolkiZestawu &k);

    StanMenuEdytora PopupMenu1Popup(int kolumna) const;
    void Dodaj1Click();
    void Utwrzkopizestawu1Click();
    void Zmienazw1Click();
    void Przywrdomylneustawienia1Click();
    void Ustawwybranczcionkdowszystkichp1Click(int wiersz, int kolumna);
    void Usu1Click();

    // Restarts the one-shot 300 ms timer.
    void ZaplanujPodglad();
    void Timer1Timer();
    void PokazPodglad();
    // The preview box in its pixels and the screen's pixels to one of them.
    void UstawRozmiarPodgladu(const QSize &rozmiar, qreal pikseleEkranu = 1)
    {
        rozmiarPudelka = rozmiar;
        pikseleEkranuPudelka = pikseleEkranu;
    }
    const QImage &ObrazPelny() const { return obrazPelny; }
    const QImage &ObrazPodgladu() const { return obrazPudelka; }

    const _ReceptyWymiary &WymiaryPodgladu(int indeks) const;
    static _ReceptaInfo PrzykladowaRecepta(const QString &nazwaZestawu, const QString &probka,
                                           const _ReceptyWymiary &wymiary);
    // The picture's place in the box: 15 pixels free on every side, proportions kept.
    static QRect DopasujObraz(const QSize &pudelko, const QSize &obraz);

signals:
    void ListaZestawow(const QStringList &nazwy, int wybrany);
    void UstawKontrolki(const KontrolkiZestawu &k);
    void Blad(const QString &tekst);
    void PodgladGotowy();

private:
    // The full-size rendering to "podgladRecepty.bmp"; a failure is reported once.
    void ZapiszObrazPelny();
    bool WybierzNazwe(const QString &tytul, const QString &etykieta, const QString &start, bool zmiana, QString &nazwa);
    void PoZmianieListy(const QString &nazwa);

    const Konfiguracja &m_ustawienia;
    ModelZestawuEdytora model;
    PytaniaEdytora *pytania = nullptr;
    QStringList nazwy;
    QString wybrana;
    QString probka = QStringLiteral("Rp");
    QSize rozmiarPudelka{317, 565};
    qreal pikseleEkranuPudelka = 1;
    QImage obrazPelny;
    QImage obrazPudelka;
    bool bladPodgladuZgloszony = false;
};
