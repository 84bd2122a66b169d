#pragma once

#include "platform/OknoNaZadanie.h"
#include "printouts/RaportGen.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>

#include <memory>

class QLabel;

namespace Ui {
class TFormRaportGen;
}

// The medical document generator: the caller fills Profil and Pacjent, chooses the kind with
// UstawRodzajDokumentu, may preset inputs with UstawPole and shows it modally. The inputs of the
// kind are made at run time in ScrollBoxCont, each named by its field key; "Generuj raport"
// composes the document and opens the preview.
class TFormRaportGen final : public QDialog
{
    Q_OBJECT

    std::unique_ptr<Ui::TFormRaportGen> ui;
    RaportGen m_logika;

public:
    explicit TFormRaportGen(QWidget *parent = nullptr);
    ~TFormRaportGen() override;

    _ReceptaWystawcaInfo &Profil = m_logika.Profil;
    _PacjentInfo &Pacjent = m_logika.Pacjent;
    const int &Rodzaj = m_logika.Rodzaj;
    const int &PozycjaY = m_logika.PozycjaY;
    RaportGen &Logika() { return m_logika; }

    void UstawRodzajDokumentu(int rodzaj);
    // An edit's or memo's text becomes tekst; any other input, or none, is left alone.
    void UstawPole(const QString &klucz, const QString &tekst);
    // The text of an edit, list or memo, a date as "dd-MM-yyyy"; empty for anything else.
    QString TekstPola(const QString &klucz) const;

    // Opens the generator of the document kind rodzaj for the profile and the patient, with the
    // fields named in pola (field name, value) filled in.
    void Generuj(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent, int rodzaj,
                 const QList<QPair<QString, QString>> &pola);

public slots:
    void ButtonZapiszClick();
    void ObslugaSlownika();
    void ZmianaPola();
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *Tresc() const;
    QWidget *DodajPole(const PoleRaportu &pole);
    QWidget *DodajPoleEdit(const PoleRaportu &pole);
    QWidget *DodajPoleMemo(const PoleRaportu &pole);
    QWidget *DodajPoleCombo(const PoleRaportu &pole);
    QWidget *DodajPoleDaty(const PoleRaportu &pole);
    QLabel *DodajEtykiete(const QRect &miejsce, const QString &podpis, bool pogrubiona, bool zPrawej);
    void DodajPrzyciskSlownika(const QRect &miejsce, int numer, const QString &nazwa, QWidget *cel, bool bezCelu,
                               bool ukryty);
    RaportGen::Wysokosci Wysokosci() const;

    QList<QPointer<QWidget>> KontrolkiSlownikow;
    RaportGen::Miejsce m_miejsce;
    RaportGen::Wysokosci m_wysokosci;
};

extern OknoNaZadanie<TFormRaportGen> FormRaportGen;
