#pragma once
// The universal search request as objects. Each class writes its own
// children into an XML element and reads them back; GeneraTestoXML turns an
// object into the request text that the search window reads (root element
// named by the object's tag, no declaration, no attributes, every value the
// escaped text of an element).
//
// Ownership: a window request owns its filter and its position list; a
// search request also owns its search fields and return columns; a field
// owns its decode and its second-level search. Reading an element replaces
// what the object held.
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace warf {

class TZynXMLComponent {
public:
    virtual ~TZynXMLComponent() = default;
    // The element name.
    virtual QString NomeTag() const = 0;
    // Writes the object's children into the element.
    virtual void ScriviXML(QDomElement& nodo) const = 0;
    // Reads them from the element.
    virtual void LeggiXML(const QDomElement& nodo) = 0;
    // Adds to the element a child named by NomeTag and writes into it.
    void ScriviComeFiglio(QDomElement& padre) const;
};

// ---------------------------------------------------------------- filters

class TZynFiltro : public TZynXMLComponent {
public:
    QString NomeTag() const override { return QStringLiteral("Filtro"); }
};

// Rows whose CampoFiltro is among what Query yields (a value list or a
// sub-select in which "´" stands for the SQL quote).
class TZynFiltroIn : public TZynFiltro {
public:
    QString CampoFiltro;
    QString Query;
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;
};

// An SQL condition of the caller's.
class TZynFiltroRaw : public TZynFiltro {
public:
    QString QueryRaw;
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;
};

// Rows whose CampoFiltro contains ValoreContenuto.
class TZynFiltroContaining : public TZynFiltro {
public:
    QString CampoFiltro;
    QString ValoreContenuto;
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;
};

// ---------------------------------------------------------------- positioning

struct TZynCampoPos {
    QString NomeCampo;    // at most 31 characters when read
    QString ValoreCampo;  // at most 255 characters when read
};

// The row on which the list stands when it opens.
class TZynCampoPosList {
public:
    static constexpr int LunghezzaNome = 31;
    static constexpr int LunghezzaValore = 255;

    QString NomeTag() const { return QStringLiteral("PosizionaCampo"); }
    // Appends a record with empty name and value.
    TZynCampoPos& Aggiungi();
    TZynCampoPos& Voce(int indice) { return voci_.at(size_t(indice)); }
    const TZynCampoPos& Voce(int indice) const { return voci_.at(size_t(indice)); }
    int Count() const { return int(voci_.size()); }
    void Clear() { voci_.clear(); }
    // Adds "PosizionaCampo" to the element with one "Campo" per record
    // (an empty list gives an empty element).
    void ScriviXML(QDomElement& padre) const;
    // Replaces the records with one per "Campo" child, cut to the lengths.
    void LeggiXML(const QDomElement& nodo);

private:
    std::vector<TZynCampoPos> voci_;
};

// ---------------------------------------------------------------- window part

class TZynFinestra : public TZynXMLComponent {
public:
    TZynFinestra() = default;
    QString NomeTag() const override { return QStringLiteral("ZynForm"); }
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;

    std::unique_ptr<TZynFiltro> Filtro;
    QString ParametroArchivio;
    QString PercorsoArchivio;
    QString NomeTabella;
    qint32 CodiceProgetto = 0;
    qint32 SituazioneZynGrid = 0;
    qint32 CodiceProgettoForm = 0;
    qint32 SituazioneForm = 0;
    // 2: the table lives in the price-list archive (the context's second
    // connection); written as "IBDatabase" when set, and set when read.
    qint32 IBDatabase = 0;
    QString CampoFile;
    QString CampoFoto;
    std::unique_ptr<TZynCampoPosList> PosizionaCampo;
};

class TZynRicercaSecLiv;

// ---------------------------------------------------------------- decode, fields

class TZynDecodifica : public TZynXMLComponent {
public:
    QString NomeTag() const override { return QStringLiteral("Decodifica"); }
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;

    QString Etichetta;
    QString TabellaCol;
    QString CampoCol;
    QString CampoDec;
};

class TZynCampo : public TZynXMLComponent {
public:
    TZynCampo();
    ~TZynCampo() override;
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;

    QString Nome;
    QString Etichetta;
    std::unique_ptr<TZynDecodifica> Decodifica;
    std::unique_ptr<TZynRicercaSecLiv> RicercaSecLiv;
};

class TZynCampoRic : public TZynCampo {
public:
    QString NomeTag() const override { return QStringLiteral("CampoRic"); }
};

// A list of fields that owns its items.
class TZynCampiList {
public:
    virtual ~TZynCampiList() = default;
    virtual QString NomeTag() const = 0;
    virtual void LeggiXML(const QDomElement& nodo) = 0;
    int Count() const { return int(voci_.size()); }
    void Clear() { voci_.clear(); }
    // Moves the second-level search of every field to `dove` (the fields
    // stay, without it): how a chain of nested searches is freed one level
    // at a time.
    void StaccaSecondiLivelli(std::vector<std::unique_ptr<TZynRicercaSecLiv>>& dove);

protected:
    std::vector<std::unique_ptr<TZynCampo>> voci_;
};

class TZynCampiRic : public TZynCampiList {
public:
    QString NomeTag() const override { return QStringLiteral("CampiRic"); }
    // Appends a new search field (NuovoCampoRic) and returns it.
    TZynCampoRic& Aggiungi(const QString& nome, const QString& etichetta);
    // Takes over the field.
    TZynCampoRic& Aggiungi(std::unique_ptr<TZynCampoRic> campo);
    TZynCampoRic& Voce(int indice) const { return static_cast<TZynCampoRic&>(*voci_.at(size_t(indice))); }
    // Adds "CampiRic" to the element and writes every field into it.
    void ScriviXML(QDomElement& padre) const;
    // Replaces the fields with one per child of the element.
    void LeggiXML(const QDomElement& nodo) override;
};

// ---------------------------------------------------------------- search request

class TZynRicerca : public TZynFinestra {
public:
    TZynRicerca() = default;
    void ScriviXML(QDomElement& nodo) const override;
    void LeggiXML(const QDomElement& nodo) override;

    QString FocusIniziale;
    TZynCampiRic CampiRic;
    QStringList CampiRitorno;
};

class TZynRicercaSecLiv : public TZynRicerca {
public:
    QString NomeTag() const override { return QStringLiteral("RicercaSecLiv"); }
};

// A search field without decode or second-level search; an empty etichetta
// becomes the nome.
std::unique_ptr<TZynCampoRic> NuovoCampoRic(const QString& nome, const QString& etichetta);
// A search field that takes over the decode and the second-level search
// (either may be null).
std::unique_ptr<TZynCampoRic> NuovoCampoRicCompleto(const QString& nome, const QString& etichetta,
                                                    std::unique_ptr<TZynDecodifica> decodifica,
                                                    std::unique_ptr<TZynRicercaSecLiv> ricercaSecLiv);

// The request text of the object: an element named by its tag holding what
// ScriviXML writes, with no declaration; texts escaped by the XML writer.
QString GeneraTestoXML(const TZynXMLComponent& oggetto);

// The deepest nesting of elements a request may have (the root is level 1).
// A chain of second-level searches takes three levels per search, so this
// leaves room for far more than any window asks, while a request nested
// without end is refused before it is read.
constexpr int ProfonditaMassimaRichiesta = 100;

// Parses request text into the document: false, with the explanation in
// `errore`, when the text is not well-formed XML or nests its elements
// deeper than ProfonditaMassimaRichiesta.
bool LeggiDocumentoRichiesta(const QString& testo, QDomDocument& documento, QString& errore);

// Reads request text into the object (its root element, whatever its name).
// False, with the explanation in `errore`, when LeggiDocumentoRichiesta
// refuses the text; the object is then left unchanged.
bool LeggiTestoXML(const QString& testo, TZynXMLComponent& oggetto, QString* errore = nullptr);

// Element helpers shared with the search window: the text of the first child
// element of that name (empty when absent), and whether it exists.
QString TestoFiglio(const QDomElement& nodo, const QString& nome);
bool HaFiglio(const QDomElement& nodo, const QString& nome);

} // namespace warf
