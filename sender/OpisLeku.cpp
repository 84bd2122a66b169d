/*
 * Builds the narrative markup of one prescribed item from the request fields, as CRLF-separated
 * lines. zbuduj picks the head by the kind in receptaRodzaj: the compounded layout for "R",
 * glowaLeku for "G" and "S", glowaW for "W", and no head for any other kind. Every kind then gets
 * the shared tail from ogon. Each helper appends to one shared list in call order, so the order of
 * calls is the order of paragraphs in the output. Field values pass through e before they land
 * between the fixed tags, while listaSkladnikow goes in as it stands.
 */
#include "sender/OpisLeku.h"

#include "common/Przytnij.h"
#include "sender/SlownikDanych.h"
#include "sender/TekstDokumentu.h"

#include <functional>

namespace {

// Short form used for every field value placed between the fixed tags.
QString e(const QString &value)
{
    return TekstDokumentu::escape(value);
}

// Wraps whatever body appends in start and a closing paragraph tag only when wlasny is set. With
// it unset, body writes into the paragraph the caller already has open, and the caller must close
// that paragraph.
void akapit(bool wlasny, const QString &start, QStringList &lines, const std::function<void()> &body)
{
    if (wlasny) {
        lines << start;
    }
    body();
    if (wlasny) {
        lines << QStringLiteral("</paragraph>");
    }
}

// Package size and its unit joined by one space, e.g. "30" and "tabl." give "30 tabl.", before
// Teksty::Przytnij sees the result.
QString tekstOpakowania(const RequestFields &f)
{
    return Teksty::Przytnij(f.lek_opakowanieWielkosc + QLatin1Char(' ') + f.lek_opakowanieWielkoscJednostka);
}

} // namespace

QString OpisLeku::etykieta(const QString &key, bool zeSpacja)
{
    return e(SlownikDanych::wartosc(key, zeSpacja));
}

// With an empty strength the joined text holds two spaces between name and form before
// Teksty::Przytnij sees it.
QString OpisLeku::nazwaWyswietlana(const RequestFields &f)
{
    return Teksty::Przytnij(f.lek_nazwa + QLatin1Char(' ') + f.lek_dawka + QLatin1Char(' ') + f.lek_postac);
}

