#include "framework/search/RichiestaRicerca.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace warf {

namespace {

void scriviTesto(QDomElement& padre, const QString& nome, const QString& testo)
{
    QDomDocument doc = padre.ownerDocument();
    QDomElement e = doc.createElement(nome);
    if (!testo.isEmpty()) e.appendChild(doc.createTextNode(testo));
    padre.appendChild(e);
}

void scriviSeNonVuoto(QDomElement& padre, const QString& nome, const QString& testo)
{
    if (!testo.isEmpty()) scriviTesto(padre, nome, testo);
}

qint32 leggiIntero(const QDomElement& nodo, const QString& nome)
{
    bool ok = false;
    const int v = TestoFiglio(nodo, nome).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QString TestoFiglio(const QDomElement& nodo, const QString& nome)
{
    return nodo.firstChildElement(nome).text();
}

bool HaFiglio(const QDomElement& nodo, const QString& nome) { return !nodo.firstChildElement(nome).isNull(); }

void TZynXMLComponent::ScriviComeFiglio(QDomElement& padre) const
{
    QDomElement e = padre.ownerDocument().createElement(NomeTag());
    padre.appendChild(e);
    ScriviXML(e);
}

// ---------------------------------------------------------------- filters

void TZynFiltroIn::ScriviXML(QDomElement& nodo) const
{
    scriviTesto(nodo, QStringLiteral("CampoFiltro"), CampoFiltro);
    scriviTesto(nodo, QStringLiteral("Query"), Query);
}

void TZynFiltroIn::LeggiXML(const QDomElement& nodo)
{
    CampoFiltro = TestoFiglio(nodo, QStringLiteral("CampoFiltro"));
    Query = TestoFiglio(nodo, QStringLiteral("Query"));
}

void TZynFiltroRaw::ScriviXML(QDomElement& nodo) const { scriviTesto(nodo, QStringLiteral("QueryRaw"), QueryRaw); }

void TZynFiltroRaw::LeggiXML(const QDomElement& nodo) { QueryRaw = TestoFiglio(nodo, QStringLiteral("QueryRaw")); }

void TZynFiltroContaining::ScriviXML(QDomElement& nodo) const
{
    scriviTesto(nodo, QStringLiteral("CampoFiltro"), CampoFiltro);
    scriviTesto(nodo, QStringLiteral("ValoreContenuto"), ValoreContenuto);
}

void TZynFiltroContaining::LeggiXML(const QDomElement& nodo)
{
    CampoFiltro = TestoFiglio(nodo, QStringLiteral("CampoFiltro"));
    ValoreContenuto = TestoFiglio(nodo, QStringLiteral("ValoreContenuto"));
}

// ---------------------------------------------------------------- positioning

TZynCampoPos& TZynCampoPosList::Aggiungi()
{
    voci_.emplace_back();
    return voci_.back();
}

void TZynCampoPosList::ScriviXML(QDomElement& padre) const
{
    QDomElement lista = padre.ownerDocument().createElement(NomeTag());
    padre.appendChild(lista);
    for (const TZynCampoPos& v : voci_) {
        QDomElement campo = padre.ownerDocument().createElement(QStringLiteral("Campo"));
        lista.appendChild(campo);
        scriviTesto(campo, QStringLiteral("NomeCampo"), v.NomeCampo);
        scriviTesto(campo, QStringLiteral("ValoreCampo"), v.ValoreCampo);
    }
}

void TZynCampoPosList::LeggiXML(const QDomElement& nodo)
{
    Clear();
    for (QDomElement c = nodo.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        TZynCampoPos& v = Aggiungi();
        v.NomeCampo = TestoFiglio(c, QStringLiteral("NomeCampo")).left(LunghezzaNome);
        v.ValoreCampo = TestoFiglio(c, QStringLiteral("ValoreCampo")).left(LunghezzaValore);
    }
}

// ---------------------------------------------------------------- window part

void TZynFinestra::ScriviXML(QDomElement& nodo) const
{
    if (!ParametroArchivio.isEmpty()) scriviTesto(nodo, QStringLiteral("ParametroArchivio"), ParametroArchivio);
    else scriviSeNonVuoto(nodo, QStringLiteral("PercorsoArchivio"), PercorsoArchivio);
    if (IBDatabase != 0) scriviTesto(nodo, QStringLiteral("IBDatabase"), QString::number(IBDatabase));
    scriviTesto(nodo, QStringLiteral("NomeTabella"), NomeTabella);
    scriviTesto(nodo, QStringLiteral("CodiceProgetto"), QString::number(CodiceProgetto));
    scriviTesto(nodo, QStringLiteral("SituazioneZynGrid"), QString::number(SituazioneZynGrid));
    scriviTesto(nodo, QStringLiteral("CodiceProgettoForm"), QString::number(CodiceProgettoForm));
    scriviTesto(nodo, QStringLiteral("SituazioneForm"), QString::number(SituazioneForm));
    scriviSeNonVuoto(nodo, QStringLiteral("CampoFile"), CampoFile);
    scriviSeNonVuoto(nodo, QStringLiteral("CampoFoto"), CampoFoto);
    if (PosizionaCampo) PosizionaCampo->ScriviXML(nodo);
}

void TZynFinestra::LeggiXML(const QDomElement& nodo)
{
    IBDatabase = leggiIntero(nodo, QStringLiteral("IBDatabase"));
    if (TestoFiglio(nodo, QStringLiteral("IBDatabase")) == QLatin1String("2")) {
        ParametroArchivio = QStringLiteral("Directory listino");
        PercorsoArchivio.clear();
    } else {
        ParametroArchivio = TestoFiglio(nodo, QStringLiteral("ParametroArchivio"));
        PercorsoArchivio = TestoFiglio(nodo, QStringLiteral("PercorsoArchivio"));
        if (ParametroArchivio.isEmpty() && PercorsoArchivio.isEmpty()) ParametroArchivio = QStringLiteral("Archivio");
    }
    NomeTabella = TestoFiglio(nodo, QStringLiteral("NomeTabella"));
    CodiceProgetto = leggiIntero(nodo, QStringLiteral("CodiceProgetto"));
    SituazioneZynGrid = leggiIntero(nodo, QStringLiteral("SituazioneZynGrid"));
    CodiceProgettoForm = leggiIntero(nodo, QStringLiteral("CodiceProgettoForm"));
    SituazioneForm = leggiIntero(nodo, QStringLiteral("SituazioneForm"));
    CampoFile = TestoFiglio(nodo, QStringLiteral("CampoFile"));
    CampoFoto = TestoFiglio(nodo, QStringLiteral("CampoFoto"));
    PosizionaCampo.reset();
    const QDomElement pos = nodo.firstChildElement(QStringLiteral("PosizionaCampo"));
    if (!pos.isNull() && !pos.firstChildElement().isNull()) {
        PosizionaCampo = std::make_unique<TZynCampoPosList>();
        PosizionaCampo->LeggiXML(pos);
    }
}

// ---------------------------------------------------------------- decode, fields

void TZynDecodifica::ScriviXML(QDomElement& nodo) const
{
    scriviSeNonVuoto(nodo, QStringLiteral("Etichetta"), Etichetta);
    scriviTesto(nodo, QStringLiteral("TabellaCol"), TabellaCol);
    scriviTesto(nodo, QStringLiteral("CampoCol"), CampoCol);
    scriviTesto(nodo, QStringLiteral("CampoDec"), CampoDec);
}

void TZynDecodifica::LeggiXML(const QDomElement& nodo)
{
    Etichetta = TestoFiglio(nodo, QStringLiteral("Etichetta"));
    TabellaCol = TestoFiglio(nodo, QStringLiteral("TabellaCol"));
    CampoCol = TestoFiglio(nodo, QStringLiteral("CampoCol"));
    CampoDec = TestoFiglio(nodo, QStringLiteral("CampoDec"));
}

TZynCampo::TZynCampo() = default;

TZynCampo::~TZynCampo()
{
    // A chain of second-level searches is freed one search at a time: each
    // is first stripped of the searches below it, so that no destructor
    // runs inside another however long the chain.
    std::vector<std::unique_ptr<TZynRicercaSecLiv>> daLiberare;
    if (RicercaSecLiv) daLiberare.push_back(std::move(RicercaSecLiv));
    while (!daLiberare.empty()) {
        std::unique_ptr<TZynRicercaSecLiv> r = std::move(daLiberare.back());
        daLiberare.pop_back();
        r->CampiRic.StaccaSecondiLivelli(daLiberare);
    }
}

void TZynCampiList::StaccaSecondiLivelli(std::vector<std::unique_ptr<TZynRicercaSecLiv>>& dove)
{
    for (auto& c : voci_)
        if (c->RicercaSecLiv) dove.push_back(std::move(c->RicercaSecLiv));
}

void TZynCampo::ScriviXML(QDomElement& nodo) const
{
    scriviTesto(nodo, QStringLiteral("Nome"), Nome);
    scriviSeNonVuoto(nodo, QStringLiteral("Etichetta"), Etichetta);
    if (Decodifica) Decodifica->ScriviComeFiglio(nodo);
    if (RicercaSecLiv) RicercaSecLiv->ScriviComeFiglio(nodo);
}

void TZynCampo::LeggiXML(const QDomElement& nodo)
{
    Nome = TestoFiglio(nodo, QStringLiteral("Nome"));
    Etichetta = TestoFiglio(nodo, QStringLiteral("Etichetta"));
    Decodifica.reset();
    RicercaSecLiv.reset();
    const QDomElement dec = nodo.firstChildElement(QStringLiteral("Decodifica"));
    if (!dec.isNull()) {
        Decodifica = std::make_unique<TZynDecodifica>();
        Decodifica->LeggiXML(dec);
    }
    const QDomElement sec = nodo.firstChildElement(QStringLiteral("RicercaSecLiv"));
    if (!sec.isNull()) {
        RicercaSecLiv = std::make_unique<TZynRicercaSecLiv>();
        RicercaSecLiv->LeggiXML(sec);
    }
}

std::unique_ptr<TZynCampoRic> NuovoCampoRic(const QString& nome, const QString& etichetta)
{
    auto c = std::make_unique<TZynCampoRic>();
    c->Nome = nome;
    c->Etichetta = etichetta.isEmpty() ? nome : etichetta;
    return c;
}

std::unique_ptr<TZynCampoRic> NuovoCampoRicCompleto(const QString& nome, const QString& etichetta,
                                                    std::unique_ptr<TZynDecodifica> decodifica,
                                                    std::unique_ptr<TZynRicercaSecLiv> ricercaSecLiv)
{
    auto c = NuovoCampoRic(nome, etichetta);
    c->Decodifica = std::move(decodifica);
    c->RicercaSecLiv = std::move(ricercaSecLiv);
    return c;
}

TZynCampoRic& TZynCampiRic::Aggiungi(const QString& nome, const QString& etichetta)
{
    return Aggiungi(NuovoCampoRic(nome, etichetta));
}

TZynCampoRic& TZynCampiRic::Aggiungi(std::unique_ptr<TZynCampoRic> campo)
{
    voci_.push_back(std::move(campo));
    return static_cast<TZynCampoRic&>(*voci_.back());
}

void TZynCampiRic::ScriviXML(QDomElement& padre) const
{
    QDomElement lista = padre.ownerDocument().createElement(NomeTag());
    padre.appendChild(lista);
    for (const auto& c : voci_) c->ScriviComeFiglio(lista);
}

void TZynCampiRic::LeggiXML(const QDomElement& nodo)
{
    Clear();
    for (QDomElement c = nodo.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        auto campo = std::make_unique<TZynCampoRic>();
        campo->LeggiXML(c);
        voci_.push_back(std::move(campo));
    }
}

// ---------------------------------------------------------------- search request

void TZynRicerca::ScriviXML(QDomElement& nodo) const
{
    TZynFinestra::ScriviXML(nodo);
    scriviSeNonVuoto(nodo, QStringLiteral("FocusIniziale"), FocusIniziale);
    if (CampiRic.Count() > 0) CampiRic.ScriviXML(nodo);
    if (Filtro) Filtro->ScriviComeFiglio(nodo);
    if (!CampiRitorno.isEmpty()) {
        QDomElement lista = nodo.ownerDocument().createElement(QStringLiteral("CampiRitorno"));
        nodo.appendChild(lista);
        for (const QString& c : CampiRitorno) scriviTesto(lista, QStringLiteral("CampoRitorno"), c);
    }
}

void TZynRicerca::LeggiXML(const QDomElement& nodo)
{
    TZynFinestra::LeggiXML(nodo);
    FocusIniziale = TestoFiglio(nodo, QStringLiteral("FocusIniziale"));
    CampiRic.Clear();
    const QDomElement campi = nodo.firstChildElement(QStringLiteral("CampiRic"));
    if (!campi.isNull()) CampiRic.LeggiXML(campi);

    Filtro.reset();
    const QDomElement f = nodo.firstChildElement(QStringLiteral("Filtro"));
    if (!f.isNull()) {
        if (HaFiglio(f, QStringLiteral("QueryRaw"))) Filtro = std::make_unique<TZynFiltroRaw>();
        else if (HaFiglio(f, QStringLiteral("CampoFiltro")) && HaFiglio(f, QStringLiteral("Query")))
            Filtro = std::make_unique<TZynFiltroIn>();
        else if (HaFiglio(f, QStringLiteral("ValoreContenuto")) && HaFiglio(f, QStringLiteral("CampoFiltro")))
            Filtro = std::make_unique<TZynFiltroContaining>();
        if (Filtro) Filtro->LeggiXML(f);
    }

    CampiRitorno.clear();
    const QDomElement ritorno = nodo.firstChildElement(QStringLiteral("CampiRitorno"));
    for (QDomElement c = ritorno.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        CampiRitorno << c.text();
}

// ---------------------------------------------------------------- text

QString GeneraTestoXML(const TZynXMLComponent& oggetto)
{
    QDomDocument doc;
    QDomElement radice = doc.createElement(oggetto.NomeTag());
    doc.appendChild(radice);
    oggetto.ScriviXML(radice);
    return doc.toString(-1);
}

bool LeggiDocumentoRichiesta(const QString& testo, QDomDocument& documento, QString& errore)
{
    // The nesting is measured by a streaming pass that stops at the limit,
    // before any tree is built: the readers of the request walk it by
    // recursion, one call per level.
    QXmlStreamReader flusso(testo);
    int livello = 0;
    while (!flusso.atEnd()) {
        const QXmlStreamReader::TokenType t = flusso.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++livello > ProfonditaMassimaRichiesta) {
                errore = QStringLiteral("elementi annidati oltre %1 livelli (riga %2, colonna %3)")
                             .arg(ProfonditaMassimaRichiesta)
                             .arg(flusso.lineNumber())
                             .arg(flusso.columnNumber());
                return false;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --livello;
        }
    }
    // Any other fault of the text is explained by the parser below.
    QString messaggio;
    int riga = 0, colonna = 0;
    if (!documento.setContent(testo, &messaggio, &riga, &colonna)) {
        errore = QStringLiteral("%1 (riga %2, colonna %3)").arg(messaggio).arg(riga).arg(colonna);
        return false;
    }
    return true;
}

bool LeggiTestoXML(const QString& testo, TZynXMLComponent& oggetto, QString* errore)
{
    QDomDocument doc;
    QString messaggio;
    if (!LeggiDocumentoRichiesta(testo, doc, messaggio)) {
        if (errore) *errore = messaggio;
        return false;
    }
    oggetto.LeggiXML(doc.documentElement());
    return true;
}

} // namespace warf
