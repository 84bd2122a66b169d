#pragma once

#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "platform/OknoNaZadanie.h"

#include <QByteArray>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QTextTable;
class ZrodloStron;

// The composer of the medical documents, never shown: a body and a page-header document in the
// builder's own text and paragraph styles. A document is made by UtworzNaglowekDokumentu, any
// number of DodajLinieOpisu, DodajZakonczenie and PodgladWydruku, which hands it to the preview.
class TFormCreateWydruk final : public QObject
{
public:
    explicit TFormCreateWydruk(QObject *parent = nullptr);
    ~TFormCreateWydruk() override;

    // Shows the pages with their body and header in the preview; true when the user asked for
    // another printer. Set at start-up to the preview window.
    using Podglad = std::function<bool(const ZrodloStron &strony, QTextDocument *tresc, QTextDocument *naglowek,
                                       const QMarginsF &marginesy)>;
    static Podglad PokazPodglad;
    // The printer set-up; its answer is not looked at.
    static std::function<void()> UstawDrukarke;

    QTextDocument RichViewEdit1;
    QTextDocument RichViewEditHeader;
    // Margins of the pages in millimetres: left, top, right, bottom.
    QMarginsF Marginesy{20, 10, 5, 10};

    QString NazwaOdbiorcy;
    QString Zlecenie;
    QString Material;
    QString PobranyPrzez;
    QString UtrwalonoW;
    QString WiekTekst;
    QString PlecTekst;
    QString PacjentSkierowania;
    // The documents folder setting, where a profile's logo lies; the caller hands it in.
    QString FolderDokumentow;

    void UtworzNaglowekDokumentu(const QString &tytul, int rodzaj, _ReceptaWystawcaInfo profil, _PacjentInfo pacjent);
    void DodajLinieOpisu(const QString &podpis, const QString &wartosc, bool pogrubiony, bool wartoscPonizej);
    void DodajZakonczenie(int rodzaj, const QString &podpis);
    void PodgladWydruku();

    void UtworzNaglowekStrony(const _ReceptaWystawcaInfo &profil);
    void DodajPieczecWykonujacej();
    void DodajPieczecKierujacej();
    void DodajTabeleMaterialu();
    void DodajCzescSzpitala();
    // A picture into a table cell: 1 added, 0 no such file or it could not be scaled, -1 not loaded.
    int DodajObraz(const QString &plik, int szerokosc, QTextTable *tabela, int wiersz, int kolumna);

private:
    void Wyczysc(QTextDocument &dokument);
    // A new paragraph at the end of the body (the free empty one when there is one).
    void Akapit(const QString &stylAkapitu, const QString &stylTekstu, const QString &tekst = QString());
    void Tekst(const QString &stylTekstu, const QString &tekst);
    void PustaLinia();
    void Podpis(const QString &podpis);
    void LinieTytulu(const QString &tekst, const QString &stylTekstu);
    QTextTable *Tabela(int wiersze, int kolumny);
    void PieczecDoTabeli(const QStringList &podpisy);
    void Linia(QTextCursor &kursor);

    QTextCursor m_kursor;
    bool m_wolnyAkapit = true;
    int m_obrazy = 0;
};

// The picture of the file as JPEG, at most szerokosc pixels wide (never enlarged); empty when it
// cannot be read.
QByteArray SkalujObrazDoJPG(const QString &plik, int szerokosc);

extern OknoNaZadanie<TFormCreateWydruk> FormCreateWydruk;
