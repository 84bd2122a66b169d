/*
 * Builds the XML text of a referral from ReferralFields by filling the placeholders of resource
 * templates through TekstDokumentu. BudujSkierowanie takes the OIDs and code block from the
 * referral type table, then inserts the sections, each made by its own helper. A helper returns an
 * empty string when its fields are empty or the type does not use it, so its placeholder is filled
 * with nothing. ListaProcedur and the split of the Code field store m_procedury and
 * m_nazwaJednostki, which TekstSkierowania reads, so both must run before it. Several generated
 * fragments join their lines with CR LF, as the templates do.
 */
#include "sender/TFormSkierowanie.h"

#include "common/Przytnij.h"
#include "sender/Szablony.h"
#include "sender/TekstDokumentu.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// Shorthand for the document escaping applied to field values put into hand-built markup.
QString eSk(const QString &value)
{
    return TekstDokumentu::escape(value);
}

// One row of the referral type table: the code block to insert, and the OID suffixes for the
// document, patient, body, section and encounter templateIds.
struct TypSkierowania {
    char blok;            // document code block: 'A', 'C', 'T', 'S'; 0 for none
    const char *dokument; // the rest of each OID after 2.16.840.1.113883.3.4424.13.10.
    const char *pacjent;
    const char *body;
    const char *sekcja;
    const char *encounter;
};

