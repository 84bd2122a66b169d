#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

// An XML document addressed by element paths: names joined by "|" from the root element down (the root
// itself is not named). A step "name" is the first child of that name, "name[k]" the child of that name at
// zero-based position k, "name[i]" the position held in the index variable i. Names match literally,
// namespace prefixes included; namespace declarations are not consulted.
class XmlDokument
{
public:
    XmlDokument();
    ~XmlDokument();
    XmlDokument(const XmlDokument &) = delete;
    XmlDokument &operator=(const XmlDokument &) = delete;

    // Start tags with more attributes than this are refused before parsing; P1 answers, templates and
    // envelopes carry a handful.
    static constexpr int kMaksAtrybutow = 256;

    // Parses UTF-8 text without network access or entity expansion, whitespace kept; a text with a
    // DOCTYPE declaration, or with a start tag of more than kMaksAtrybutow attributes, is refused. On
    // failure the document is empty (no path leads anywhere) and the reason is given.
    Rezultat<> wczytaj(const QByteArray &utf8);
    Rezultat<> wczytaj(const QString &text) { return wczytaj(text.toUtf8()); }
    // The last text was refused unread (a DOCTYPE, too many attributes), not merely malformed.
    bool odrzucony() const { return m_odrzucony; }
    bool pusty() const;

    // UTF-8 text with the XML declaration; fails for an empty document.
    Rezultat<QByteArray> zapisz() const;

    QString tekst(const QString &sciezka) const;
    // Children named `nazwa` of the element at `sciezka` (empty path: the root); 0 when it is missing.
    int liczbaDzieci(const QString &sciezka, const QString &nazwa) const;
    void ustawI(int i) { m_i = i; }
    // The children named `nazwa` of the element at `sciezka`, in document order (one walk, for lists).
    QList<_xmlNode *> elementy(const QString &sciezka, const QString &nazwa) const;
    // The text of the first child named `nazwa` of `node`; empty when there is none.
    static QString tekst(_xmlNode *node, const QString &nazwa);

    // Sets the text of the element at `sciezka`, creating every missing step (indexed steps are filled
    // up with new elements of that name). Fails when the document is empty or the path is malformed.
    Rezultat<> ustawTekst(const QString &sciezka, const QString &tekst);

    _xmlDoc *doc() const { return m_doc; }
    _xmlNode *element(const QString &sciezka) const;
    static QString nazwa(const _xmlNode *node);

private:
    struct Krok {
        QString nazwa;
        int pozycja = 0;
    };
    Rezultat<QList<Krok>> rozbierz(const QString &sciezka) const;
    _xmlNode *utworz(const QList<Krok> &kroki);

    _xmlDoc *m_doc = nullptr;
    int m_i = 0;
    bool m_odrzucony = false;
};
