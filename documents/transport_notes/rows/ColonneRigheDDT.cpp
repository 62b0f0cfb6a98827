/*
 * Describes the rows of incoming and outgoing transport notes to the shared row core. One table,
 * made of the shared article columns plus the notes' own, is the source for both kinds:
 * ColonneRigheDDT filters it by kind and package-count switch, and ImpostazioniRigheDDT joins that
 * result to the table names, the amount rule and the options. The second-code rule stands apart
 * and shares no state with the rest.
 */
#include "documents/transport_notes/rows/ColonneRigheDDT.h"

#include "documents/core/lert/DMLert.h"

namespace warf {

namespace {

TColonneRighe tabella()
{
    TColonneRighe r = ColonneArticoloRiga(true);
    // These follow the shared article columns, and their order here is the order in the table; the
    // last argument, where given, limits the column to some notes.
    for (const TColonnaRiga& x : {
             ColonnaInterna("RIFMOVORD", QStringLiteral("Rif.Mov.Ord")),
             ColonnaRiga("SERIALE", QStringLiteral("Seriale")),
             ColonnaRiga("UBICAZIONE", QStringLiteral("Ubicazione")),
             ColonnaRiga("DATASCADENZA", QStringLiteral("Data scadenza")),
             ColonnaRiga("NCOLLI", QStringLiteral("N° Colli"), IncSoloConColli),
             ColonnaRiga("NUMERATA", QStringLiteral("Numerata")),
             ColonnaRiga("GRUPPO", QStringLiteral("Gruppo"), IncSoloUscita),
             ColonnaRiga("CAPOGRUPPO", QStringLiteral("Capogruppo"), IncSoloUscita),
             ColonnaRiga("CODICECARTONE", QStringLiteral("Codice cartone")),
             ColonnaRiga("SERIALECARTONE", QStringLiteral("Seriale cartone")),
             ColonnaRiga("SERIALECARTONEASSEGNATO", QStringLiteral("Seriale cartone ass."), IncSoloUscita),
             ColonnaRiga("SERIALECARTONEUSCITO", QStringLiteral("Seriale cartone uscito"), IncSoloUscita),
             ColonnaRiga("SERIALEUSCITO", QStringLiteral("Seriale uscito"), IncSoloUscita),
         })
        r.push_back(x);
    return r;
}

} // namespace

const TColonneRighe& TabellaColonneRigheDDT()
{
    // Built on the first call and shared by reference from then on, so a caller keeping the
    // reference sees the same table for the whole run.
    static const TColonneRighe t = tabella();
    return t;
}

TColonneRighe ColonneRigheDDT(bool carico, bool includiColli)
{
    return ColonneIncluse(TabellaColonneRigheDDT(), carico, includiColli);
}

TSecondoCodice RegolaSecondoCodice(bool carico, bool secondoCodiceAbilitato, const QString& tipoCliForDoc)
{
    // The company switch wins over the kind, so it is tested first. With it off, an outgoing note
    // of type "F" gives SolaLettura and an outgoing note of type "C" gives Nascosto.
    if (secondoCodiceAbilitato) return TSecondoCodice::Modificabile;
    if (carico || tipoCliForDoc == QLatin1String("F")) return TSecondoCodice::SolaLettura;
    return TSecondoCodice::Nascosto;
}

TImpostazioniRighe ImpostazioniRigheDDT(bool carico, bool includiColli, bool importiIvati, TDataModuleLert* modulo)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    imp.TabellaRighe = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    imp.Colonne = ColonneRigheDDT(carico, includiColli);
    imp.ImportiIvati = importiIvati;
    imp.Carico = carico;
    imp.RiportoNoteArticolo = carico ? QStringList{QStringLiteral("AbilitaRiportoNoteArtDCar"),
                                                   QStringLiteral("AbilitaRiportoNoteArtDCAR")}
                                     : QStringList{QStringLiteral("AbilitaRiportoNoteArtDDT")};
    imp.ImportoRiga = ImportoRigaDelModulo(modulo, carico ? &TDataModuleLert::ImportoRigaDDTCar : &TDataModuleLert::ImportoRigaDDT);
    // A note's rows page reads on the attachment's read transaction while
    // nothing of its own is under way.
    imp.CaricaSenzaAvvio = true;
    return imp;
}

} // namespace warf
