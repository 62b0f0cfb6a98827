#include "documents/transport_notes/rows/ColonneRigheDDT.h"

#include "documents/core/lert/DMLert.h"

namespace warf {

namespace {

TColonneRighe tabella()
{
    TColonneRighe r = ColonneArticoloRiga(true);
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
    static const TColonneRighe t = tabella();
    return t;
}

TColonneRighe ColonneRigheDDT(bool carico, bool includiColli)
{
    return ColonneIncluse(TabellaColonneRigheDDT(), carico, includiColli);
}

TSecondoCodice RegolaSecondoCodice(bool carico, bool secondoCodiceAbilitato, const QString& tipoCliForDoc)
{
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
    if (modulo) {
        if (carico)
            imp.ImportoRiga = [modulo](long double p, long double q, long double s1, long double s2, long double s3) {
                return modulo->ImportoRigaDDTCar(p, q, s1, s2, s3);
            };
        else
            imp.ImportoRiga = [modulo](long double p, long double q, long double s1, long double s2, long double s3) {
                return modulo->ImportoRigaDDT(p, q, s1, s2, s3);
            };
    }
    return imp;
}

} // namespace warf
