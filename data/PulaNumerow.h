#pragma once

#include <QString>
#include <QStringList>

// One pool of prescription numbers (a D_PULE row): a range from numerP to numerO, or an explicit
// list (REC_LISTA) whose first and last entries are numerP and numerO.
struct _PulaNumerow {
    int idpuli = 0;
    QString numerP; // first number
    QString numerO; // last number
    QString numerB; // given out last; empty: none yet
    bool aktywna = true;
    QStringList REC_LISTA;

    _PulaNumerow() = default;
    // listaRecept: the stored comma-separated list, "" for a range pool.
    _PulaNumerow(const QString &pierwszy, const QString &ostatni, const QString &ostatniWydany,
                 const QString &listaRecept);

    static qint64 NumerSeryjny(const QString &numer);
    QString ZbudujNumer(qint64 seryjny) const;
    bool PasujeTyp(const QString &typ) const;
    bool NastepnyNumer();
    bool PoprzedniNumer();
    QString LiczbaRecept() const;
    QString LiczbaWolnych() const;
    QString Opis() const;

private:
    bool JestLista() const { return !REC_LISTA.isEmpty(); }
};