QString OpisLeku::zbuduj(const RequestFields &f, const QString &listaSkladnikow)
{
    // Compounded drugs build their whole text, tail included, in their own layout and return
    // straight from here.
    if (f.receptaRodzaj == QLatin1String("R")) {
        return opisLekRecepturowy(f, listaSkladnikow);
    }
    QStringList lines;
    // Kinds other than R, G, S and W get no head paragraphs at all, only the tail below.
    if (f.receptaRodzaj == QLatin1String("G") || f.receptaRodzaj == QLatin1String("S")) {
        glowaLeku(f, lines);
    } else if (f.receptaRodzaj == QLatin1String("W")) {
        glowaW(f, lines);
    }
    ogon(f, lines);
    // The empty last element plus the appended CRLF make the text end in a blank line: the lines
    // a, b give "a\r\nb\r\n\r\n".
    lines << QString();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString OpisLeku::opisLekRecepturowy(const RequestFields &f, const QString &listaSkladnikow)
{
    // Amount and unit of the prepared drug, e.g. "100" and "g" give "100 g", shown after "zaw.
    // po".
    const QString pakowanie = Teksty::Przytnij(f.lek_receptura_ilosc + QLatin1Char(' ') + f.lek_receptura_jednostka);
    QStringList lines;
    lines << QStringLiteral("<paragraph>")
          << QStringLiteral("<content ID=\"p1_nazwaLeku\">") + e(Teksty::Przytnij(f.lek_nazwa))
                 + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>") << QStringLiteral("<paragraph>")
          << QStringLiteral("<content ID=\"p1_iloscLeku\">") + e(f.lek_receptura_opakowanie_ilosc)
                 + QStringLiteral("</content>")
          << QStringLiteral("<content>x</content>")
          << QStringLiteral("<content>") + e(f.lek_receptura_opakowanie) + QStringLiteral("</content>")
          << QStringLiteral("<content>zaw. po</content>")
          << QStringLiteral("<content ID=\"p1_wielkoscOpakowania\">") + e(pakowanie) + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>") << listaSkladnikow;
    // Here the NZ mark gets a paragraph of its own, after the ingredient list, whereas kind G puts
    // it inside the name paragraph.
    if (f.lek_NZ == QLatin1String("T")) {
        opisNieZamieniac(true, lines);
    }
    ogon(f, lines);
    lines << QString();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Kinds "G" and "S": the same lines, but food shows a quantity label and never the do-not-substitute mark.
void OpisLeku::glowaLeku(const RequestFields &f, QStringList &lines)
{
    const bool zywnosc = f.receptaRodzaj == QLatin1String("S");
    lines << QStringLiteral("<paragraph ID=\"SBADM_1\">")
          << QStringLiteral("<content ID=\"p1_nazwaLeku\" styleCode=\"xPLbig\">") + e(nazwaWyswietlana(f))
                 + QStringLiteral("</content>")
          << QStringLiteral("<content ID=\"p1_edytuj_mocLeku\"/>")
          << QStringLiteral("<content ID=\"p1_edytuj_postacLeku\"/>");
    // Passed false: the mark goes inside the name paragraph that is still open above and is closed
    // by the next line.
    if (!zywnosc && f.lek_NZ == QLatin1String("T")) {
        opisNieZamieniac(false, lines);
    }
    lines << QStringLiteral("</paragraph>") << QStringLiteral("<paragraph>");
    if (zywnosc) {
        lines << QStringLiteral("<content>") + etykieta(QStringLiteral("Ilosc:"), true) + QStringLiteral("</content>");
    }
    lines << QStringLiteral("<content ID=\"p1_iloscLeku\">") + e(f.lek_liczba) + QStringLiteral("</content>")
          << QStringLiteral("<content ID=\"p1_krotnosc_opis\">op. po</content>")
          << QStringLiteral("<content ID=\"p1_wielkoscOpakowania\">") + e(tekstOpakowania(f))
                 + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>");
}

void OpisLeku::glowaW(const RequestFields &f, QStringList &lines)
{
    lines << QStringLiteral("<paragraph ID=\"SPLY_1\">")
          << QStringLiteral("<content ID=\"p1_nazwaWyrobu\" styleCode=\"xPLbig\">") + e(nazwaWyswietlana(f))
                 + QStringLiteral("</content>");
    // An empty form still leaves the self-closed placeholder element, so kind W has this element
    // in both cases.
    if (f.lek_postac.isEmpty()) {
        lines << QStringLiteral("<content ID=\"p1_edytuj_postacWyrobu\"/>");
    } else {
        lines << QStringLiteral("<content ID=\"p1_edytuj_postacWyrobu\">") + e(f.lek_postac)
                     + QStringLiteral("</content>");
    }
    lines << QStringLiteral("</paragraph>") << QStringLiteral("<paragraph>")
          << QStringLiteral("<content>") + etykieta(QStringLiteral("Ilosc:"), true) + QStringLiteral("</content>")
          << QStringLiteral("<content ID=\"p1_iloscWyrobu\">") + e(f.lek_liczba) + QStringLiteral("</content>")
          << QStringLiteral("<content ID=\"p1_krotnosc_opis\">op. po</content>")
          << QStringLiteral("<content ID=\"p1_wielkoscOpakowania\">") + e(tekstOpakowania(f))
                 + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>");
}

// Tail shared by every kind, in fixed order: usage, payment, realization dates, active substance,
// then the note for the issuer.
void OpisLeku::ogon(const RequestFields &f, QStringList &lines)
{
    opisStosowanie(f, lines);
    opisOdplatnosc(f, true, lines);
    opisDataRealizacjiOd(f, true, lines);
    opisDataRealizacjiDo(f, true, lines);
    // The active-substance paragraph is written only for controlled drugs, and even then it is
    // skipped when its amount comes out empty.
    if (f.lekKontrolowany) {
        opisSubstancjaCzynna(f, true, lines);
    }
    // Kind W never gets the note for the person issuing the drug.
    if (f.receptaRodzaj != QLatin1String("W")) {
        opisInformacjaDlaWydajacego(f, lines);
    }
}

// The wlasnyAkapit flag decides whether the NZ mark opens a paragraph of its own or joins the
// caller's open one.
void OpisLeku::opisNieZamieniac(bool wlasnyAkapit, QStringList &lines)
{
    akapit(wlasnyAkapit, QStringLiteral("<paragraph>"), lines, [&lines] {
        lines << QStringLiteral("<content ID=\"p1_nieZamieniac\" styleCode=\"xPLbig\">NZ</content>");
    });
}

void OpisLeku::opisStosowanie(const RequestFields &f, QStringList &lines)
{
    // With no dosage, no usage paragraph is written for any kind.
    if (f.lek_dawkowanie.isEmpty()) {
        return;
    }
    // Kind W shows the dosage alone in a plain paragraph. The other kinds get the D.S. layout
    // below, with an empty value element before the editable one.
    if (f.receptaRodzaj == QLatin1String("W")) {
        lines << QStringLiteral("<paragraph>")
              << QStringLiteral("<content ID=\"p1_edytuj_stosowanie_wartosc\" styleCode=\"Bold\">")
                     + e(f.lek_dawkowanie) + QStringLiteral("</content>")
              << QStringLiteral("</paragraph>");
        return;
    }
    lines << QStringLiteral("<paragraph ID=\"DS_1\">")
          << QStringLiteral("<content ID=\"p1_stosowanie_opis_1\">D.S.</content>")
          << QStringLiteral("<content ID=\"p1_stosowanie_wartosc_1\" styleCode=\"Bold\"></content>")
          << QStringLiteral("<content ID=\"p1_edytuj_stosowanie_wartosc_1\" styleCode=\"Bold\">") + e(f.lek_dawkowanie)
                 + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>");
}

void OpisLeku::opisOdplatnosc(const RequestFields &f, bool wlasnyAkapit, QStringList &lines)
{
    // This paragraph is always emitted: an empty lek_odplatnosc still gives the paragraph, with an
    // empty value element.
    akapit(wlasnyAkapit, QStringLiteral("<paragraph ID=\"ACT_1\">"), lines, [&] {
        lines << QStringLiteral("<content ID=\"p1_odplatnosc_opis\">") + etykieta(QStringLiteral("Odplatnosc"))
                     + QStringLiteral("</content>")
              << QStringLiteral("<content ID=\"p1_odplatnosc_wartosc\" styleCode=\"Bold\">") + e(f.lek_odplatnosc)
                     + QStringLiteral("</content>");
    });
}

void OpisLeku::opisDataRealizacjiOd(const RequestFields &f, bool wlasnyAkapit, QStringList &lines)
{
    // A realization start equal to the issue date is left out. The comparison uses the raw fields,
    // while the display field is what gets shown.
    if (f.data_realizacji == f.data_wystawienia) {
        return;
    }
    akapit(wlasnyAkapit, QStringLiteral("<paragraph>"), lines, [&] {
        lines << QStringLiteral("<content ID=\"p1_dataRealizacjiOd_opis\">Data realizacji od</content>")
              << QStringLiteral("<content ID=\"p1_dataRealizacjiOd_wartosc\" styleCode=\"xPLred Bold\">")
                     + e(f.data_realizacji_display) + QStringLiteral("</content>");
    });
}

void OpisLeku::opisDataRealizacjiDo(const RequestFields &f, bool wlasnyAkapit, QStringList &lines)
{
    // Only a given end date is shown.
    if (f.data_realizacji_do.isEmpty()) {
        return;
    }
    akapit(wlasnyAkapit, QStringLiteral("<paragraph>"), lines, [&] {
        lines << QStringLiteral("<content ID=\"p1_dataRealizacjiDo_opis\">Data realizacji do</content>")
              << QStringLiteral("<content ID=\"p1_dataRealizacjiDo_wartosc\" styleCode=\"xPLred Bold\">")
                     + e(f.data_realizacji_do_display) + QStringLiteral("</content>");
    });
}

void OpisLeku::opisSubstancjaCzynna(const RequestFields &f, bool wlasnyAkapit, QStringList &lines)
{
    // Decimal commas become points, e.g. "2,5" and "mg" give "2.5 mg".
    const QString ilosc = Teksty::Przytnij(f.receptaRpwISC + QLatin1Char(' ') + f.receptaRpwJednostka)
                              .replace(QLatin1Char(','), QLatin1Char('.'));
    // When the joined amount comes back empty, no paragraph is written.
    if (ilosc.isEmpty()) {
        return;
    }
    akapit(wlasnyAkapit, QStringLiteral("<paragraph ID=\"SPLY_1\">"), lines, [&] {
        lines << QStringLiteral("<content ID=\"p1_potwIlosciSubstCzynnej_opis_1\">")
                     + etykieta(QStringLiteral("PotwierdzenieISC")) + QStringLiteral("</content>")
              << QStringLiteral("<content styleCode=\"Bold\">-</content>")
              << QStringLiteral("<content ID=\"p1_potwIlosciSubstCzynnej_wartosc_1\" styleCode=\"Bold\">") + e(ilosc)
                     + QStringLiteral("</content>");
    });
}

void OpisLeku::opisInformacjaDlaWydajacego(const RequestFields &f, QStringList &lines)
{
    // The note for the person issuing the drug is written only when the request carries one.
    if (f.lek_informacja_dla_osoby_wydajacej.isEmpty()) {
        return;
    }
    lines << QStringLiteral("<paragraph ID=\"TEXT1\">")
          << QStringLiteral("<content ID=\"p1_infoDlaWydajacego_opis_1\">")
                 + etykieta(QStringLiteral("informacja_dla_osoby_wyd_lek:")) + QStringLiteral("</content>")
          << QStringLiteral("<content ID=\"p1_edytuj_infoDlaWydajacego_wartosc_1\">")
                 + e(f.lek_informacja_dla_osoby_wydajacej) + QStringLiteral("</content>")
          << QStringLiteral("</paragraph>");
}
