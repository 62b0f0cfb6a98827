/*
 * Finds, creates and fills the named children of a bound element; writers reuse the first child of
 * that name.
 */
#include "framework/copypaste/NodoXML.h"

#include <QTextStream>

namespace warf {

QString TXMLNode::XML() const
{
    QString s;
    QTextStream ts(&s);
    el_.save(ts, -1);
    return s;
}

QDomElement TXMLNode::Trova(const QString& figlio) const { return el_.firstChildElement(figlio); }

QString TXMLNode::Testo(const QString& figlio) const { return Trova(figlio).text(); }

QDomElement TXMLNode::Apri(const QString& figlio)
{
    QDomElement e = Trova(figlio);
    if (e.isNull()) {
        e = doc_.createElement(figlio);
        el_.appendChild(e);
    }
    return e;
}

void TXMLNode::SetTesto(const QString& figlio, const QString& valore)
{
    // Removing the old children first makes a second call replace the text; an empty value leaves
    // an empty element.
    QDomElement e = Apri(figlio);
    while (!e.firstChild().isNull()) e.removeChild(e.firstChild());
    if (!valore.isEmpty()) e.appendChild(doc_.createTextNode(valore));
}

} // namespace warf
