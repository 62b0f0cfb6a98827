#pragma once
// The record copy text: a "Copia" document naming a master table, the key
// of one row, the related tables taken along with their links, the columns
// not carried over and, once the search library has completed it, the
// copied master row and related rows.
#include "framework/copypaste/NodoXML.h"

// A text child: reader Nome() and writer SetNome().
#define WARF_XML_TESTO(Nome)                                                       \
    QString Nome() const { return Testo(QStringLiteral(#Nome)); }                \
    void Set##Nome(const QString& v) { SetTesto(QStringLiteral(#Nome), v); }
#define WARF_XML_TAG(Nome) \
    static QString Tag() { return QStringLiteral(Nome); }

namespace warf {

class TXMLCampoDettagliType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoDettagli")
    WARF_XML_TESTO(Nome)
    WARF_XML_TESTO(Tipo)
    WARF_XML_TESTO(Valore)
    // False when the row's column held no value (no Valore element).
    bool HaValore() const { return !Trova(QStringLiteral("Valore")).isNull(); }
};
using TXMLCampoDettagliTypeList = TXMLNodeCollection<TXMLCampoDettagliType>;

class TXMLCampiDettagliType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampiDettagli")
    int Riga() const { return Testo(QStringLiteral("Riga")).toInt(); }
    void SetRiga(int v) { SetTesto(QStringLiteral("Riga"), QString::number(v)); }
    // The columns of the row, repeated directly inside it.
    TXMLCampoDettagliTypeList CampoDettagli() const { return TXMLCampoDettagliTypeList(doc_, el_); }
};
using TXMLCampiDettagliTypeList = TXMLNodeCollection<TXMLCampiDettagliType>;

class TXMLCampoCollegamentoType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoCollegamento")
    WARF_XML_TESTO(TabMaster)
    WARF_XML_TESTO(TabDettagli)
};
class TXMLCampiCollegamentoType : public TXMLNodeCollection<TXMLCampoCollegamentoType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiCollegamento")
};

class TXMLCampoFissoType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoFisso")
    WARF_XML_TESTO(Nome)
    WARF_XML_TESTO(Valore)
};
class TXMLCampiFissiType : public TXMLNodeCollection<TXMLCampoFissoType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiFissi")
};

class TXMLTabellaDettagliType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("TabellaDettagli")
    WARF_XML_TESTO(Nome)
    TXMLCampiCollegamentoType CampiCollegamento() { return Binding<TXMLCampiCollegamentoType>(QStringLiteral("CampiCollegamento")); }
    TXMLCampiFissiType CampiFissi() { return Binding<TXMLCampiFissiType>(QStringLiteral("CampiFissi")); }
    // The copied rows, repeated directly inside the table.
    TXMLCampiDettagliTypeList CampiDettagli() const { return TXMLCampiDettagliTypeList(doc_, el_); }
};
class TXMLTabelleDettagliType : public TXMLNodeCollection<TXMLTabellaDettagliType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("TabelleDettagli")
};

class TXMLCampoChiaveType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoChiave")
    WARF_XML_TESTO(Nome)
    WARF_XML_TESTO(Tipo)
    WARF_XML_TESTO(Valore)
};
class TXMLChiavePrimariaType : public TXMLNodeCollection<TXMLCampoChiaveType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("ChiavePrimaria")
};

class TXMLCampoMasterType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoMaster")
    WARF_XML_TESTO(Nome)
    WARF_XML_TESTO(Tipo)
    WARF_XML_TESTO(Valore)
    // False when the master column held no value (no Valore element).
    bool HaValore() const { return !Trova(QStringLiteral("Valore")).isNull(); }
};
class TXMLCampiMasterType : public TXMLNodeCollection<TXMLCampoMasterType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiMaster")
};

class TXMLCampoFissoMType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("CampoFissoM")
    WARF_XML_TESTO(Nome)
    WARF_XML_TESTO(Valore)
};
class TXMLCampiFissiMType : public TXMLNodeCollection<TXMLCampoFissoMType> {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    WARF_XML_TAG("CampiFissiM")
};

class TXMLCopiaType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    WARF_XML_TAG("Copia")
    QString Data() const { return Attributo(QStringLiteral("data")); }
    void SetData(const QString& v) { SetAttributo(QStringLiteral("data"), v); }
    QString Ora() const { return Attributo(QStringLiteral("ora")); }
    void SetOra(const QString& v) { SetAttributo(QStringLiteral("ora"), v); }
    WARF_XML_TESTO(Ditta)
    WARF_XML_TESTO(TabellaMaster)
    TXMLTabelleDettagliType TabelleDettagli() { return Binding<TXMLTabelleDettagliType>(QStringLiteral("TabelleDettagli")); }
    TXMLChiavePrimariaType ChiavePrimaria() { return Binding<TXMLChiavePrimariaType>(QStringLiteral("ChiavePrimaria")); }
    TXMLCampiMasterType CampiMaster() { return Binding<TXMLCampiMasterType>(QStringLiteral("CampiMaster")); }
    TXMLCampiFissiMType CampiFissiM() { return Binding<TXMLCampiFissiMType>(QStringLiteral("CampiFissiM")); }
};

// A new copy document (version "1.0", no encoding) and its Copia element.
inline TXMLCopiaType NewCopia() { return NuovoDocumentoXML<TXMLCopiaType>(); }
// The Copia document of a text; a null binding for any other text.
inline TXMLCopiaType GetCopia(const QString& testo) { return LeggiDocumentoXML<TXMLCopiaType>(testo); }

} // namespace warf