// Looks up a referral type code. An unknown code sets *znany to false and returns the default row,
// which has no code block. Codes 32, 51, 52 and 53 have OID suffixes that differ from the default;
// the other codes share the default suffixes and differ only in block.
const TypSkierowania &typSkierowania(const QString &code, bool *znany)
{
    static const TypSkierowania domyslny{0, "1.4", "2.26", "2.28", "3.6", "4.6"};
    static const QMap<QString, TypSkierowania> typy = {
        {QStringLiteral("10"), {'C', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("11"), {'C', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("20"), {'A', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("21"), {'A', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("30"), {'A', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("31"), {'A', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("32"), {'A', "1.12", "2.40", "2.41", "3.21", "4.11"}},
        {QStringLiteral("40"), {'C', "1.4", "2.26", "2.28", "3.6", "4.6"}},
        {QStringLiteral("51"), {'S', "1.9", "2.26", "2.35", "3.12", "4.8"}},
        {QStringLiteral("52"), {'T', "1.10", "2.36", "2.37", "3.15", "4.9"}},
        {QStringLiteral("53"), {'T', "1.11", "2.38", "2.39", "3.16", "4.10"}},
    };
    const auto it = typy.constFind(code);
    *znany = it != typy.constEnd();
    return *znany ? *it : domyslny;
}

QString blokKodu(char blok)
{
    // tekst() ends every line with CR LF, so this split leaves an empty last element, which adds
    // nothing if a range reaches it.
    const QStringList lines =
        Szablony::tekst(QStringLiteral("MemoSkierowanieSlownikTyp.txt")).split(QStringLiteral("\r\n"));
    const auto range = [&lines](int from, int to) {
        QString out;
        for (int i = from; i <= to && i < lines.size(); ++i) {
            out += lines.at(i);
        }
        return out;
    };
    switch (blok) {
    case 'A':
        return range(0, 2);
    case 'C':
        return range(3, 5);
    case 'T':
        return range(6, 8);
    case 'S':
        return range(9, 16);
    default:
        return {};
    }
}

// Code up to the first blank, trimmed, and the rest, trimmed; no blank: empty code, whole text as name.
QPair<QString, QString> kodINazwa(const QString &text)
{
    // Example: "1234 Poradnia X" gives ("1234", "Poradnia X"). Only the first blank splits; later
    // blanks stay in the name.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        return {QString(), Teksty::Przytnij(text)};
    }
    return {Teksty::Przytnij(text.left(blank)), Teksty::Przytnij(text.mid(blank + 1))};
}

QStringList niepusteLinie(const QString &text)
{
    QStringList out;
    // The whole text is trimmed, then split on CR LF, LF or CR, and each line is kept trimmed.
    // Blank lines are dropped, so "a\r\n\r\n b\n" gives ["a", "b"].
    for (const QString &line : Teksty::Przytnij(text).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (!Teksty::Przytnij(line).isEmpty()) {
            out << Teksty::Przytnij(line);
        }
    }
    return out;
}

// Wraps content in a component/section with the given templateId and LOINC code. The title element
// appears only when title is non-empty. zagniezdzona is placed after the text inside the same
// section, which is how a nested section is carried. content is inserted as given, so callers
// escape values first.
QString sekcja(const char *templateId, const char *code, const char *displayName, const QString &title,
               const QString &content, const QString &zagniezdzona = {})
{
    QString out = QStringLiteral("<component><section> <templateId root=\"") + QLatin1String(templateId)
                  + QStringLiteral("\" /> <code code=\"") + QLatin1String(code)
                  + QStringLiteral("\" codeSystem=\"2.16.840.1.113883.6.1\" codeSystemName=\"LOINC\" displayName=\"")
                  + QString::fromUtf8(displayName) + QStringLiteral("\" />");
    if (!title.isEmpty()) {
        out += QStringLiteral(" <title>") + title + QStringLiteral("</title>");
    }
    return out + QStringLiteral(" <text>") + content + QStringLiteral(" </text>") + zagniezdzona
           + QStringLiteral("</section></component>");
}

// A paragraph holding an unescaped caption, followed directly by the escaped value.
QString akapitZPodpisem(const QString &caption, const QString &value)
{
    return QStringLiteral("    <paragraph>       <caption>") + caption + QStringLiteral("</caption>") + eSk(value)
           + QStringLiteral("    </paragraph>");
}

QString akapitTekstu(const QString &value)
{
    return QStringLiteral("    <paragraph>") + eSk(value) + QStringLiteral("    </paragraph>");
}

} // namespace

namespace Vesperin {

TFormSkierowanie::TFormSkierowanie(const ReferralFields &pola)
    : m_pola(pola)
{}

Rezultat<QString> TFormSkierowanie::BudujSkierowanie(bool anulowanie)
{
    // A cancellation returns its template as it stands, with no fields filled.
    if (anulowanie) {
        return Szablony::tekst(QStringLiteral("MemoSkierowanieDokAnulowanie.xml"));
    }
    bool znany = false;
    const TypSkierowania &t = typSkierowania(m_pola.szablonSkierowania, &znany);
    // An unknown type stops with an error naming the type, before any referral template is read.
    if (!znany) {
        return Rezultat<QString>::Blad(QStringLiteral("Brak obsługi dla skierowania typu: ")
                                       + m_pola.szablonSkierowania);
    }
    // The Code field gives the recipient unit's code and name. The name is kept for
    // TekstSkierowania, which runs later at the skierowanie_text placeholder.
    const auto [kod, nazwa] = kodINazwa(m_pola.Code);
    m_nazwaJednostki = nazwa;
    const QString oid = QStringLiteral("2.16.840.1.113883.3.4424.13.10.");

    TekstDokumentu doc(Szablony::tekst(QStringLiteral("MemoSkierowanieDok.xml")));
    // The sections are built first. ListaProcedur fills m_procedury here, and TekstSkierowania
    // needs it further down, so this order must be kept.
    doc.wstawKawalek(QStringLiteral("component_rozpoznania"), SekcjaRozpoznania());
    doc.wstawKawalek(QStringLiteral("component_wyniki_badan"), SekcjaWynikiBadan());
    doc.wstawKawalek(QStringLiteral("component_zalaczniki"), SekcjaZalaczniki());
    doc.wstawKawalek(QStringLiteral("procedure_lists"), ListaProcedur());
    doc.wstawKawalek(QStringLiteral("component_sekcja_informacji_dodatkowych"), SekcjaInformacjeDodatkowe());
    doc.wstawKawalek(QStringLiteral("component_szkola"), SekcjaSzkola());
    doc.wstawKawalek(QStringLiteral("component_sekcja_wywiadu_lekarskiego"), SekcjaWywiad());
    doc.wstawKawalek(QStringLiteral("component_sekcja_badania_przedmiotowe"), SekcjaBadaniePrzedmiotowe());
    doc.wstawKawalek(QStringLiteral("component_dotychczasowe_leczenie"), SekcjaDotychczasoweLeczenie());
    doc.wstawKawalek(QStringLiteral("component_ocena_pacjenta_barthel"), SekcjaOcenaBarthel());
    doc.wstawKawalek(QStringLiteral("component_wywiad_spoleczny"), SekcjaWywiadSpoleczny());
    doc.wstawKawalek(QStringLiteral("component_sekcja_powodu_skierowania_do_szpitala_psychiatrycznego"),
                     SekcjaPowodSzpitalPsych());
    doc.wstawWartosc(QStringLiteral("skierowanie_title"), m_pola.Title);
    doc.wstawKawalek(QStringLiteral("title_opieka_dlugoterminowa"),
                     typ("53") ? QStringLiteral("<title>Zalecenia lekarskie</title>") : QString());
    doc.wstawWartosc(QStringLiteral("skierowanie_do_kod"), kod);
    doc.wstawWartosc(QStringLiteral("skierowanie_do_nazwa"), nazwa);
    // An urgent referral gets priority code UR whatever its type. A non-urgent type 52 referral
    // gets R. Any other referral gets no priorityCode element.
    QString priorytet;
    if (m_pola.Pilne) {
        priorytet =
            QStringLiteral("<priorityCode code=\"UR\" codeSystem=\"2.16.840.1.113883.5.7\" displayName=\"urgent\"/>");
    } else if (typ("52")) {
        priorytet =
            QStringLiteral("<priorityCode code=\"R\" codeSystem=\"2.16.840.1.113883.5.7\" displayName=\"routine\"/>");
    }
    doc.wstawKawalek(QStringLiteral("skierowanie_pilne_kod"), priorytet);
    doc.wstawKawalek(QStringLiteral("skierowanie_pilne_display"),
                     m_pola.Pilne ? QStringLiteral(
                         "<paragraph><content styleCode=\"Bold\">Priorytet: Przypadek pilny</content></paragraph>")
                                  : QString());
    doc.wstawKawalek(QStringLiteral("skierowanie_text"), TekstSkierowania());
    doc.wstawKawalek(QStringLiteral("extPL_pacjenta"),
                     typ("32") ? QStringLiteral(" xsi:type=\"extPL:Patient\"") : QString());
    doc.wstawKawalek(QStringLiteral("birthPlace"),
                     typ("32") ? QStringLiteral("<birthplace><place><addr><city>") + eSk(m_pola.PsychMiejsceUrodzenia)
                                     + QStringLiteral("</city></addr></place></birthplace>")
                               : QString());
    // Each OID suffix of the type is appended to the common prefix. For example, type 52's
    // document suffix "1.10" gives "2.16.840.1.113883.3.4424.13.10.1.10".
    doc.wstawKawalek(QStringLiteral("document_templateId"), oid + QLatin1String(t.dokument));
    doc.wstawKawalek(QStringLiteral("document_root"), oid + QLatin1String(t.body));
    doc.wstawKawalek(QStringLiteral("document_root_prescription"), oid + QLatin1String(t.sekcja));
    doc.wstawKawalek(QStringLiteral("document_root_encounter"), oid + QLatin1String(t.encounter));
    if (znany) {
        doc.wstawKawalek(QStringLiteral("skierowanie_typ"), blokKodu(t.blok));
    }
    doc.wstawKawalek(QStringLiteral("odbiroca_skierowania"), OdbiorcaSkierowania());
    doc.wstawKawalek(QStringLiteral("pacjent_template"), oid + QLatin1String(t.pacjent));
    // Only type 52 adds a patient telecom element.
    doc.wstawKawalek(QStringLiteral("pacjent_telefon"),
                     typ("52") ? QStringLiteral("<telecom value=\"@@tel_pacjenta@@\"/>") : QString());
    return doc.tekst();
}

// Returns nothing unless both the entity code and its register book number are set. The person
// block is added only when both given name and family name are present, with the prefix optional.
// The organisation's name and telephone each appear only when set. The lines are joined with CR
// LF, and the result ends with one.
QString TFormSkierowanie::OdbiorcaSkierowania() const
{
    if (m_pola.OdbiorcaPodmiotKod.isEmpty() || m_pola.OdbiorcaPodmiotNumerKsiegi.isEmpty()) {
        return {};
    }
    const auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    QStringList lines;
    lines << QStringLiteral("<informationRecipient typeCode=\"PRCP\">")
          << sp(4) + QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.2.61\"/>")
          << sp(4) + QStringLiteral("<intendedRecipient classCode=\"ASSIGNED\">");
    if (!m_pola.OdbiorcaOsobaImie.isEmpty() && !m_pola.OdbiorcaOsobaNazwisko.isEmpty()) {
        lines << sp(8) + QStringLiteral("<informationRecipient>")
              << sp(11) + QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.2.1\"/>")
              << sp(11) + QStringLiteral("<name>");
        if (!m_pola.OdbiorcaOsobaPrefix.isEmpty()) {
            lines << sp(16) + QStringLiteral("<prefix>") + eSk(m_pola.OdbiorcaOsobaPrefix) + QStringLiteral("</prefix>");
        }
        lines << sp(16) + QStringLiteral("<given>") + eSk(m_pola.OdbiorcaOsobaImie) + QStringLiteral("</given>")
              << sp(16) + QStringLiteral("<family>") + eSk(m_pola.OdbiorcaOsobaNazwisko) + QStringLiteral("</family>")
              << sp(11) + QStringLiteral("</name>") << sp(8) + QStringLiteral("</informationRecipient>");
    }
    // The id root uses the part of the entity code before its first dash, or the whole code when
    // it has no dash: "ABC-12" gives "ABC".
    const qsizetype dash = m_pola.OdbiorcaPodmiotKod.indexOf(QLatin1Char('-'));
    const QString rejestr = dash < 0 ? m_pola.OdbiorcaPodmiotKod : m_pola.OdbiorcaPodmiotKod.left(dash);
    lines << sp(8) + QStringLiteral("<receivedOrganization>")
          << sp(12) + QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.2.89\"/>")
          << sp(12) + QStringLiteral("<id extension=\"") + eSk(m_pola.OdbiorcaPodmiotNumerKsiegi)
                 + QStringLiteral("\" root=\"2.16.840.1.113883.3.4424.") + eSk(rejestr)
                 + QStringLiteral("\" displayable=\"true\"/>");
    if (!m_pola.OdbiorcaPodmiotName.isEmpty()) {
        lines << sp(12) + QStringLiteral("<name>") + eSk(m_pola.OdbiorcaPodmiotName) + QStringLiteral("</name>");
    }
    if (!m_pola.OdbiorcaPodmiotTel.isEmpty()) {
        lines << sp(12) + QStringLiteral("<telecom use=\"PUB\" value=\"tel:") + eSk(m_pola.OdbiorcaPodmiotTel)
                     + QStringLiteral("\"/>");
    }
    lines << sp(8) + QStringLiteral("</receivedOrganization>") << sp(4) + QStringLiteral("</intendedRecipient>")
          << QStringLiteral("</informationRecipient>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString TFormSkierowanie::SekcjaRozpoznania() const
{
    const QString &r1 = m_pola.Rozpoznanie1;
    const QString &r2 = m_pola.Rozpoznanie2;
    // Returns nothing when both diagnoses are empty.
    if (r1.isEmpty() && r2.isEmpty()) {
        return {};
    }
    // Type 32 uses its own template, with the escaped second diagnosis appended after a comma when
    // present.
    if (typ("32")) {
        TekstDokumentu doc(Szablony::tekst(QStringLiteral("MemoRozpoznanieSzpitalPsych.xml")));
        doc.wstawWartosc(QStringLiteral("Rozpoznanie1_KN"), r1);
        doc.wstawKawalek(QStringLiteral("Rozpoznanie2_KN"), r2.isEmpty() ? QString() : QStringLiteral(", ") + eSk(r2));
        return doc.tekst();
    }
    // Other types use the one-diagnosis template unless both diagnoses are present.
    TekstDokumentu doc(Szablony::tekst(r1.isEmpty() || r2.isEmpty() ? QStringLiteral("MemoRozpoznanie1.xml")
                                                                    : QStringLiteral("MemoRozpozanie2.xml")));
    // Fills the numbered placeholders of one diagnosis. _KN is the full text plus the side's
    // suffix, _K and _N are the code and name split at the first blank, and _Strona is the SNOMED
    // targetSiteCode. Side "1", "2" or "3" selects left, right or both; any other value, empty
    // included, yields an empty pair, so there is no suffix and no targetSiteCode. Example: "X1
    // Name" with side "2" gives _KN "X1 Name (strona prawa)", _K "X1" and _N "Name".
    const auto wypelnij = [&doc](const QString &n, const QString &rozpoznanie, const QString &strona) {
        static const QMap<QString, QPair<QString, QString>> strony = {
            {QStringLiteral("1"),
             {QStringLiteral("<targetSiteCode code=\"7771000\" codeSystem=\"2.16.840.1.113883.6.96\" "
                             "codeSystemName=\"SNOMED-CT\" displayName=\"Left\"/>"),
              QStringLiteral(" (strona lewa)")}},
            {QStringLiteral("2"),
             {QStringLiteral("<targetSiteCode code=\"24028007\" codeSystem=\"2.16.840.1.113883.6.96\" "
                             "codeSystemName=\"SNOMED-CT\" displayName=\"Right\"/>"),
              QStringLiteral(" (strona prawa)")}},
            {QStringLiteral("3"),
             {QStringLiteral("<targetSiteCode code=\"51440002\" codeSystem=\"2.16.840.1.113883.6.96\" "
                             "codeSystemName=\"SNOMED-CT\" displayName=\"Right and left\"/>"),
              QStringLiteral(" (strona lewa i prawa)")}},
        };
        const auto [kod, nazwa] = kodINazwa(rozpoznanie);
        const auto s = strony.value(strona);
        doc.wstawWartosc(QStringLiteral("Rozpoznanie") + n + QStringLiteral("_KN"), rozpoznanie + s.second);
        doc.wstawWartosc(QStringLiteral("Rozpoznanie") + n + QStringLiteral("_K"), kod);
        doc.wstawWartosc(QStringLiteral("Rozpoznanie") + n + QStringLiteral("_N"), nazwa);
        doc.wstawKawalek(QStringLiteral("Rozpoznanie") + n + QStringLiteral("_Strona"), s.first);
    };
    wypelnij(QStringLiteral("1"), r1, m_pola.Rozpoznanie1Strona);
    if (!r2.isEmpty()) {
        wypelnij(QStringLiteral("2"), r2, m_pola.Rozpoznanie2Strona);
    }
    return doc.tekst();
}

QString TFormSkierowanie::SekcjaWynikiBadan() const
{
    // The results section is left out when no results text is given.
    if (m_pola.WynikiBadan.isEmpty()) {
        return {};
    }
    TekstDokumentu doc(Szablony::tekst(QStringLiteral("MemoWynikiBadan.xml")));
    doc.wstawWartosc(QStringLiteral("aktualne_wyniki_badan"), m_pola.WynikiBadan);
    return doc.tekst();
}

QString TFormSkierowanie::SekcjaZalaczniki() const
{
    // Each non-blank line becomes an item with ID EXTDOC_n, n counting from 1, and a matching
    // reference to "#EXTDOC_n", so items and references stay paired by number. No lines means no
    // section.
    const QStringList linie = niepusteLinie(m_pola.Zalaczniki);
    if (linie.isEmpty()) {
        return {};
    }
    QString items;
    QString references;
    for (int n = 1; n <= linie.size(); ++n) {
        const QString nr = QString::number(n);
        items += QStringLiteral("<item ID=\"EXTDOC_") + nr + QStringLiteral("\">") + eSk(linie.at(n - 1))
                 + QStringLiteral("</item>\r\n");
        references +=
            QStringLiteral("<reference typeCode=\"REFR\">    <templateId root=\"2.16.840.1.113883.3.4424.13.10.4.32\"/>"
                           "    <seperatableInd value=\"false\"/>    <externalDocument>"
                           "       <templateId root=\"2.16.840.1.113883.3.4424.13.10.4.34\"/>       <text>"
                           "          <reference value=\"#EXTDOC_")
            + nr + QStringLiteral("\"/>       </text>    </externalDocument></reference>");
    }
    TekstDokumentu doc(Szablony::tekst(QStringLiteral("MemoZalaczniki.xml")));
    doc.wstawKawalek(QStringLiteral("items"), items);
    doc.wstawKawalek(QStringLiteral("reference_list"), references);
    return doc.tekst();
}

// Not const, because it resets and refills m_procedury, so a repeated build does not carry old
// procedure names over. Each non-blank line of Badania fills its own copy of the ICD-9 template
// with the code, the name and the index #PROC_n, n counting from 1. Each copy is preceded by CR
// LF, and no lines gives an empty string.
QString TFormSkierowanie::ListaProcedur()
{
    m_procedury.clear();
    const QStringList linie = niepusteLinie(m_pola.Badania);
    const QString szablon = Szablony::tekst(QStringLiteral("MemoICD9Proc.xml"));
    QString out;
    for (int n = 1; n <= linie.size(); ++n) {
        const auto [kod, nazwa] = kodINazwa(linie.at(n - 1));
        TekstDokumentu proc(szablon);
        proc.wstawWartosc(QStringLiteral("proc_code"), kod);
        proc.wstawWartosc(QStringLiteral("proc_name"), nazwa);
        proc.wstawKawalek(QStringLiteral("proc_index"), QStringLiteral("#PROC_") + QString::number(n));
        // The names are kept in line order, so the PROC_k items in TekstSkierowania match the
        // #PROC_n indices set here.
        m_procedury << nazwa;
        out += QStringLiteral("\r\n") + proc.tekst();
    }
    return out;
}

// The referral narrative: the content paragraph when Tresc is set, then the target unit paragraph,
// which is always present even with an empty unit name, then the procedure list, the reason and
// the earlier tests, each when set. It relies on m_nazwaJednostki and m_procedury having been set
// by BudujSkierowanie and ListaProcedur.
QString TFormSkierowanie::TekstSkierowania() const
{
    QStringList lines;
    if (!m_pola.Tresc.isEmpty()) {
        lines << QStringLiteral("<paragraph> ") + eSk(m_pola.Tresc) + QStringLiteral(" </paragraph>");
    }
    lines << QStringLiteral("<paragraph>")
          << QStringLiteral("<caption>") + EtykietaSpecjalnosci() + QStringLiteral(" </caption>  ")
          << eSk(m_nazwaJednostki) << QStringLiteral("</paragraph>");
    if (!m_procedury.isEmpty()) {
        lines << QStringLiteral("<list>")
              << (m_procedury.size() == 1
                      ? QStringLiteral("<caption>Rodzaj badania: </caption>")
                      : QStringLiteral("<caption>") + LabelListaBadan() + QStringLiteral(": </caption>"));
        for (int k = 1; k <= m_procedury.size(); ++k) {
            lines << QStringLiteral("<item ID=\"PROC_") + QString::number(k) + QStringLiteral("\">")
                         + eSk(m_procedury.at(k - 1)) + QStringLiteral("</item>");
        }
        lines << QStringLiteral("</list>");
    }
    if (!m_pola.CelPorady.isEmpty()) {
        lines << QStringLiteral("<paragraph>") << QStringLiteral("<caption>Uzasadnienie: </caption>  ")
              << eSk(m_pola.CelPorady) << QStringLiteral("</paragraph>");
    }
    if (!m_pola.BadaniaWykonane.isEmpty()) {
        lines << QStringLiteral("<paragraph>") << QStringLiteral("<caption>Badania dotychczas wykonane: </caption>  ")
              << eSk(m_pola.BadaniaWykonane) << QStringLiteral("</paragraph>");
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString TFormSkierowanie::SekcjaInformacjeDodatkowe() const
{
    // Only types 51 and 52 carry additional information, each from its own field. Other types, or
    // an empty field, give no section.
    const QString value = typ("51") ? m_pola.UzdroInfoDodad : typ("52") ? m_pola.OpieInfoDodatk : QString();
    if (value.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.2",
                  "48767-8",
                  "Annotation comment",
                  QStringLiteral("Informacje dodatkowe"),
                  eSk(value));
}

QString TFormSkierowanie::SekcjaSzkola() const
{
    // The school section exists only for type 51 with the school field set, and it has no title.
    if (!typ("51") || m_pola.UzdrSzkola.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.9",
                  "29762-2",
                  "Social history",
                  {},
                  akapitZPodpisem(QStringLiteral("Rodzaj szkoły, klasa:"), m_pola.UzdrSzkola));
}

QString TFormSkierowanie::SekcjaWywiad() const
{
    // Types 51 and 53 take the history from different fields; other types give no section.
    const QString value = typ("51") ? m_pola.UzdrWywiad : typ("53") ? m_pola.OpDlugWywiad : QString();
    if (value.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.10",
                  "10164-2",
                  "History of present illness",
                  QStringLiteral("Wywiad"),
                  eSk(value));
}

QString TFormSkierowanie::SekcjaBadaniePrzedmiotowe() const
{
    // The physical examination follows the same rule as the history: types 51 and 53 each read
    // their own field.
    const QString value = typ("51") ? m_pola.UzdroBadPrzed : typ("53") ? m_pola.OpDlugBadaniePrzed : QString();
    if (value.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.11",
                  "29545-1",
                  "Physical findings",
                  QStringLiteral("Badanie przedmiotowe"),
                  eSk(value));
}

QString TFormSkierowanie::SekcjaDotychczasoweLeczenie() const
{
    // Only type 52 has the current-treatment section, and only when its field is set.
    if (!typ("52") || m_pola.OpieDotLecz.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.13",
                  "19009-0",
                  "Medication current",
                  QStringLiteral("Dotychczasowe leczenie"),
                  eSk(m_pola.OpieDotLecz));
}

QString TFormSkierowanie::SekcjaOcenaBarthel() const
{
    // Only type 52 has the Barthel section; the score is shown under a caption, with no title.
    if (!typ("52") || m_pola.OpieDotSkalaBarthel.isEmpty()) {
        return {};
    }
    return sekcja("2.16.840.1.113883.3.4424.13.10.3.14",
                  "10158-4",
                  "History of functional status",
                  {},
                  akapitZPodpisem(QStringLiteral("Liczba punktów w skali Barthel:"), m_pola.OpieDotSkalaBarthel));
}

QString TFormSkierowanie::SekcjaWywiadSpoleczny() const
{
    // Only type 32 has this section. For that type it is always emitted, even when the insurance
    // text is empty.
    if (!typ("32")) {
        return {};
    }
    QString uczestnicy;
    // The participants section is built only when the caregiver or the legal representative is
    // set. It is then nested inside the social history section, after its text.
    if (!m_pola.PsychOsoba.isEmpty() || !m_pola.PsychPrzedUstaw.isEmpty()) {
        QString content;
        if (!m_pola.PsychOsoba.isEmpty()) {
            content += akapitZPodpisem(QStringLiteral("Osoba sprawująca opiekę faktyczną:"), m_pola.PsychOsoba);
        }
        if (!m_pola.PsychPrzedUstaw.isEmpty()) {
            content += akapitZPodpisem(QStringLiteral("Przedstawiciel ustawowy:"), m_pola.PsychPrzedUstaw);
        }
        uczestnicy = sekcja("2.16.840.1.113883.3.4424.13.10.3.3",
                            "10186-5",
                            "Identifying information",
                            QStringLiteral("Uczestnicy postępowania:"),
                            content);
    }
    return sekcja(
        "2.16.840.1.113883.3.4424.13.10.3.17", "29762-2", "Social history", {}, akapitTekstu(m_pola.PsychUbez), uczestnicy);
}

QString TFormSkierowanie::SekcjaPowodSzpitalPsych() const
{
    // Type 32 always gets the reason section, filled from PsychInfo even when that field is empty.
    if (!typ("32")) {
        return {};
    }
    return sekcja(
        "2.16.840.1.113883.3.4424.13.10.3.22", "42349-1", "Reason for referral", {}, akapitTekstu(m_pola.PsychInfo));
}

} // namespace Vesperin
