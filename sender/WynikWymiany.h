#pragma once

#include <QString>

// One document's slot of the result file.
struct SlotWyniku {
    int NumerReceptyWPakiecie = 0;
    QString NumerRecepty;
    QString KluczRecepty;
};

// The result fields of one exchange, as the result file carries them.
struct WynikWymiany {
    static constexpr int kSloty = 5;

    QString Status = QStringLiteral("INIT");
    QString StatusInfo;
    QString Komunikat;
    QString Informacje; // diagnostic text, may hold line breaks
    QString KluczPakietuRecept;
    QString KodPakietuRecept;
    QString DocumentNumer;
    int liczbaDokumentow = 0; // recepty_ilosc as last read; 0 before the request was read
    bool Wysylanie = false;   // "Wysylanie=Tak": the post is about to start, the platform may have the documents
    SlotWyniku sloty[kSloty];

    // Slot n = 1..5 get NumerReceptyWPakiecie = n and empty texts.
    void wyczyscSloty();
    // Slot n for n = 1..5; any other n gives slot 1 (the count is checked before documents are built).
    SlotWyniku &slot(int n);
    const SlotWyniku &slot(int n) const;

    void blad(const QString &statusInfo)
    {
        Status = QStringLiteral("ERROR");
        StatusInfo = statusInfo;
    }
};
