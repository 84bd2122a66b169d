#pragma once

#include "sender/RequestFields.h"
#include "sender/TekstDokumentu.h"

#include "common/Rezultat.h"

#include <QString>

class NameValueList;

// Fills the placeholders of a prescription, cancellation or referral document from the request fields
// (TForm2::WypelnijSzablonRecepty). The order of the steps matters: fragments are inserted before the
// placeholders inside them are filled.
class WypelniaczRecepty
{
public:
    WypelniaczRecepty(const RequestFields &fields, const NameValueList &request, const QString &prefix);

    // Fills `doc` in place with `numer` as the document number. Fails when a value the steps need cannot
    // be read (the ingredient count of a compounded drug).
    Rezultat<> wypelnij(TekstDokumentu &doc, const QString &numer);

    // The ingredient list markup of a compounded drug, for the narrative.
    const QString &listaSkladnikow() const { return m_listaSkladnikow; }

    bool czyRefundacja() const;
    bool czyRefundacjaInnegoPlatnika() const;

private:
    bool proAuctoreProFamilia() const { return m_f.proAuctoreProFamilia; }
    QString rdzenLekarza() const;
    QString kodPlatnikaAutora() const { return m_f.refundacja_kod_platnika_autora; }

    void organizacja(TekstDokumentu &doc) const;
    void refundacjaAutora(TekstDokumentu &doc) const;
    void odplatnosc(TekstDokumentu &doc) const; // steps A and B
    void identyfikatoryDokumentu(TekstDokumentu &doc) const;
    void autor(TekstDokumentu &doc) const;
    void podmiotIPraktyka(TekstDokumentu &doc) const;
    Rezultat<> lekIOpakowanie(TekstDokumentu &doc); // steps C to H
    Rezultat<QString> materialRecepturowy();
    void pacjent(TekstDokumentu &doc) const;
    void dawkaIUprawnienia(TekstDokumentu &doc) const; // steps I to N
    QString sekcjaUbezpieczenia() const;
    void anulowanie(TekstDokumentu &doc) const;

    const RequestFields &m_f;
    const NameValueList &m_request;
    const QString m_prefix;
    QString m_numer;
    QString m_listaSkladnikow;
};
