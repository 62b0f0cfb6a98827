#pragma once
// Typed bindings over XML elements, for the record copy and paste texts.
//
// A binding wraps one element. Readers find a child by name wherever it
// stands and read a missing child as empty; writers set the child's text,
// appending the child at the end of the element the first time it is set
// or opened, so a text comes out in the order its writer built it.
#include <QDomDocument>
#include <QDomElement>
#include <vector>
#include <QString>

namespace warf {

class TXMLNode {
public:
    TXMLNode() = default;
    TXMLNode(const QDomDocument& doc, const QDomElement& el) : doc_(doc), el_(el) {}

    bool IsNull() const { return el_.isNull(); }
    QDomElement Element() const { return el_; }
    QDomDocument Document() const { return doc_; }
    // The element alone as text: no XML declaration, no indentation, no
    // line breaks.
    QString XML() const;

protected:
    QString Testo(const QString& figlio) const;
    void SetTesto(const QString& figlio, const QString& valore);
    QString Attributo(const QString& nome) const { return el_.attribute(nome); }
    void SetAttributo(const QString& nome, const QString& valore) { el_.setAttribute(nome, valore); }
    // The first child of that name, appended empty when there is none.
    QDomElement Apri(const QString& figlio);
    // The first child of that name, or a null element.
    QDomElement Trova(const QString& figlio) const;
    template <class B> B Binding(const QString& figlio) { return B(doc_, Apri(figlio)); }

    QDomDocument doc_;
    QDomElement el_;
};

// The children of one element named Item::Tag, as a list of bindings. The
// element is the container itself (ChiavePrimaria holds CampoChiave) or,
// for rows repeated directly inside their parent, that parent.
template <class Item> class TXMLNodeCollection : public TXMLNode {
public:
    using TXMLNode::TXMLNode;

    int Count() const
    {
        int n = 0;
        for (QDomElement e = el_.firstChildElement(Item::Tag()); !e.isNull(); e = e.nextSiblingElement(Item::Tag())) ++n;
        return n;
    }
    Item Get(int i) const { return Item(doc_, elemento(i)); }
    // Every item in document order, found in one pass: loops over a large
    // copy read it this way (Count and Get walk the children each time).
    std::vector<Item> Elenco() const
    {
        std::vector<Item> r;
        for (QDomElement e = el_.firstChildElement(Item::Tag()); !e.isNull(); e = e.nextSiblingElement(Item::Tag()))
            r.push_back(Item(doc_, e));
        return r;
    }
    Item operator[](int i) const { return Get(i); }
    Item Add()
    {
        QDomElement e = doc_.createElement(Item::Tag());
        el_.appendChild(e);
        return Item(doc_, e);
    }
    // A new item before the one at the index (appended past the end).
    Item Insert(int i)
    {
        const QDomElement prima = elemento(i);
        if (prima.isNull()) return Add();
        QDomElement e = doc_.createElement(Item::Tag());
        el_.insertBefore(e, prima);
        return Item(doc_, e);
    }
    void Delete(int i)
    {
        const QDomElement e = elemento(i);
        if (!e.isNull()) el_.removeChild(e);
    }
    void Clear()
    {
        for (QDomElement e = el_.firstChildElement(Item::Tag()); !e.isNull();) {
            const QDomElement dopo = e.nextSiblingElement(Item::Tag());
            el_.removeChild(e);
            e = dopo;
        }
    }

protected:
    QDomElement elemento(int i) const
    {
        if (i < 0) return QDomElement();
        QDomElement e = el_.firstChildElement(Item::Tag());
        for (; !e.isNull() && i > 0; --i) e = e.nextSiblingElement(Item::Tag());
        return e;
    }
};

// A new document holding only its document element, bound to B.
template <class B> B NuovoDocumentoXML()
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
    QDomElement radice = doc.createElement(B::Tag());
    doc.appendChild(radice);
    return B(doc, radice);
}

// Reads a text whose document element is B's; a null binding when the text
// is not XML or holds another document.
template <class B> B LeggiDocumentoXML(const QString& testo)
{
    QDomDocument doc;
    if (!doc.setContent(testo)) return B();
    const QDomElement radice = doc.documentElement();
    if (radice.tagName() != B::Tag()) return B();
    return B(doc, radice);
}

} // namespace warf
