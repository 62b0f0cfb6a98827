/*
 * Describes invoice rows to the shared row core as data, so that sales and purchase invoices can
 * use the same editing and saving code. One table is built once for both kinds, its inclusion
 * flags are then filtered by kind, and the result goes into the settings along with table names,
 * the link column and the row amount rule. A column added to the table therefore reaches both
 * kinds unless its flag restricts it.
 */
#include "documents/invoices/rows/ColonneRigheFatture.h"

#include "documents/core/lert/DMLert.h"

namespace warf {

namespace {

// Takes the column by value, so it can mark a freshly built one and hand it back inside the list
// below.
TColonnaRiga nascosta(TColonnaRiga c)
{
    c.Nascosta = true;
    return c;
}

TColonneRighe tabella()
{
    TColonneRighe r = ColonneArticoloRiga(true, "QUANTITA");
    // The common article columns come without this restriction, so it is set here on the finished
    // list.
    for (TColonnaRiga& c : r)
        if (c.Nome == QLatin1String("CODICEARTICOLOCLIFOR")) c.Inclusione = IncSoloCarico;
    // These columns follow the article ones, and their order here is the order of reading and
    // writing. RIFDDT and RIFDDTCAR share a title, but their flags exclude each other, so a kind
    // sees only one of them.
    for (const TColonnaRiga& x : {
             nascosta(ColonnaInterna("DADDT", QStringLiteral("Da DDT"))),
             nascosta(ColonnaInterna("RIFMOVMAG", QStringLiteral("Rif.Mov.Mag"))),
             nascosta(ColonnaInterna("RIFMOVORD", QStringLiteral("Rif.Mov.Ord"))),
             ColonnaTesto("SERIALE", QStringLiteral("Seriale")),
             ColonnaTesto("UBICAZIONE", QStringLiteral("Ubicazione")),
             nascosta(ColonnaRiga("DATASCADENZA", QStringLiteral("Data scadenza"))),
             nascosta(ColonnaRiga("RIFDDT", QStringLiteral("Rif. DDT"), IncSoloUscita)),
             nascosta(ColonnaRiga("RIFDDTCAR", QStringLiteral("Rif. DDT"), IncSoloCarico)),
             ColonnaRiga("DATACONSEGNA", QStringLiteral("Data consegna")),
             ColonnaInterna("NUMERATA", QStringLiteral("Numerata")),
             ColonnaTesto("CONTO", QString()),
         })
        r.push_back(x);
    return r;
}

} // namespace

const TColonneRighe& TabellaColonneRigheFatture()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const TColonneRighe t = tabella();
    return t;
}

TColonneRighe ColonneRigheFatture(bool acquisto) { return ColonneIncluse(TabellaColonneRigheFatture(), acquisto, false); }

TImpostazioniRighe ImpostazioniRigheFatture(bool acquisto, bool ivati, const QString& cartellaProgramma,
                                            TDataModuleLert* modulo)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    imp.TabellaRighe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    imp.ColonnaLegame = QStringLiteral("CODICEFATTURA");
    // Already filtered for the kind, so it has to agree with the row table chosen above: RIFDDTCAR
    // goes with RIGHEFATTURECAR, RIFDDT with RIGHE.
    imp.Colonne = ColonneRigheFatture(acquisto);
    imp.Carico = acquisto;
    imp.ImportiIvati = ivati;
    imp.IvatiAllAliquotaRiga = true;
    imp.AliquotaSenzaValore = 10;
    imp.ColonnaQuantita = QStringLiteral("QUANTITA");
    imp.RiportoNoteArticolo = {acquisto ? QStringLiteral("AbilitaRiportoNoteArtFCar") : QStringLiteral("AbilitaRiportoNoteArtFT")};
    imp.ColonnaTotaleTestata.clear();
    imp.ColonnaTotaleDocumento = QStringLiteral("TOTALEDOCUMENTO");
    // An invoice's rows page reads on the attachment's read transaction
    // while nothing of its own is under way.
    imp.CaricaSenzaAvvio = true;
    imp.CartellaFileErrore = cartellaProgramma;
    imp.FileErroreEliminazione = QStringLiteral("FattureTesto_Memorizza_1.sql");
    imp.FileErroreInserimento = QStringLiteral("FattureTesto_Memorizza_2.sql");
    // The amount rule is picked as a member function of the module, one for each kind.
    imp.ImportoRiga =
        ImportoRigaDelModulo(modulo, acquisto ? &TDataModuleLert::ImportoRigaFattureCar : &TDataModuleLert::ImportoRigaFatture);
    return imp;
}

} // namespace warf
