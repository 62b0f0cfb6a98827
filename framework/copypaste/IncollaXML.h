#pragma once
// The record paste request: an "Incolla" document naming the table that
// receives the new row, the generator of its key, the columns whose value
// follows a rule and the columns that must stay unique.
#include "framework/copypaste/CopiaXML.h"

namespace warf {

class TXMLCampoPersIType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoPersI")
    WARF_XML_TESTO(CampoI)
    WARF_XML_TESTO(EtichettaI)
    WARF_XML_TESTO(RiportoI)
    // False for a column not presented to the user (no EtichettaI).
    bool Presentato() const { return !Trova(QStringLiteral("EtichettaI")).isNull(); }
};
class TXMLCampiPersIType : public TXMLNodeCollection<TXMLCampoPersIType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiPersI")
};

// One column name, as the element's text.
class TXMLCampoUnivocoType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoUnivoco")
    QString Testo() const { return el_.text(); }
};
class TXMLCampiUnivociType : public TXMLNodeCollection<TXMLCampoUnivocoType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiUnivoci")
    TXMLCampoUnivocoType Add(const QString& campo) { return conTesto(TXMLNodeCollection::Add(), campo); }
    TXMLCampoUnivocoType Insert(int i, const QString& campo) { return conTesto(TXMLNodeCollection::Insert(i), campo); }

private:
    TXMLCampoUnivocoType conTesto(TXMLCampoUnivocoType c, const QString& campo)
    {
        c.Element().appendChild(doc_.createTextNode(campo));
        return c;
    }
};

class TXMLIncollaType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("Incolla")
    WARF_XML_TESTO(TabellaMasterI)
    WARF_XML_TESTO(GeneratoreI)
    TXMLCampiPersIType CampiPersI() { return Binding<TXMLCampiPersIType>(QStringLiteral("CampiPersI")); }
    TXMLCampiUnivociType CampiUnivoci() { return Binding<TXMLCampiUnivociType>(QStringLiteral("CampiUnivoci")); }
};

inline TXMLIncollaType NewIncolla() { return NuovoDocumentoXML<TXMLIncollaType>(); }
inline TXMLIncollaType GetIncolla(const QString& testo) { return LeggiDocumentoXML<TXMLIncollaType>(testo); }

} // namespace warf
