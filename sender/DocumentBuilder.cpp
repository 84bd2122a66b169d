#include "sender/DocumentBuilder.h"

#include "common/NameValueList.h"
#include "sender/NumerDokumentu.h"
#include "sender/OpisLeku.h"
#include "sender/Szablony.h"
#include "sender/TFormSkierowanie.h"
#include "sender/WypelniaczRecepty.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QString nazwaDokumentu(DocumentKind kind, const QString &prefix)
{
    switch (kind) {
    case DocumentKind::AnulowanieRecepty:
        return QStringLiteral("dokument anulujący receptę");
    case DocumentKind::Skierowanie:
        return QStringLiteral("skierowanie");
    case DocumentKind::AnulowanieSkierowania:
        return QStringLiteral("dokument anulujący skierowanie");
    default:
        return QStringLiteral("recepta nr ") + QString(prefix).remove(QLatin1Char('_'));
    }
}

QString blad(DocumentKind kind, const QString &prefix, const QString &opis)
{
    return QStringLiteral("Nie można zbudować dokumentu (%1): %2").arg(nazwaDokumentu(kind, prefix), opis);
}

// Empty when the text is well-formed XML, else the parser's complaint with its line.
QString bladXml(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (!reader.hasError()) {
        return {};
    }
    return QStringLiteral("błąd XML w wierszu %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
}

} // namespace

DocumentBuilder::DocumentBuilder(NumberGenerator generator)
    : m_generator(generator ? std::move(generator) : NumberGenerator(&NumerDokumentu::nowy))
{}

DocumentKind DocumentBuilder::kindFor(const RequestFields &fields)
{
    if (fields.skierowanieAnulowanie) {
        return DocumentKind::AnulowanieSkierowania;
    }
    if (fields.skierowanie) {
        return DocumentKind::Skierowanie;
    }
    if (fields.anulowanieRecepty) {
        return DocumentKind::AnulowanieRecepty;
    }
    return fields.receptaRodzaj == QLatin1String("W") ? DocumentKind::ReceptaW : DocumentKind::ReceptaGRS;
}

BuiltDocument DocumentBuilder::build(const RequestFields &fields, const NameValueList &request,
                                     const QString &prefix) const
{
    const DocumentKind kind = kindFor(fields);
    BuiltDocument result;

    TekstDokumentu doc;
    switch (kind) {
    case DocumentKind::Skierowanie:
    case DocumentKind::AnulowanieSkierowania: {
        Vesperin::TFormSkierowanie skierowanie(fields.skierowanieDane);
        QString error;
        doc = TekstDokumentu(skierowanie.BudujSkierowanie(kind == DocumentKind::AnulowanieSkierowania, &error));
        if (!error.isEmpty()) {
            result.error = error;
            return result;
        }
        break;
    }
    case DocumentKind::AnulowanieRecepty:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaAnulacjaPFPA.xml")));
        break;
    case DocumentKind::ReceptaW:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaW.xml")));
        break;
    case DocumentKind::ReceptaGRS:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaGRS.xml")));
        break;
    }

    if (fields.GenerowaniePodglad) {
        result.numer =
            fields.numerDokumentu.isEmpty() ? QStringLiteral("brak numeru - szkic dokumentu") : fields.numerDokumentu;
    } else {
        result.numer = m_generator();
    }

    WypelniaczRecepty filler(fields, request, prefix);
    const QString error = filler.wypelnij(doc, result.numer);
    if (!error.isEmpty()) {
        result.error = blad(kind, prefix, error);
        return result;
    }
    doc.wstawKawalek(QStringLiteral("lek_dane"), OpisLeku::zbuduj(fields, filler.listaSkladnikow()));

    static const QRegularExpression placeholder(QStringLiteral("@@[^@\\s]*@@"));
    const QRegularExpressionMatch left = placeholder.match(doc.tekst());
    if (left.hasMatch()) {
        result.error = blad(kind, prefix, QStringLiteral("niewypełnione pole ") + left.captured());
        return result;
    }
    const QString xmlError = bladXml(doc.tekst());
    if (!xmlError.isEmpty()) {
        result.error = blad(kind, prefix, xmlError);
        return result;
    }
    result.ok = true;
    result.xml = doc.tekst().toUtf8();
    return result;
}
